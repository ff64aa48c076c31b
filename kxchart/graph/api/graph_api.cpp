// The exports of "kxchart/graph.h".
#include "kxchart/graph/api/frame.h"

using namespace kxchart;

namespace {

// Gives callers a flat set of functions over one graph, reached through its handle. Nearly all of
// them pass a small lambda to OnGraph or a helper built on it, so a null handle or an exception
// ends as a failure answer and does not leave the export. A body that returns nothing answers
// kDone; otherwise its result goes back cast to the answer type. The exports that make a graph
// also leave their result in this variable, which BGR_GETLASTGRAPH reads.
HGRAPH lastGraph = nullptr;

// Stores whatever the guarded call gives, so a creation that fails replaces the earlier handle
// with null. The pointer checks have to stay inside `create`: there a throw becomes a null handle.
template <typename Create>
HGRAPH RecordAsLast(Create create) {
  return lastGraph = kernel::Guarded(nullptr, create);
}

// Writes the value as it is given, without turning it into 0 or 1: a flag set to 5 reads back as
// 5. The body has no result, so any graph that is not null answers kDone.
Result SetFlag(HGRAPH graph, int16_t GraphSettings::*flag, int16_t value) {
  return OnGraph(graph, [&](Graph& g) { g.ChangeSettings().*flag = value; });
}

// The field's type is a template parameter so that enumerations such as GraphSettings::type work
// as well as plain numbers; RunOn casts either to int16_t.
template <typename Setting>
int16_t Get(HGRAPH graph, Setting GraphSettings::*setting) {
  return OnGraph<int16_t>(graph, [&](Graph& g) { return g.settings().*setting; });
}

// Checks nothing itself: the member function that is passed in judges the value, and its result
// becomes the answer. 16-bit arguments widen to int32_t on the way.
Result SetClamped(HGRAPH graph, Result (Graph::*set)(int32_t), int32_t value) {
  return OnGraph(graph, [&](Graph& g) { return (g.*set)(value); });
}

// These settings are kept as fractions in a double, while callers deal in whole percents;
// ToPercent converts on every read.
int32_t GetPercent(HGRAPH graph, double GraphSettings::*fraction) {
  return OnGraph(graph, [&](Graph& g) { return ToPercent(g.settings().*fraction); });
}

Result SetColor(HGRAPH graph, FillRole role, ColorValue color) {
  return OnGraph(graph, [&](Graph& g) { return g.SetColor(role, color); });
}

// Naming the answer type matters: with the default, a failure would give kBadArgument and the
// colour would be cast to a result code. With ColorValue a failure gives 0.
ColorValue GetColor(HGRAPH graph, FillRole role) {
  return OnGraph<ColorValue>(graph, [&](Graph& g) { return g.colors().Of(role).Refresh(); });
}

// Runs `body` on the text attributes of one kind. RunOn calls `find` only after its check for a
// null graph, so the lookup may use the handle directly. A kind without attributes gives the same
// failure answer as a null graph.
template <typename Answer = Result, typename Body>
Answer OnTexts(HGRAPH graph, int16_t kind, Body body) {
  const auto find = [&] { return graph->TextAttributesOf(TextKind{kind}); };
  return RunOn(graph, find, FailureOf<Answer>(), body);
}

}  // namespace

HGRAPH BGR_CREATEGRAPH(RunTimeContext /*context*/, StorageManager storage, HWND owner,
                       int32_t width, int32_t height) {
  return RecordAsLast([&] { return Graph::Create(storage, owner, {width, height}); });
}

// Required stands inside the lambda so that a null definition throws where Guarded catches it, and
// the caller gets a null handle.
HGRAPH BGR_RECREATEGRAPH(RunTimeContext /*context*/, StorageManager storage,
                         const GraphDefinition* definition) {
  return RecordAsLast([&] { return Graph::Create(storage, Required(definition)); });
}

// The copy, not its source, becomes the last graph. A null source gives null, which is recorded
// too.
HGRAPH BGR_COPYGRAPH(HGRAPH graph) {
  return RecordAsLast([&] { return Required(graph).Copy(); });
}

// The body must not touch `g` after Destroy. A null handle is refused with kBadArgument, unlike a
// delete of null, which does nothing.
int32_t BGR_DESTROYGRAPH(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { Graph::Destroy(&g); });
}

HGRAPH BGR_GETLASTGRAPH() { return lastGraph; }

int32_t BGR_DUMPSTORAGE(HGRAPH graph, int32_t argument) {
  return OnGraph(graph, [&](Graph& g) { return kxcore::DumpPool(g.pool(), argument); });
}

// Accepts the call and has no effect, whatever the flag.
int32_t BGR_FORCENOCOPROCESSOR(int16_t /*flag*/) { return kDone; }

