// Services for the dialogs of the tools and the drivers.

#include <algorithm>

#include "kernel/guarded.h"
#include "kernel/module.h"
#include "kxdata/dbi.h"
#include "kxdata/string_table.h"
#include "window_part/window_part.h"

namespace kxdata {
namespace {

/// The texts of one combo box.
struct ComboTexts {
  constexpr ComboTexts(uint16_t controlId, Text first, Text last)
      : controlId(controlId),
        first(static_cast<uint16_t>(first)),
        last(static_cast<uint16_t>(last)) {}

  uint16_t controlId;
  uint16_t first;
  uint16_t last;
};

// The control ids are those of the callers' dialogs.
constexpr ComboTexts kCombos[] = {
    {6604, Text::Yes, Text::No},
    {6609, Text::Yes, Text::No},
    {6614, Text::Yes, Text::No},
    {6619, Text::Yes, Text::No},
    {6624, Text::Yes, Text::No},
    {6629, Text::Yes, Text::No},
    {6634, Text::Yes, Text::No},
    {6639, Text::Yes, Text::No},
    {6112, Text::Yes, Text::No},
    {6109, Text::Left, Text::Right},
    {6116, Text::Left, Text::Center},
    {6110, Text::Left, Text::Center},
    {6113, Text::AnyCase, Text::LowerCase},
    {6902, Text::StringType, Text::DateTimeType},
};

const ComboTexts* FindCombo(uint16_t controlId) {
  const auto* found = std::ranges::find(kCombos, controlId, &ComboTexts::controlId);
  return found == std::end(kCombos) ? nullptr : found;
}

/// KXCONTROL's export of that name, with the signature of ours, if that library is loaded already.
template <typename Function>
Function* ControlLibraryEntry(Function& /*ours*/, std::string_view name) {
  return reinterpret_cast<Function*>(
      kernel::GetProcAddress(kernel::GetModuleHandle("KXCONTROL"), name));
}

constexpr int kDialogFailed = -1;

}  // namespace
}  // namespace kxdata

using namespace kxdata;

void DBI_COMBOLIST(HWND dialog, uint16_t controlId) {
  const ComboTexts* texts = FindCombo(controlId);
  if (!texts) return;
  kernel::Guarded([&] {
    const window_part::Operations& windows = window_part::Load();
    for (uint16_t id = texts->first; id <= texts->last; ++id) {
      windows.AddItem(windows.GetDlgItem(dialog, controlId), TextOf(Text{id}), 0);
    }
  });
}

int32_t DBI_FINDCOMBOSTRING(HWND dialog, uint16_t controlId, uint16_t stringId) {
  const ComboTexts* texts = FindCombo(controlId);
  if (!texts) return user::kNoItem;
  return kernel::Guarded(user::kNoItem, [&] {
    const window_part::Operations& windows = window_part::Load();
    HWND combo = windows.GetDlgItem(dialog, controlId);
    const bool known = stringId >= texts->first && stringId <= texts->last;
    return windows.SelectItem(
        combo, known ? windows.FindItemByPrefix(combo, TextOf(Text{stringId}), user::kNoItem)
                     : user::kNoItem);
  });
}

uint16_t DBI_MATCHCOMBO(HWND dialog, uint16_t controlId) {
  return kernel::Guarded(0, [&]() -> uint16_t {
    const window_part::Operations& windows = window_part::Load();
    const ComboTexts* texts = FindCombo(controlId);
    HWND combo = windows.GetDlgItem(dialog, controlId);
    if (!texts || !combo || windows.GetSelectedItem(combo) == user::kNoItem) return 0;
    const std::string selected = windows.GetItemText(combo, windows.GetSelectedItem(combo));
    uint16_t id = texts->first;
    while (id <= texts->last && TextOf(Text{id}) != selected) ++id;
    return id;
  });
}

int16_t DBI_DIALOGBOXCENTER(HWND window) {
  return kernel::Guarded(false, [&] {
    // Each half is truncated by itself, which is a pixel off user::CenterWindow for an odd size.
    const window_part::Operations& windows = window_part::Load();
    const gdi::Size screen = windows.GetScreenSize();
    const gdi::Size size = windows.GetWindowRect(window).Extent();
    const gdi::Point corner{screen.width / 2 - size.width / 2, screen.height / 2 - size.height / 2};
    return windows.MoveWindow(window, gdi::Rect::At(corner, size));
  });
}

int16_t DBI_KXC_DIALOGBOX(HINSTANCE instance, int16_t templateId, HWND parent,
                          DbiDialogProc procedure) {
  return kernel::Guarded(kDialogFailed, [&]() -> int16_t {
    auto* entry = ControlLibraryEntry(DBI_KXC_DIALOGBOX, "KXC_DIALOGBOX");
    return entry ? entry(instance, templateId, parent, procedure)
                 : window_part::Load().DialogBoxParam(instance, templateId, parent, procedure, 0);
  });
}

int16_t DBI_KXC_DIALOGBOXPARAM(HINSTANCE instance, int16_t templateId, HWND parent,
                               DbiDialogProc procedure, LPARAM parameter) {
  return kernel::Guarded(kDialogFailed, [&]() -> int16_t {
    auto* entry = ControlLibraryEntry(DBI_KXC_DIALOGBOXPARAM, "KXC_DIALOGBOXPARAM");
    return entry ? entry(instance, templateId, parent, procedure, parameter)
                 : window_part::Load().DialogBoxParam(instance, templateId, parent, procedure,
                                                      parameter);
  });
}

int16_t DBI_KXC_SHOWWINDOW(HWND window, int16_t command) {
  return kernel::Guarded(0, [&]() -> int16_t {
    auto* entry = ControlLibraryEntry(DBI_KXC_SHOWWINDOW, "KXC_SHOWWINDOW");
    return entry ? entry(window, command) : window_part::Load().ShowWindow(window, command);
  });
}
