// The exports of "kxchart/styles.h".
#include "kxchart/graph/api/frame.h"

using namespace kxchart;

namespace {

// Sets and reads the colours, fills, lines and symbols of a series or of one of its items, along
// with overlays and exploded pie slices. Most setters wrap their indices in a Place and go through
// Change, which finds the part, marks the graph changed and runs the body on the DataPart base
// that series and items share. Getters take one of two paths: OnPart answers kNotFound when the
// part is missing, while Report works on the series and answers this code when there is none.
constexpr Result kNoSuchSeries = -2;

/// Names a series, or one of its items.
struct Place {
  HGRAPH graph;
  int32_t series;
  // Without a value the place means the series itself. Index 0 is a real item, so test for
  // presence and not for the number.
  std::optional<int32_t> item = std::nullopt;

  // Uses `graph` without a check, so it may run only behind the one in RunOn, as OnPart arranges.
  DataPart* Find() const {
    GraphSeries* found = graph->SeriesAt(series);
    // One return serves two cases: null for a missing series, or the series itself when no item
    // was asked for.
    if (found == nullptr || !item) return found;
    return found->ItemAt(*item);
  }
};

// A missing series and a missing item both answer kNotFound; a null graph answers kBadArgument.
template <typename Body>
Result OnPart(Place place, Body body) {
  const auto find = [&] { return place.Find(); };
  return RunOn(place.graph, find, kNotFound, body);
}

/// Marks the graph changed, whatever `body` answers.
template <typename Body>
Result Change(Place place, Body body) {
  // If the part does not exist, neither the mark nor the body runs, and the graph stays as it was.
  return OnPart(place, [&](DataPart& part) {
    place.graph->MarkChanged();
    return body(part);
  });
}

// The colour goes into a set that the part owns. An item may be sharing the set of its series, as
// it does after BGR_RESETITEMCOLORS.
Result SetColor(Place place, FillRole role, ColorValue color) {
  return Change(place, [&](DataPart& part) { return part.OwnColorSet().Of(role).SetColor(color); });
}

Result GetColor(Place place, FillRole role, ColorValue* color) {
  return OnPart(place, [&](DataPart& part) {
    // Cannot be null here: the body runs only when Find gave a part, and that takes an existing
    // series.
    const GraphSeries& series = *place.graph->SeriesAt(place.series);
    // For an item the series is asked which set applies, and the item's own colors() is not read.
    // A null `color` throws and answers kBadArgument, but only once the part has been found; a
    // missing part with a null pointer answers kNotFound.
    Required(color) =
        (place.item ? series.ItemColorSet(*place.item) : part.colors()).Of(role).Refresh();
  });
}

Result SetFill(Place place, int32_t pattern) {
  return Change(place, [&](DataPart& part) { return part.OwnColorSet().SetFillPattern(pattern); });
}

// Reads the set that the part holds, also for an item, so no ItemColorSet lookup takes place as in
// GetColor.
Result GetFill(Place place, int16_t* pattern) {
  return OnPart(place, [&](DataPart& part) {
    Required(pattern) = static_cast<int16_t>(part.colors().pattern);
  });
}

Result SetLineColor(Place place, ColorValue color) {
  return Change(place, [&](DataPart& part) { return part.SetLineColor(color); });
}

Result SetSymbol(Place place, int16_t symbol) {
  return Change(place, [&](DataPart& part) { return part.SetSymbol(Symbol{symbol}); });
}

// Stores the code directly, so the answer is kDone for any type as long as the part exists. The
// type may be a plain style or one packed by LineTypeOf.
Result SetLineType(Place place, int16_t type) {
  return Change(place, [&](DataPart& part) { part.marks.lineType = LineStyle{type}; });
}

// Packs a pen style into the low byte and its width into the high byte: style 1 with width 4 gives
// 4 * 256 + 1 = 1025. The three special codes stand for no style at all and pass through whole,
// with the width ignored, so that comparisons with them still work.
int16_t LineTypeOf(int16_t style, int16_t width) {
  const bool hasWidth =
      style != BGR_LINE_NONE && style != BGR_AS_SERIES && style != BGR_NO_SUCH_ITEM;
  // The cast to uint8_t keeps a negative style from spreading its sign bits over the width.
  return hasWidth ? static_cast<int16_t>(width << 8 | static_cast<uint8_t>(style)) : style;
}

/// Puts what `get` reads from the series into `out`.
template <typename Value, typename Get>
Result Report(HGRAPH graph, int32_t series, Value* out, Get get) {
  // Checked before the series is looked up, so a null pointer answers kBadArgument even when the
  // series does not exist either.
  if (out == nullptr) return kBadArgument;
  // `get` finishes before the assignment, so if it throws, the caller's value stays untouched.
  return OnSeries(
      graph, series, [&](GraphSeries& s) { *out = static_cast<Value>(get(s)); }, kNoSuchSeries);
}

// Reports both halves of a packed line type. Report checks only the pointer it writes, `style`, so
// `width` needs its own check first.
Result ReportLineType(Place place, int16_t* style, int16_t* width) {
  if (width == nullptr) return kBadArgument;
  return Report(place.graph, place.series, style, [&](GraphSeries& s) {
    // The series answers for its items by index, and no item is looked up here; kNotFound is
    // therefore never the result.
    const LineStyle type = place.item ? s.ItemLineType(*place.item) : s.marks.lineType;
    *width = PenWidthOf(type);
    // Goes back to Report, which casts it and stores it in `style`; the width has already been
    // written.
    return PenStyleOf(type);
  });
}

}  // namespace

