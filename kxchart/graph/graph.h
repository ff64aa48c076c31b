#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "kxchart/graph/axis.h"
#include "kxchart/graph/category_list.h"
#include "kxchart/graph/drawing_tools.h"
#include "kxchart/graph/expression_grid.h"
#include "kxchart/graph/legend.h"
#include "kxchart/graph/series.h"

namespace kxchart {

/// What the renderer keeps for a graph between paints: its layout, its scene and its bitmap. It is
/// destroyed with the graph, before the graph's pool is dropped.
class GraphPicture {
 public:
  virtual ~GraphPicture() = default;

  /// The data are being reset: drops all elements.
  virtual void ReleaseAll() = 0;

  /// The title has a new text of the same extent. Draws it into the cached bitmap; false when there
  /// is none.
  virtual bool RedrawTitle() = 0;
};

/// The settings that a graph's layout reads. Flags keep the numbers that callers give them.
struct GraphSettings {
  GraphType type = GraphType::Area;
  GraphFamily family = GraphFamily::Area;
  int16_t is3D = 0;
  int16_t has3DObjects = 0;
  int16_t stacked = 0;
  int16_t border = 1;
  int16_t xIsString = 0;
  int16_t allowDataTypeChange = 1;
  double overlap = 0.0;  ///< Overlap and gap are fractions of a bar's width.
  double gap = 1.0;
  double depth = 0.0;     ///< A fraction of the plot's width.
  int16_t elevation = 0;  ///< Elevation and rotation are degrees.
  int16_t rotation = 0;
  int16_t perspective = 0;
  SortOrder seriesSort = SortOrder::Ascending;
};

/// The range of a setting that is clamped.
struct SettingRange {
  int32_t lowest;
  int32_t highest;
};

inline constexpr SettingRange kOverlapPercents{0, 100};
inline constexpr SettingRange kGapPercents{0, 999};
inline constexpr SettingRange kDepthPercents{10, 500};
inline constexpr SettingRange kViewAngles{-90, 90};
inline constexpr SettingRange kPerspectives{1, 100};

/// The nearest whole percentage.
int32_t ToPercent(double fraction);
constexpr double ToFraction(int32_t percent) { return percent / 100.0; }

/// One business graph. It has a pool to itself, which holds the graph and all that it owns.
class Graph final : public AttributeHolder {
 public:
  /// Each makes a pool for the graph, and gives null when it cannot.
  static Graph* Create(StorageManager storage, HWND owner, gdi::Size size);
  static Graph* Create(StorageManager storage, const GraphDefinition& definition);
  Graph* Copy() const;

  /// Gives back what the graph holds outside its pool, then drops the pool without a walk over it.
  static void Destroy(Graph* graph);

  Graph(const Pool& pool, HWND owner, gdi::Size size, const ColorSet& colors);
  Graph(const Pool& pool, const Graph& source);

  PartKind Kind() const override { return PartKind::Graph; }

  HWND ownerWindow() const { return ownerWindow_; }

  // Drawing state.

  gdi::Size size;  ///< In device units: as created, or as last shown.

  /// True once a paint has run to its end, and false while one runs.
  bool painted = false;

  /// Null until the renderer first needs it.
  std::unique_ptr<GraphPicture> picture;

  DrawingTools& tools() { return tools_; }
  ExpressionGrid& grid() { return grid_; }

  /// Whether the cached bitmap is out of date.
  bool changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  void ClearChanged() { changed_ = false; }

  // Settings. Every setter marks the graph changed; those with a range answer kDone or kClamped.

  const GraphSettings& settings() const { return settings_; }

  /// For the settings that have no setter.
  GraphSettings& ChangeSettings();
  void AllowDataTypeChange(int16_t allow) { settings_.allowDataTypeChange = allow; }

  GraphFamily family() const { return settings_.family; }
  bool IsPie() const { return family() == GraphFamily::Pie; }
  bool IsScatter() const { return family() == GraphFamily::Scatter; }
  bool Is3D() const { return settings_.is3D != 0; }
  bool IsStacked() const { return settings_.stacked != 0; }
  bool Has3DObjects() const { return settings_.has3DObjects != 0; }
  bool AllowsOverlap() const;
  bool AllowsOverlays() const;

  /// Brings the type's defaults with it. An unknown type is stored, and changes no other setting.
  Result SetGraphType(GraphType type);

  /// Refuses to make a flat type three-dimensional.
  Result Set3D(int16_t is3D);

  /// Refused unless the type allows it.
  Result SetOverlap(int32_t percent);
  Result SetGap(int32_t percent);
  Result SetDepth(int32_t percent);
  Result SetElevation(int32_t degrees);
  Result SetRotation(int32_t degrees);
  Result SetPerspective(int32_t perspective);

