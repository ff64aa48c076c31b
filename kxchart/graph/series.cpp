// A series and its items: what they are, and how they look.
#include "kxchart/graph/series.h"

#include "kernel/ascii.h"
#include "kxchart/graph/graph.h"
#include "kxchart/graph/symbols.h"

namespace kxchart {
namespace {

constexpr std::string_view kOverlayPrefix = "@OVERLAY\t";

// Counting starts at 1, so no part ever has the serial 0.
uint64_t NextSerial() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

// The case of the prefix does not matter: "@overlay", a tab and "Sales" give "Sales". The result
// is a view into the caller's text, so it lives no longer than that.
std::string_view WithoutOverlayPrefix(std::string_view name) {
  if (kernel::StartsWithIgnoringCase(name, kOverlayPrefix)) {
    name.remove_prefix(kOverlayPrefix.size());
  }
  return name;
}

// The copying constructors of items and series come through here too, so a copy gets a serial of
// its own.
DataPart::DataPart(const Pool& pool, const ColorSet& colors)
    : AttributeHolder(pool, colors), serial_(NextSerial()) {}

Result DataPart::SetSymbol(Symbol symbol) {
  if (symbol == Symbol::Named) return kBadArgument;
  const bool isItem = Kind() == PartKind::Item;
  // A series answers kDone when the symbol stays the same, without looking for a bitmap. Setting a
  // symbol without a bitmap twice therefore gives kNoSuchBitmap and then kDone on a series, but
  // kNoSuchBitmap both times on an item.
  if (!isItem && symbol == marks.symbol) return kDone;
  marks.symbol = symbol;
  const bool needsNoBitmap = symbol == Symbol::None || (isItem && symbol == Symbol::AsSeries);
  return needsNoBitmap || HasBitmap(symbol) ? kDone : kNoSuchBitmap;
}

Result DataPart::SetLineColor(ColorValue color) {
  // The line colours start as a copy of the ordinary ones, so the fields not set here have
  // sensible values. From then on, changes to the ordinary colours no longer reach the lines.
  if (!marks.lineColors) marks.lineColors = colors();
  return marks.lineColors->color.SetColor(color);
}

GraphItem::GraphItem(const Pool& pool, const ColorSet& seriesColors)
    : DataPart(pool, seriesColors) {
  ShareColorSet(seriesColors);
}

GraphItem::GraphItem(const Pool& pool, const ColorSet& seriesColors, const GraphItem& source)
    : DataPart(pool, source.colors()), explodePercent(source.explodePercent) {
  marks = source.marks;
  // An item that shared the colours of its old series shares those of the new one, and so follows
  // the new series. An item with colours of its own keeps a copy of them.
  if (!source.OwnsColorSet()) ShareColorSet(seriesColors);
}

// The label and the overlay flag are worked out from name_, so name_ must stay declared before
// them. A name that got shorter had the prefix: the prefix and "Sales" make 14 characters, 5 are
// kept, and overlay_ becomes 1.
GraphSeries::GraphSeries(const Pool& pool, Graph& graph, std::string_view name)
    : DataPart(pool, graph.colors()),
      graph_(graph),
      name_(WithoutOverlayPrefix(name), memory()),
      label_(pool, graph.graphTexts(), name_),
      overlay_(name_.size() < name.size() ? 1 : 0),
      items_(memory()) {}

GraphSeries::GraphSeries(const Pool& pool, Graph& graph, const GraphSeries& source)
    : DataPart(pool, source.colors()),
      graph_(graph),
      name_(source.name_, memory()),
      label_(pool, graph.graphTexts(), source.label_.text()),
      overlay_(source.overlay_),
      items_(memory()) {
  marks = source.marks;
  const auto clone = [&](const GraphValue* value) {
    return value != nullptr ? value->CloneInto(pool) : nullptr;
  };
  // The loop runs to this series' own count, which has to match the source first. Gaps of the
  // source stay gaps, at the end as well.
  items_.GrowTo(source.ItemCount());
  for (int32_t position = 1; position <= ItemCount(); ++position) {
    const GraphItem* item = source.ItemAt(position);
    if (item == nullptr) continue;
    // The item must be in place before Store, which would otherwise make a plain one without the
    // source's marks, colours and explode percentage.
    items_.SetAt(position, Make<GraphItem>(colors(), *item));
    Store(position, clone(item->x()), clone(item->y()));
  }
}

void GraphSeries::SetName(std::string_view name) {
  name_ = name;
  graph_.MarkChanged();
}

void GraphSeries::SetLabel(std::string_view text) {
  label_.SetFromText(text);
  graph_.MarkChanged();
}

// Turning an overlay on replaces the line type and the symbol. Turning it off leaves both as they
// are; ApplyTypeDefaults brings back those of the family.
Result GraphSeries::SetOverlay(int16_t overlay, int32_t position) {
  if (!graph_.AllowsOverlays()) {
    overlay_ = 0;
    return kUnchanged;
  }
  overlay_ = overlay;
  if (IsOverlay()) {
    marks.lineType = LineStyle::Solid;
    marks.symbol = SymbolForPosition(position);
  }
  graph_.MarkChanged();
  return kDone;
}

void GraphSeries::ApplyTypeDefaults(int32_t position) {
  const bool isLine = graph_.family() == GraphFamily::Line;
  marks.lineType = isLine ? LineStyle::Solid : LineStyle::None;
  marks.symbol = isLine || graph_.IsScatter() ? SymbolForPosition(position) : Symbol::None;
  // This comes last because an overlay overrides the two settings above: in a bar graph they are
  // None, yet an overlay series needs a solid line and a symbol. It also drops an overlay that the
  // present family does not allow.
  SetOverlay(overlay_, position);
}

// The back colour is the graph's foreground colour, and the fill pattern stays as it was.
void GraphSeries::ApplyDefaultColors(int32_t position) {
  ColorSet& own = OwnColorSet();
  own.color = DefaultSeriesColor(position);
  own.shade = ShadeOf(DefaultSeriesColor(position));
  own.back = graph_.colors().color;
  ApplyTypeDefaults(position);
}

// AsSeries is looked up one level only. While the series itself still has its initial AsSeries,
// that is the answer.
Symbol GraphSeries::ItemSymbolCode(int32_t position) const {
  const GraphItem* item = ItemAt(position);
  if (item == nullptr) return Symbol::NoSuchItem;
  return item->marks.symbol == Symbol::AsSeries ? marks.symbol : item->marks.symbol;
}

LineStyle GraphSeries::ItemLineType(int32_t position) const {
  const GraphItem* item = ItemAt(position);
  if (item == nullptr) return LineStyle::NoSuchItem;
  return item->marks.lineType == LineStyle::AsSeries ? marks.lineType : item->marks.lineType;
}

const ColorSet& GraphSeries::LineColorSet() const {
  return marks.lineColors ? *marks.lineColors : colors();
}

const ColorSet& GraphSeries::ItemLineColorSet(int32_t position) const {
  const GraphItem* item = ItemAt(position);
  if (item != nullptr && item->marks.lineColors) return *item->marks.lineColors;
  // An item that shares its colours must not answer with them, since they are the ordinary colours
  // of the series and would hide its line colours.
  return item != nullptr && item->OwnsColorSet() ? item->colors() : LineColorSet();
}

ColorSet GraphSeries::ItemColorSet(int32_t position) const {
  ColorSet result = ItemAt(position)->colors();
  // The colours are compared, not who owns them, so a slice that was explicitly given the colour
  // of its series gets the palette colour too. Only the returned copy changes, never the item.
  if (graph_.IsPie() && result.color.Refresh() == colors().color.Refresh()) {
    result.color = DefaultSeriesColor(position);
    result.shade = ShadeOf(DefaultSeriesColor(position));
  }
  return result;
}

}  // namespace kxchart