int32_t BGR_SETSERIESCOLOR(HGRAPH graph, int32_t series, ColorValue color) {
  return SetColor({graph, series}, FillRole::Color, color);
}

int32_t BGR_GETSERIESCOLOR(HGRAPH graph, int32_t series, ColorValue* color) {
  return GetColor({graph, series}, FillRole::Color, color);
}

int32_t BGR_SETSERIESBKCOLOR(HGRAPH graph, int32_t series, ColorValue color) {
  return SetColor({graph, series}, FillRole::Back, color);
}

int32_t BGR_GETSERIESBKCOLOR(HGRAPH graph, int32_t series, ColorValue* color) {
  return GetColor({graph, series}, FillRole::Back, color);
}

int32_t BGR_SETSERIESSHADECOLOR(HGRAPH graph, int32_t series, ColorValue color) {
  return SetColor({graph, series}, FillRole::Shade, color);
}

int32_t BGR_GETSERIESSHADECOLOR(HGRAPH graph, int32_t series, ColorValue* color) {
  return GetColor({graph, series}, FillRole::Shade, color);
}

int32_t BGR_SETSERIESFILL(HGRAPH graph, int32_t series, int32_t pattern) {
  return SetFill({graph, series}, pattern);
}

int32_t BGR_GETSERIESFILL(HGRAPH graph, int32_t series, int16_t* pattern) {
  return GetFill({graph, series}, pattern);
}

int32_t BGR_SETSERIESLINECOLOR(HGRAPH graph, int32_t series, ColorValue color) {
  return SetLineColor({graph, series}, color);
}

int32_t BGR_SETSERIESBITMAPENUM(HGRAPH graph, int32_t series, int16_t symbol) {
  return SetSymbol({graph, series}, symbol);
}

// Takes a type that is already packed, while BGR_SETSERIESLINETYPEEX takes style and width apart
// and packs them.
int32_t BGR_SETSERIESLINETYPE(HGRAPH graph, int32_t series, int16_t type) {
  return SetLineType({graph, series}, type);
}

int32_t BGR_SETSERIESLINETYPEEX(HGRAPH graph, int32_t series, int16_t style, int16_t width) {
  return SetLineType({graph, series}, LineTypeOf(style, width));
}

int32_t BGR_GETSERIESLINETYPEEX(HGRAPH graph, int32_t series, int16_t* style, int16_t* width) {
  return ReportLineType({graph, series}, style, width);
}

int32_t BGR_SETITEMCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color) {
  return SetColor({graph, series, item}, FillRole::Color, color);
}

int32_t BGR_GETITEMCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color) {
  return GetColor({graph, series, item}, FillRole::Color, color);
}

int32_t BGR_SETITEMBKCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color) {
  return SetColor({graph, series, item}, FillRole::Back, color);
}

int32_t BGR_GETITEMBKCOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color) {
  return GetColor({graph, series, item}, FillRole::Back, color);
}

int32_t BGR_SETITEMSHADECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color) {
  return SetColor({graph, series, item}, FillRole::Shade, color);
}

int32_t BGR_GETITEMSHADECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color) {
  return GetColor({graph, series, item}, FillRole::Shade, color);
}

int32_t BGR_SETITEMFILL(HGRAPH graph, int32_t series, int32_t item, int32_t pattern) {
  return SetFill({graph, series, item}, pattern);
}

int32_t BGR_GETITEMFILL(HGRAPH graph, int32_t series, int32_t item, int16_t* pattern) {
  return GetFill({graph, series, item}, pattern);
}

int32_t BGR_SETITEMLINECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue color) {
  return SetLineColor({graph, series, item}, color);
}

