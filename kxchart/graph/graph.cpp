// The life of a graph: construction, copy and destruction.
#include "kxchart/graph/graph.h"

#include "kernel/ascii.h"
#include "kernel/scope.h"

namespace kxchart {
namespace {

constexpr std::string_view kNoText = "(None)";

// Takes the set by value, so the caller's back colour stays as it was.
ColorSet WithTransparentBack(ColorSet colors) {
  colors.back = KX_COLOR_TRANSPARENT;
  return colors;
}

/// The attributes of new texts take their height from the graph that is being made.
void FitDefaultFontTo(gdi::Size size) {
  TextAttributes::DefaultLogFont().lfHeight =
      static_cast<int16_t>(size.height / kGraphHeightPerFontHeight);
}

/// Has `build` make a graph in a new pool, which is dropped again if that fails.
template <typename Build>
Graph* InNewPool(StorageManager storage, Build build) {
  const Pool pool{storage, kxcore::NewPool(storage)};
  // An answer of kMainPool counts as failure. Returning before the guard exists keeps the main
  // pool from being dropped here.
  if (pool.id == kxcore::kMainPool) return nullptr;
  kernel::ScopeExit drop([&] { kxcore::DropPool(storage, pool.id); });
  Graph* graph = build(pool).release();
  drop.Dismiss();
  return graph;
}

}  // namespace

Graph* Graph::Create(StorageManager storage, HWND owner, gdi::Size size) {
  return InNewPool(storage, [&](const Pool& pool) {
    // Has to come before the graph is made, because the constructor already creates the texts that
    // take this height.
    FitDefaultFontTo(size);
    const ColorSet colors{gdi::kBlack, gdi::kWhite, ShadeOf(gdi::kWhite)};
    auto graph = MakeInPool<Graph>(pool, owner, size, colors);
    graph->Defaults();
    return graph;
  });
}

Graph* Graph::Create(StorageManager storage, const GraphDefinition& definition) {
  return InNewPool(storage, [&](const Pool& pool) {
    const gdi::Size size{definition.width, definition.height};
    FitDefaultFontTo(size);
    // With the flag set, only the window, the size and the two main colours of the record count.
    // The shade is then derived from the back colour and Defaults() supplies the rest.
    const bool useDefaults = definition.useDefaults != 0;
    const ColorSet colors{definition.color, definition.backColor,
                          useDefaults ? ShadeOf(definition.backColor) : definition.shadeColor};
    auto graph = MakeInPool<Graph>(pool, definition.ownerWindow, size, colors);
    if (useDefaults) {
      graph->Defaults();
    } else {
      graph->ApplyDefinition(definition);
    }
    return graph;
  });
}

Graph* Graph::Copy() const {
  // The lambda's parameter hides the member pool(), so the copy lands in the new pool and shares
  // only the storage manager with its source.
  return InNewPool(pool().manager,
                   [&](const Pool& pool) { return MakeInPool<Graph>(pool, *this); });
}

// No destructor of the graph runs, so whatever lives outside the pool has to be given back by hand
// before the drop. The graph must not be null, and the pointer is dead afterwards.
void Graph::Destroy(Graph* graph) {
  graph->picture.reset();
  graph->grid_.DestroyExpressionGrid();
  graph->tools_.ReleaseAll();
  kxcore::DropPool(graph->pool().manager, graph->pool().id);
}

// Members are initialised in the order of their declaration. The pie texts, the title and the
// legend are built from graphTexts_, so it has to stay declared ahead of them.
Graph::Graph(const Pool& pool, HWND owner, gdi::Size size, const ColorSet& colors)
    : AttributeHolder(pool, colors),
      size(size),
      ownerWindow_(owner),
      tools_(memory()),
      grid_(*this),
      graphTexts_(pool, WithTransparentBack(colors)),
      pieTexts_(pool, graphTexts_),
      title_(pool, graphTexts_, ""),
      legend_(*this, graphTexts_, LegendPosition::Bottom),
      seriesAxis_(*this, AxisKind::Series),
      categoryAxis_(*this, AxisKind::Category),
      valueAxis_(*this, AxisKind::Value),
      categories_(*this),
      series_(memory()) {
  // The title was built on graphTexts_. Without attributes of its own, the larger bold font could
  // spread to the series labels and data values.
  TextAttributes& titleTexts = title_.OwnAttributes();
  // Multiplies first, since 3 / 2 alone would be 1 in whole numbers: a height of 11 gives 33 / 2 =
  // 16.
  titleTexts.font.lfHeight = static_cast<int16_t>(titleTexts.font.lfHeight * 3 / 2);
  titleTexts.font.lfWeight = gdi::kBoldWeight;
  titleTexts.horizontal = HorizontalAlignment::Center;
  titleTexts.vertical = VerticalAlignment::Top;
}

// The picture, `painted` and changed_ are not copied and take their initial values, so the copy
// starts unpainted and marked changed. The sample mode is copied, so built-in data go on being
// made anew in the copy.
Graph::Graph(const Pool& pool, const Graph& source)
    : AttributeHolder(pool, source.colors()),
      size(source.size),
      ownerWindow_(source.ownerWindow_),
      settings_(source.settings_),
      sampleMode_(source.sampleMode_),
      tools_(memory()),
      grid_(*this),
      graphTexts_(pool, source.graphTexts_),
      pieTexts_(pool, source.pieTexts_),
      title_(pool, source.title_.attributes(), source.title_.text()),
      legend_(*this, source.legend_.texts, source.legend_.position),
      seriesAxis_(*this, source.seriesAxis_),
      categoryAxis_(*this, source.categoryAxis_),
      valueAxis_(*this, source.valueAxis_),
      categories_(*this, source.categories_),
      series_(memory()) {
  // The title was built on the source's attributes, which lie in the source's pool. It needs its
  // own copy so as not to depend on that pool.
  title_.OwnAttributes();
  for (const GraphSeries* series : source.series_) {
    // Appends in the source's order, without the sorting or the name check of AddSeries.
    series_.SetAt(SeriesCount() + 1, Make<GraphSeries>(*this, *series));
  }
}

void Graph::Defaults() {
  SetGraphType(GraphType::Column);
  title_.SetFromText(kNoText);
  for (GraphAxis* axis : Axes()) axis->label().SetFromText(kNoText);
  LoadMissingDefaultExpressions();
}

void Graph::ApplyDefinition(const GraphDefinition& definition) {
  // Must come first: the defaults of a new type overwrite the depth, the view angles, the
  // perspective and the legend position that are set below.
  SetGraphType(GraphType{definition.type});
  settings_.border = definition.border;
  // Percentages become fractions here, so 50 is stored as 0.5.
  settings_.overlap = ToFraction(definition.overlap);
  settings_.gap = ToFraction(definition.gap);
  settings_.depth = ToFraction(definition.depth);
  settings_.elevation = definition.elevation;
  settings_.rotation = definition.rotation;
  settings_.perspective = definition.perspective;
  legend_.position = LegendPosition{definition.legendPosition};

  title_.SetFromText(kernel::View(definition.title));
  title_.attributes().SetDisplayAttributes(definition.titleText);
  graphTexts_.SetDisplayAttributes(definition.graphText);
  legend_.texts.SetDisplayAttributes(definition.graphText);
  pieTexts_.SetDisplayAttributes(definition.pieText);

  seriesAxis_.SetDefinition(definition.seriesAxis);
  categoryAxis_.SetDefinition(definition.categoryAxis);
  valueAxis_.SetDefinition(definition.valueAxis);
  categories_.SetSortOrder(SortOrder{definition.categorySort});
  SetSeriesSort(SortOrder{definition.seriesSort});
  // Comes after all records, so that a default goes only where a record left the expression empty.
  LoadMissingDefaultExpressions();
}

}  // namespace kxchart
