/*
 * Turns the legend's rectangle into scene elements: one box, then a key and a text for each entry.
 * LayoutLegend asks for the number of entries and stops at 0; otherwise it builds a LegendLayout,
 * whose constructor fixes the sizes of keys and entries and the step between them. Entries are
 * placed at corner_, which then moves on by step_, so the order of the calls is the order on the
 * screen. Texts come from the expression grid, which must hold an entry's values before its text
 * is evaluated.
 */
#include "kxchart/render/legend_layout.h"

#include "kxchart/render/data_points.h"

namespace kxchart {
namespace {

constexpr int32_t kGraphSidePerKey = 25;

class LegendLayout {
 public:
  // The count must not be 0, because both branches below divide by it.
  LegendLayout(const PaintContext& context, int32_t count)
      : graph_(context.graph),
        scene_(context.scene),
        textColors_(graph_.legend().texts.colors()),
        showsMarks_(graph_.IsScatter() || graph_.settings().type == GraphType::Line),
        padding_(context.layout.margin.width / 3) {
    const Rect& box = context.layout.legend;
    const int32_t eighths = showsMarks_ ? 7 : 8;
    // Integers, divided first: with marks, a graph 1010 wide gives 1010 / 25 = 40, and 40 * 7 / 8
    // = 35.
    keySize_ = {context.layout.size.width / kGraphSidePerKey * eighths / 8,
                context.layout.size.height / kGraphSidePerKey * eighths / 8};

    const LegendPosition position = graph_.legend().position;
    const int32_t margin = Round(box.Height() * kMarginFraction);
    if (position == LegendPosition::Left || position == LegendPosition::Right) {
      // Entries lie below each other. A box 200 high has a margin of 16, so four entries share 200
      // - 3 * 8 = 176 and get 44 each. A key may take 7/8 of that, 38, which keeps a gap between
      // the keys of neighbouring entries.
      entrySize_ = {box.Width(), (box.Height() - 3 * (margin / 2)) / count};
      step_ = {0, entrySize_.height};
      keySize_.height = std::min(keySize_.height, 7 * entrySize_.height / 8);
    } else {
      entrySize_ = {(box.Width() - 3 * padding_) / count, box.Height() - 3 * margin};
      step_ = {entrySize_.width, 0};
      // A key wider than a quarter of its entry would leave the text too little room, so it
      // shrinks to a twelfth: in an entry 120 wide, a key of 35 becomes 10.
      if (entrySize_.width / 4 < keySize_.width) keySize_.width = entrySize_.width / 12;
    }
    corner_ = {box.left + padding_, box.top + entrySize_.height};
  }

  /// Filled with the texts' back colour, and outlined in their colour.
  void AddBox(const Rect& box) {
    ColorSet colors = textColors_;
    std::swap(colors.color, colors.back);
    if (IsTransparent(colors.color.Refresh())) colors.color = graph_.colors().back;
    scene_.Add({{PartKind::Legend, PartKind::Legend, 0}, colors, kBackdropKey}, RectElement{box});
  }

  void AddCategory(int32_t category) {
    const GraphPart part{PartKind::Category, PartKind::Legend, category};
    graph_.grid().PutCategoryValuesInGrid(category);
    AddText(part);

    // Only with a single series can an entry stand for one item, whose own colours then count.
    // With more series, or when the item is missing, the key gets the default colour for the
    // category's number.
    const GraphItem* item =
        graph_.SeriesCount() == 1 ? graph_.SeriesAt(1)->ItemAt(category) : nullptr;
    ColorSet colors = textColors_;
    colors.back = colors.color;
    colors.color = item != nullptr && item->OwnsColorSet() ? item->colors().color
                                                           : DefaultSeriesColor(category);
    scene_.Add({part, colors}, RectElement{KeyBox()});
    corner_ = Moved(corner_, step_);
  }

  void AddSeries(int32_t position) {
    const GraphSeries& series = *graph_.SeriesAt(position);
    const GraphPart part{PartKind::Series, PartKind::Legend, 0, series.serial()};
    graph_.grid().PutSeriesValuesInGrid(position);
    AddText(part);
    AddKey(series, part);
    corner_ = Moved(corner_, step_);
  }

 private:
  Rect KeyBox() const { return Rect::At({corner_.x, corner_.y - keySize_.height}, keySize_); }

  void AddText(const GraphPart& part) {
    ValuePtr text = graph_.grid().Evaluate(TextKind::Legend);
    // Without a text the entry still gets its key and its step, so the entries after it keep their
    // places.
    if (!text) return;
    const Rect key = KeyBox();
    const Rect box{key.right + padding_, key.top, key.left + entrySize_.width, key.bottom};
    const Alignment alignment{HorizontalAlignment::Left, VerticalAlignment::Baseline};
    scene_.Add({part, {}, kFrontKey},
               TextElement{std::move(text), {{box.left, box.bottom}, alignment, box}});
  }

  /// A series that is drawn as a line shows its symbol, or else a piece of the line.
  void AddKey(const GraphSeries& series, GraphPart part) {
    const bool isLine = showsMarks_ || series.IsOverlay();
    const Rect key = KeyBox();
    const int32_t middle = key.bottom - key.Height() / 2;
    if (isLine && HasBitmap(series.marks.symbol)) {
      part.painterKind = PartKind::Series;
      const Point center{key.left + key.Width() / 2, middle};
      // The symbol has one size for both directions, so the shorter side of the key limits it.
      scene_.Add({part, series.colors(), kFrontKey},
                 SymbolElement{center, std::min(key.Width(), key.Height()), series.marks.symbol});
    } else if (isLine && series.marks.lineType != LineStyle::None) {
      part.item = GraphPart::kNoItem;
      scene_.Add({part, series.LineColorSet(), kFrontKey},
                 SegmentElement{{key.left, middle}, {key.right, middle}, series.marks.lineType});
    } else {
      scene_.Add({part, series.colors()}, RectElement{key});
    }
  }

  Graph& graph_;
  GraphScene& scene_;
  const ColorSet& textColors_;
  const bool showsMarks_;
  const int32_t padding_;
  Size keySize_;
  Size entrySize_;
  Point step_;
  Point corner_;  ///< The left end of the next entry's baseline.
};

}  // namespace

void LayoutLegend(const PaintContext& context) {
  const int32_t count = LegendEntryCount(context.graph);
  if (count == 0) return;
  LegendLayout legend(context, count);
  legend.AddBox(context.layout.legend);
  if (context.graph.IsPie()) {
    for (int32_t category = 1; category <= count; ++category) legend.AddCategory(category);
  } else {
    for (const int32_t position : OverlaysFirst(context.graph)) legend.AddSeries(position);
  }
}

}  // namespace kxchart