int32_t BGR_SETITEMBITMAPENUM(HGRAPH graph, int32_t series, int32_t item, int16_t symbol) {
  return SetSymbol({graph, series, item}, symbol);
}

int32_t BGR_SETITEMLINETYPE(HGRAPH graph, int32_t series, int32_t item, int16_t type) {
  return SetLineType({graph, series, item}, type);
}

int32_t BGR_SETITEMLINETYPEEX(HGRAPH graph, int32_t series, int32_t item, int16_t style,
                              int16_t width) {
  return SetLineType({graph, series, item}, LineTypeOf(style, width));
}

int32_t BGR_GETITEMLINETYPEEX(HGRAPH graph, int32_t series, int32_t item, int16_t* style,
                              int16_t* width) {
  return ReportLineType({graph, series, item}, style, width);
}

// Lets the item follow its series again in colours and fill pattern, since the pattern is part of
// the colour set. Its symbol, line type and explode percent stay as they are.
int32_t BGR_RESETITEMCOLORS(HGRAPH graph, int32_t series, int32_t item) {
  return Change({graph, series, item}, [&](DataPart& part) {
    // The series exists, because Change has just found an item in it.
    part.ShareColorSet(graph->SeriesAt(series)->colors());
    // Line colours are held apart from the colour set, so sharing the set would not remove them.
    part.marks.lineColors.reset();
  });
}

int32_t BGR_GETSERIESLINECOLOR(HGRAPH graph, int32_t series, ColorValue* color) {
  return Report(graph, series, color,
                [](GraphSeries& s) { return s.LineColorSet().color.Refresh(); });
}

int32_t BGR_GETITEMLINECOLOR(HGRAPH graph, int32_t series, int32_t item, ColorValue* color) {
  return Report(graph, series, color, [&](GraphSeries& s) {
    // A missing item is no error here: the caller gets black together with kDone.
    return s.ItemAt(item) != nullptr ? s.ItemLineColorSet(item).color.Refresh() : gdi::kBlack;
  });
}

int32_t BGR_GETSERIESBITMAPENUM(HGRAPH graph, int32_t series, int16_t* symbol) {
  return Report(graph, series, symbol, [](GraphSeries& s) { return s.marks.symbol; });
}

int32_t BGR_GETITEMBITMAPENUM(HGRAPH graph, int32_t series, int32_t item, int16_t* symbol) {
  return Report(graph, series, symbol, [&](GraphSeries& s) { return s.ItemSymbolCode(item); });
}

int32_t BGR_GETSERIESLINETYPE(HGRAPH graph, int32_t series, int16_t* type) {
  return Report(graph, series, type, [](GraphSeries& s) { return s.marks.lineType; });
}

// Gives the pen style alone, without the width; BGR_GETITEMLINETYPEEX reports both.
int32_t BGR_GETITEMLINETYPE(HGRAPH graph, int32_t series, int32_t item, int16_t* style) {
  return Report(graph, series, style,
                [&](GraphSeries& s) { return PenStyleOf(s.ItemLineType(item)); });
}

// Does not pass a `missing` code, so an unknown series answers kBadArgument here, where the getter
// answers kNoSuchSeries.
int32_t BGR_SETSERIESOVERLAY(HGRAPH graph, int32_t series, int16_t flag) {
  return OnSeries(graph, series, [&](GraphSeries& s) { return s.SetOverlay(flag, series); });
}

int32_t BGR_GETSERIESOVERLAY(HGRAPH graph, int32_t series, int16_t* flag) {
  return Report(graph, series, flag, [](GraphSeries& s) { return s.overlay(); });
}

// A missing series answers kBadArgument and a missing item kNotFound. Both 0 and
// kMaxExplodePercent are accepted.
int32_t BGR_SETITEMPIEEXPLODEPERCENT(HGRAPH graph, int32_t series, int32_t item, int32_t percent) {
  return OnSeries(graph, series, [&](GraphSeries& s) {
    if (s.ItemAt(item) == nullptr) return kNotFound;
    // Comes before the range check, so a refused percent also marks the graph changed, in line
    // with Change.
    graph->MarkChanged();
    if (percent < 0 || percent > GraphItem::kMaxExplodePercent) return kBadArgument;
    s.ItemAt(item)->explodePercent = percent;
    return kDone;
  });
}

int32_t BGR_GETITEMPIEEXPLODEPERCENT(HGRAPH graph, int32_t series, int32_t item, int32_t* percent) {
  // A missing item makes Required throw, which answers kBadArgument and leaves `percent`
  // unwritten; the setter answers kNotFound in that case.
  return Report(graph, series, percent,
                [&](GraphSeries& s) { return Required(s.ItemAt(item)).explodePercent; });
}