  void SetLegendPosition(LegendPosition position);

  /// Sample data follow the graph's colour and back colour.
  Result SetColor(FillRole role, ColorValue color);

  /// Sorts the series, or makes the sample data anew.
  void SetSeriesSort(SortOrder order);

  // Texts.

  GraphStringValue& title() { return title_; }
  GraphLegend& legend() { return legend_; }

  /// The attributes of series labels and data values.
  TextAttributes& graphTexts() { return graphTexts_; }
  TextAttributes& pieTexts() { return pieTexts_; }

  /// Null for an unknown kind.
  TextAttributes* TextAttributesOf(TextKind kind);

  Result SetDisplayAttributes(TextKind kind, const DisplayAttributes& record);

  /// A title that takes the room of the old one is drawn at once, which spares a paint.
  void SetTitle(std::string_view text);
  void SetAxisLabelText(GraphAxis& axis, std::string_view text);

  // Axes.

  GraphAxis& seriesAxis() { return seriesAxis_; }
  GraphAxis& categoryAxis() { return categoryAxis_; }
  GraphAxis& valueAxis() { return valueAxis_; }

  std::array<GraphAxis*, 3> Axes() { return {&seriesAxis_, &categoryAxis_, &valueAxis_}; }

  /// Null for an unknown kind.
  GraphAxis* GetAxis(AxisKind kind);

  /// Whether the axis has the type already, or may take it.
  bool CanAcceptDataType(AxisKind axis, DataType type);

  /// Gives the axis the type when it may take it. That removes data, and in a graph of sample data
  /// it replaces every series.
  bool AcceptDataType(AxisKind axis, DataType type);

  /// The same for the category and the value axis; a refusal of either changes neither.
  bool AcceptItemDataTypes(DataType x, DataType y);
  bool HasItemDataTypes(DataType x, DataType y) const;

  // Data.

  GraphCategoryList& categories() { return categories_; }
  const GraphCategoryList& categories() const { return categories_; }
  const PtrArray<GraphSeries>& series() const { return series_; }
  int32_t SeriesCount() const { return series_.GetCount(); }

  /// Null outside the list.
  GraphSeries* SeriesAt(int32_t position) const { return series_.GetAt(position); }

  Result FindSeries(std::string_view name) const;

  /// Answers with the position of the new series, or of the one that has the name already. A
  /// sorted list chooses the position itself; otherwise 0, like any position past the end, appends.
  Result AddSeries(std::string_view name, int32_t position);
  Result RemoveSeries(int32_t position);
  Result Reset(ResetKind kind);

  /// The number of series, or of categories.
  int32_t CountOn(AxisKind axis) const {
    return axis == AxisKind::Series ? SeriesCount() : categories_.Count();
  }

  int32_t CountLeadingOverlaySeries() const;

  /// The largest of the category count and the series' item counts.
  int32_t MaxItemCount() const;

  /// Replaces the data by built-in ones. From then on they are made anew whenever a change of type,
  /// sort order or colour calls for it.
  void CreateSampleData(SampleMode mode);
  void CreateTestData() { CreateSampleData(SampleMode::TestData); }

  /// False, with nothing done, when the graph has no built-in data.
  bool RegenerateSampleData();

 private:
  void Defaults();
  void ApplyDefinition(const GraphDefinition& definition);
  void ApplyTypeDefaults();
  void LoadMissingDefaultExpressions();
  bool FitsTitleRoom(std::string_view text);
  Result SetClamped(double& fraction, int32_t percent, SettingRange range);
  Result SetClamped(int16_t& setting, int32_t value, SettingRange range);
  int32_t PlaceForSeries(std::string_view name, int32_t position) const;
  void ResetSeriesColors();

  HWND ownerWindow_;
  GraphSettings settings_;
  SampleMode sampleMode_ = SampleMode::None;
  bool changed_ = true;
  DrawingTools tools_;
  ExpressionGrid grid_;
  TextAttributes graphTexts_;
  TextAttributes pieTexts_;
  GraphStringValue title_;
  GraphLegend legend_;
  GraphAxis seriesAxis_;
  GraphAxis categoryAxis_;
  GraphAxis valueAxis_;
  GraphCategoryList categories_;
  PtrArray<GraphSeries> series_;
};

/// Destroys a graph at the end of a scope.
struct GraphDestroyer {
  void operator()(Graph* graph) const { Graph::Destroy(graph); }
};
using OwnedGraph = std::unique_ptr<Graph, GraphDestroyer>;

}  // namespace kxchart
