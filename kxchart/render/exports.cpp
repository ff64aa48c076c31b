/*
 * Turns the C-style BGR_ calls into work on a graph's Picture and answers with result codes. Most
 * calls go through WithPicture, which rejects a null graph, runs the given action inside Guarded,
 * and reports kDone for an action that returns nothing. Calls that write through caller pointers
 * check these first, since the actions write through them unchecked. The type name lookup needs no
 * graph: it maps a part code to a string id and reads the module's string table.
 */
#include "kernel/guarded.h"
#include "kernel/module.h"
#include "kernel/resource.h"
#include "kxchart/drawing.h"
#include "kxchart/render/hit_test.h"
#include "kxchart/render/picture.h"

using namespace kxchart;

namespace {

constexpr Result kNoClipboard = -2;

constexpr uint16_t kFirstPartName = 1600;

/// The names of the codes from 50 on follow those of the parts that a click can report.
constexpr int NameIdOf(PartKind kind) {
  // The part codes jump between PieLabel and DisplayDefinition, and the string ids close that
  // jump. DisplayDefinition therefore gets the id 1600 plus the code of PieLabel, and PieLabel has
  // no entry of its own in the table.
  constexpr int kGap = CodeOf(PartKind::DisplayDefinition) - CodeOf(PartKind::PieLabel);
  return kFirstPartName + CodeOf(kind) - (kind >= PartKind::DisplayDefinition ? kGap : 0);
}

constexpr kernel::StringResource kPartNames[] = {
    {NameIdOf(PartKind::Graph), "Graph"},
    {NameIdOf(PartKind::Series), "Series"},
    {NameIdOf(PartKind::Item), "Item"},
    {NameIdOf(PartKind::Category), "Category"},
    {NameIdOf(PartKind::Title), "Title"},
    {NameIdOf(PartKind::SeriesLabel), "Series Label"},
    {NameIdOf(PartKind::CategoryLabel), "Category Label"},
    {NameIdOf(PartKind::ValueLabel), "Value Label"},
    {NameIdOf(PartKind::Legend), "Legend"},
    {NameIdOf(PartKind::SeriesAxis), "Series Axis"},
    {NameIdOf(PartKind::CategoryAxis), "Category Axis"},
    {NameIdOf(PartKind::ValueAxis), "Value Axis"},
    {NameIdOf(PartKind::DisplayDefinition), "Display Definition"},
    {NameIdOf(PartKind::Owner), "Owner"},
    {NameIdOf(PartKind::None), "None"},
    {NameIdOf(PartKind::Invalid), "Invalid"},
};
const kernel::StringTable kPartNameTable(kPartNames);

/// Runs an action on the graph's picture; one without a result counts as done.
template <typename Action>
Result WithPicture(HGRAPH graph, Action action) {
  if (graph == nullptr) return kBadArgument;
  return kernel::Guarded(kBadArgument, [&]() -> Result {
    // Chosen at compile time from the action's return type, so a lambda that should report a
    // failure must return a Result itself.
    if constexpr (std::is_void_v<std::invoke_result_t<Action, Picture&>>) {
      action(Picture::Of(*graph));
      return kDone;
    } else {
      return action(Picture::Of(*graph));
    }
  });
}

/// Positions on a device have 16 bits.
Point DevicePoint(int32_t x, int32_t y) {
  // The cast keeps the low 16 bits, sign included: 65535 becomes -1, so a position left of or
  // above the origin survives being passed as an unsigned word.
  return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

int32_t BGR_UPDATEGRAPH(HGRAPH graph, HDC dc) {
  return WithPicture(graph, [&](Picture& picture) { picture.UpdateBitmap(dc); });
}

int32_t BGR_SHOWGRAPH(HGRAPH graph, HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) {
  return WithPicture(graph, [&](Picture& picture) {
    // The same context serves for both measuring and output here; BGR_SHOWGRAPHDIRECT takes the
    // two separately.
    picture.Show({dc, dc}, DevicePoint(x, y), {width, height});
  });
}

int32_t BGR_SHOWGRAPHDIRECT(HGRAPH graph, HDC reference, HDC output, int32_t x, int32_t y,
                            int32_t width, int32_t height) {
  return WithPicture(graph, [&](Picture& picture) {
    picture.ShowDirect({reference, output}, DevicePoint(x, y), {width, height});
  });
}

int32_t BGR_CLIPBOARD(HGRAPH graph) {
  return WithPicture(
      graph, [](Picture& picture) { return picture.CopyToClipboard() ? kDone : kNoClipboard; });
}

int32_t BGR_GETCLICKEDOBJECT(HGRAPH graph, const POINT* point, int16_t* kind, int32_t* series,
                             int32_t* item) {
  if (point == nullptr || kind == nullptr || series == nullptr || item == nullptr) {
    return kBadArgument;
  }
  return WithPicture(graph, [&](Picture& picture) {
    const std::optional<Hit> hit = FindClickedObject(picture.context(), {point->x, point->y});
    // Without a hit the call still reports success: series and item become 0, but kind keeps the
    // caller's value, so callers should set it beforehand.
    if (hit) *kind = CodeOf(hit->clickedKind);
    *series = hit ? hit->series : 0;
    *item = hit ? hit->item : 0;
  });
}

int32_t BGR_GETPAINTEROBJECT(HGRAPH graph, const POINT* point, int16_t* kind) {
  if (point == nullptr || kind == nullptr) return kBadArgument;
  return WithPicture(graph, [&](Picture& picture) {
    const std::optional<Hit> hit = FindClickedObject(picture.context(), {point->x, point->y});
    if (hit) *kind = CodeOf(hit->painterKind);
  });
}

int32_t BGR_INVERTPAINTEROBJECT(HGRAPH graph, HWND window, int32_t x, int32_t y, int16_t kind) {
  return WithPicture(graph, [&](Picture& picture) {
    // InvertPart's false covers both a part that cannot be inverted and a window without a device
    // context.
    return InvertPart(picture.context(), window, DevicePoint(x, y), PartKind{kind}) ? kDone
                                                                                    : kBadArgument;
  });
}

const char* BGR_GETCLICKEDOBJECTTYPENAME(int16_t kind) {
  const int id = NameIdOf(PartKind{kind});
  // Checked before the cast to 16 bits, so that no id outside the table's range is looked up: a
  // kind of -1 gives 1599 and returns null.
  if (id < kFirstPartName || id > NameIdOf(PartKind::Invalid)) return nullptr;
  return kernel::LoadString(kernel::ThisModule(), static_cast<uint16_t>(id)).data();
}
