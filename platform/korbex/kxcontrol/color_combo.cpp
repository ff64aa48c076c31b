/*
 * Fills, draws and measures an owner-drawn combo box of colours. Filling stores each ColorValue as
 * item data, and drawing later takes the swatch's colour from there, so the two must agree on what
 * the data means. Only the name comes from the item's text.
 */
#include "gdi/shapes.h"
#include "kernel/guarded.h"
#include "kxcontrol/kxcontrol.h"
#include "platform/korbex/kxcontrol/item_text.h"
#include "user/dialog.h"
#include "user/paint.h"

namespace {

using gdi::Rgb;
using kxcontrol::kItemMargin;

struct NamedColor {
  ColorValue color;
  std::string_view name;
};

constexpr NamedColor kColors[] = {
    {KX_COLOR_TRANSPARENT, "Transparent"},
    {Rgb(0, 0, 0), "Black"},
    {Rgb(255, 255, 255), "White"},
    {Rgb(255, 0, 0), "Red"},
    {Rgb(0, 255, 0), "Green"},
    {Rgb(0, 0, 255), "Blue"},
    {Rgb(255, 255, 0), "Yellow"},
    {Rgb(0, 255, 255), "Cyan"},
    {Rgb(255, 0, 255), "Magenta"},
    {Rgb(128, 0, 0), "Dark Red"},
    {Rgb(0, 128, 0), "Dark Green"},
    {Rgb(0, 0, 128), "Dark Blue"},
    {Rgb(128, 128, 0), "Olive"},
    {Rgb(0, 128, 128), "Teal"},
    {Rgb(128, 0, 128), "Purple"},
    {Rgb(128, 128, 128), "Gray"},
    {Rgb(192, 192, 192), "Light Gray"},
    {KX_COLOR_WINDOWTEXT, "Window Text"},
    {KX_COLOR_WINDOW, "Window"},
    {KX_COLOR_BTNFACE, "Button Face"},
    {KX_COLOR_APPWORKSPACE, "Workspace"},
    {KX_COLOR_BACKGROUND, "Desktop"},
};

/// An entry that is only a flag stands for every colour with that flag, whatever RGB it carries.
bool StandsFor(ColorValue entry, ColorValue color) {
  // Masking out the RGB part leaves the flags, so a window colour that carries some RGB still
  // finds "Window". The test for 0 is for Black: any plain colour, such as red, has no flags and
  // would otherwise match it.
  return entry == color || (entry != 0 && entry == (color & ~gdi::kRgbMask));
}

void Fill(HWND combo, ColorValue color, bool forBackground) {
  user::ClearItems(combo);
  int selected = user::kNoItem;
  for (const NamedColor& entry : kColors) {
    // When the list is not for backgrounds, a transparent colour finds no entry and ends up as
    // "Custom".
    if (entry.color == KX_COLOR_TRANSPARENT && !forBackground) continue;
    const int index = user::AddItem(combo, entry.name, entry.color);
    // The index has to come from AddItem, since a skipped entry shifts the items against the
    // table.
    if (StandsFor(entry.color, color)) selected = index;
  }
  // The "Custom" item is added only if nothing matched, because the conditional operator evaluates
  // just one branch.
  user::SelectItem(combo,
                   selected != user::kNoItem ? selected : user::AddItem(combo, "Custom", color));
}

void DrawColor(const user::DRAWITEMSTRUCT& item) {
  const gdi::Rect inner = item.area.Inflated(-kItemMargin, -2);
  // Twice as wide as high: an inner height of 12 gives a swatch of 24 by 12.
  const auto swatch = gdi::Rect::At(inner.TopLeft(), {2 * inner.Height(), inner.Height()});
  const auto color = static_cast<ColorValue>(item.itemData);
  const gdi::Owned brush(gdi::CreateSolidBrush(kxcore::ResolveSystemColor(color)));
  // Declared after the brush so that it ends first, as GDI must not delete a brush that is still
  // selected. The null brush leaves the inside unpainted, so transparency shows as an outline.
  const gdi::Selection selection(
      item.dc, (color & KX_COLOR_TRANSPARENT) != 0 ? gdi::NullBrush() : brush.get());
  gdi::Rectangle(item.dc, swatch);
  kxcontrol::DrawItemText(item, swatch.right + kItemMargin);
}

}  // namespace

void KXC_InitColorCombo(void* /*host*/, HWND combo, ColorValue color, int16_t forBackground) {
  kernel::Guarded([&] { Fill(combo, color, forBackground != 0); });
}

void KXC_DrawColorCombo(const user::DRAWITEMSTRUCT* item) {
  // An owner-drawn combo box can ask for drawing without an item, as when it is empty.
  if (item != nullptr && item->item != user::kNoItem) kernel::Guarded([&] { DrawColor(*item); });
}

void KXC_MeasureColorCombo(HWND dialog, user::MEASUREITEMSTRUCT* item) {
  if (item == nullptr) return;
  kernel::Guarded([&] {
    const user::WindowDC dc(dialog);
    // The height is measured in the dialog's font, as the device context starts with another one.
    const gdi::Selection font(dc.get(), user::DialogFont());
    item->itemHeight = gdi::GetTextMetrics(dc.get()).height + kItemMargin;
  });
}