int32_t BGR_SETEXPRESSIONANCHOR(HGRAPH graph, HWND parent, HWND* grid) {
  return OnGraph(graph, [&](Graph& g) {
    // Checked before the anchor is asked for, so a null `grid` ends the call with nothing set up.
    // From here on the caller's variable is written even when no window results; it then holds
    // null, and the answer is kBadArgument.
    HWND& window = Required(grid);
    window = g.grid().SetExpressionAnchor(parent);
    return window != nullptr ? kDone : kBadArgument;
  });
}

int32_t BGR_RELEASEEXPRESSIONANCHOR(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { g.grid().ReleaseExpressionAnchor(); });
}

// The braces turn the code into an enumerator without checking that such a type exists; the answer
// is whatever SetGraphType makes of it.
int32_t BGR_SETGRAPHTYPE(HGRAPH graph, int16_t type) {
  return OnGraph(graph, [&](Graph& g) { return g.SetGraphType(GraphType{type}); });
}

int16_t BGR_GETGRAPHTYPE(HGRAPH graph) { return Get(graph, &GraphSettings::type); }

// Goes through Graph::Set3D, which has an answer of its own, and not through SetFlag, which would
// only store the value.
int32_t BGR_SET3D(HGRAPH graph, int16_t flag) {
  return OnGraph(graph, [&](Graph& g) { return g.Set3D(flag); });
}

int16_t BGR_GET3D(HGRAPH graph) { return Get(graph, &GraphSettings::is3D); }

int32_t BGR_SET3DOBJECTS(HGRAPH graph, int16_t flag) {
  return SetFlag(graph, &GraphSettings::has3DObjects, flag);
}

int16_t BGR_GET3DOBJECTS(HGRAPH graph) { return Get(graph, &GraphSettings::has3DObjects); }

int32_t BGR_SETBORDER(HGRAPH graph, int16_t flag) {
  return SetFlag(graph, &GraphSettings::border, flag);
}

int16_t BGR_GETBORDER(HGRAPH graph) { return Get(graph, &GraphSettings::border); }

int32_t BGR_SETSTACKED(HGRAPH graph, int16_t flag) {
  return SetFlag(graph, &GraphSettings::stacked, flag);
}

int16_t BGR_GETSTACKED(HGRAPH graph) { return Get(graph, &GraphSettings::stacked); }

int32_t BGR_SETXISSTRING(HGRAPH graph, int16_t flag) {
  return SetFlag(graph, &GraphSettings::xIsString, flag);
}

int16_t BGR_GETXISSTRING(HGRAPH graph) { return Get(graph, &GraphSettings::xIsString); }

// SetLegendPosition reports nothing, so the answer is kDone for whatever position is passed.
int32_t BGR_SETLEGEND(HGRAPH graph, int16_t position) {
  return OnGraph(graph, [&](Graph& g) { g.SetLegendPosition(LegendPosition{position}); });
}

int16_t BGR_GETLEGEND(HGRAPH graph) {
  return OnGraph<int16_t>(graph, [](Graph& g) { return g.legend().position; });
}

int32_t BGR_SETOVERLAP(HGRAPH graph, int16_t percent) {
  return SetClamped(graph, &Graph::SetOverlap, percent);
}

int32_t BGR_GETOVERLAP(HGRAPH graph) { return GetPercent(graph, &GraphSettings::overlap); }

int32_t BGR_SETGAP(HGRAPH graph, int16_t percent) {
  return SetClamped(graph, &Graph::SetGap, percent);
}

int32_t BGR_GETGAP(HGRAPH graph) { return GetPercent(graph, &GraphSettings::gap); }

int32_t BGR_SETDEPTH(HGRAPH graph, int32_t percent) {
  return SetClamped(graph, &Graph::SetDepth, percent);
}

int32_t BGR_GETDEPTH(HGRAPH graph) { return GetPercent(graph, &GraphSettings::depth); }

int32_t BGR_SETELEVATION(HGRAPH graph, int32_t degrees) {
  return SetClamped(graph, &Graph::SetElevation, degrees);
}

int16_t BGR_GETELEVATION(HGRAPH graph) { return Get(graph, &GraphSettings::elevation); }

int32_t BGR_SETROTATION(HGRAPH graph, int32_t degrees) {
  return SetClamped(graph, &Graph::SetRotation, degrees);
}

int16_t BGR_GETROTATION(HGRAPH graph) { return Get(graph, &GraphSettings::rotation); }

int32_t BGR_SETPERSPECTIVE(HGRAPH graph, int32_t perspective) {
  return SetClamped(graph, &Graph::SetPerspective, perspective);
}

