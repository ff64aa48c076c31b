#include "gdi/shapes.h"
#include "kernel/guarded.h"
#include "kxcontrol/kxcontrol.h"
#include "platform/korbex/kxcontrol/item_text.h"

namespace {

using gdi::PenStyle;

struct NamedStyle {
  PenStyle style;
  std::string_view name;
};

constexpr NamedStyle kStyles[] = {
    {PenStyle::Null, "(None)"},      {PenStyle::Solid, "Solid"},
    {PenStyle::Dash, "Dash"},        {PenStyle::Dot, "Dot"},
    {PenStyle::DashDot, "Dash-Dot"}, {PenStyle::DashDotDot, "Dash-Dot-Dot"},
};

void DrawStyle(const user::DRAWITEMSTRUCT& item) {
  const gdi::Rect area = item.area.Inflated(-kxcontrol::kItemMargin, 0);
  const auto style = static_cast<PenStyle>(item.itemData);
  if (style == PenStyle::Null) {
    kxcontrol::DrawItemText(item, area.left);
    return;
  }
  const gdi::Owned pen(gdi::CreatePen(style, 1, gdi::GetTextColor(item.dc)));
  const gdi::Selection selection(item.dc, pen.get());
  const int middle = area.top + area.Height() / 2;
  gdi::Line(item.dc, {area.left, middle}, {area.right, middle});
}

}  // namespace

void KXC_InitLineStyleCombo(void* /*host*/, HWND combo, int16_t emptyFirst, int16_t style,
                            int16_t withNone) {
  kernel::Guarded([&] {
    if (emptyFirst != 0) user::ClearItems(combo);
    for (const NamedStyle& entry : kStyles) {
      if (entry.style == PenStyle::Null && withNone == 0) continue;
      const auto code = static_cast<LPARAM>(entry.style);
      const int index = user::AddItem(combo, entry.name, code);
      if (code == style) user::SelectItem(combo, index);
    }
  });
}

void KXC_DrawLineStyleCombo(const user::DRAWITEMSTRUCT* item) {
  if (item != nullptr && item->item != user::kNoItem) kernel::Guarded([&] { DrawStyle(*item); });
}