int16_t BGR_GETPERSPECTIVE(HGRAPH graph) { return Get(graph, &GraphSettings::perspective); }

// A null text throws before SetTitle runs and leaves the title alone; an empty text is passed on
// as a title.
int32_t BGR_SETTITLE(HGRAPH graph, const char* text) {
  return OnGraph(graph, [&](Graph& g) { g.SetTitle(RequiredText(text)); });
}

// The pointer leads into the title's own string. Callers must copy the text if they need it after
// the title changes or the graph is destroyed. A null graph gives null.
const char* BGR_GETTITLE(HGRAPH graph) {
  return OnGraph<const char*>(graph, [](Graph& g) { return g.title().text().c_str(); });
}

int32_t BGR_SETCOLOR(HGRAPH graph, ColorValue color) {
  return SetColor(graph, FillRole::Color, color);
}

// Does the same as BGR_SETCOLOR; what happens to the colours of series and items is up to
// Graph::SetColor.
int32_t BGR_SETALLCOLORS(HGRAPH graph, ColorValue color) { return BGR_SETCOLOR(graph, color); }

ColorValue BGR_GETCOLOR(HGRAPH graph) { return GetColor(graph, FillRole::Color); }

int32_t BGR_SETBKCOLOR(HGRAPH graph, ColorValue color) {
  return SetColor(graph, FillRole::Back, color);
}

int32_t BGR_SETALLBKCOLORS(HGRAPH graph, ColorValue color) { return BGR_SETBKCOLOR(graph, color); }

ColorValue BGR_GETBKCOLOR(HGRAPH graph) { return GetColor(graph, FillRole::Back); }

int32_t BGR_SETSHADECOLOR(HGRAPH graph, ColorValue color) {
  return SetColor(graph, FillRole::Shade, color);
}

ColorValue BGR_GETSHADECOLOR(HGRAPH graph) { return GetColor(graph, FillRole::Shade); }

// Writing asks for OwnColorSet() while BGR_GETFILL reads colors(), because a colour set can be
// shared between holders. A change has to land in the graph's own set.
int32_t BGR_SETFILL(HGRAPH graph, int32_t pattern) {
  return OnGraph(graph, [&](Graph& g) { return g.OwnColorSet().SetFillPattern(pattern); });
}

int32_t BGR_GETFILL(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { return g.colors().pattern; });
}

int32_t BGR_SETSERIESSORT(HGRAPH graph, int16_t order) {
  return OnGraph(graph, [&](Graph& g) { g.SetSeriesSort(SortOrder{order}); });
}

// The order comes back through the pointer, which leaves the return value free for the result
// code. A null pointer answers kBadArgument.
int32_t BGR_GETSERIESSORT(HGRAPH graph, int16_t* order) {
  return OnGraph(graph, [&](Graph& g) { Required(order) = CodeOf(g.settings().seriesSort); });
}

// This order is kept by the category list, whereas the series order is one of the graph's
// settings.
int32_t BGR_SETCATEGORYSORT(HGRAPH graph, int16_t order) {
  return OnGraph(graph, [&](Graph& g) { g.categories().SetSortOrder(SortOrder{order}); });
}

int32_t BGR_GETCATEGORYSORT(HGRAPH graph, int16_t* order) {
  return OnGraph(graph, [&](Graph& g) { Required(order) = CodeOf(g.categories().GetSortOrder()); });
}

// The kind is handed to the graph unchecked, and its answer is returned. The reading counterpart
// looks the attributes up itself through OnTexts.
int32_t BGR_SETDISPLAYATTRIBUTES(HGRAPH graph, int16_t kind, const DisplayAttributes* attributes) {
  return OnGraph(graph, [&](Graph& g) {
    return g.SetDisplayAttributes(TextKind{kind}, Required(attributes));
  });
}

int32_t BGR_GETDISPLAYATTRIBUTES(HGRAPH graph, int16_t kind, DisplayAttributes* attributes) {
  return OnTexts(graph, kind,
                 [&](TextAttributes& texts) { texts.GetDisplayAttributes(Required(attributes)); });
}

int32_t BGR_SETFONTHEIGHT(HGRAPH graph, int16_t kind, int32_t height) {
  return OnTexts(graph, kind, [&](TextAttributes& texts) {
    // The font field has 16 bits, so only heights in the int16_t range are kept unchanged.
    texts.font.lfHeight = static_cast<int16_t>(height);
    // The line above writes straight into the font without passing through the graph, so the
    // change has to be reported here.
    graph->MarkChanged();
  });
}

int16_t BGR_GETFONTHEIGHT(HGRAPH graph, int16_t kind) {
  return OnTexts<int16_t>(graph, kind, [](TextAttributes& texts) { return texts.font.lfHeight; });
}
