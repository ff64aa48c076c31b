/*
 * Lets the user choose a font with the controls of the caller's template. Initialize shows the
 * caller's LOGFONT in the controls, and ShownFont reads them back, both for the hook's
 * WM_CHOOSEFONT_GETLOGFONT and for OK. The caller's font stays as it was until Accept, and serves
 * as the reference for what the user has changed.
 */
#include <cmath>
#include <optional>
#include <string>

#include "gdi/device_context.h"
#include "kernel/ascii.h"
#include "kernel/guarded.h"
#include "kernel/saturate.h"
#include "platform/korbex/kxcontrol/common_dialog.h"
#include "user/dialog.h"

namespace kxcontrol {
namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct Style {
  std::string_view name;
  bool bold;
  bool italic;
};

constexpr Style kStyles[] = {
    {"Regular", false, false},
    {"Italic", false, true},
    {"Bold", true, false},
    {"Bold Italic", true, true},
};

bool IsBold(const LOGFONT& font) {
  // The border lies halfway: with the usual weights 400 and 700 it is 550, so a semibold 600
  // counts as bold.
  return font.lfWeight > (gdi::kNormalWeight + gdi::kBoldWeight) / 2;
}

/// Empty for the height 0, which asks for no particular size.
std::string SizeText(int16_t height) {
  if (height == 0) return {};
  // The sign is dropped because a LOGFONT height is negative when it means the characters without
  // their leading. At 96 dpi, -13 gives 9.75 and is shown as 10.
  return std::to_string(
      std::lround(std::abs(height) * double{gdi::kPointsPerInch} / gdi::kScreenDpi));
}

/// Selects the item with that text, or else only shows the text.
void Show(HWND combo, std::string_view text) {
  user::SelectItem(combo, user::FindItem(combo, text));
  user::SetWindowText(combo, text);
}

class FontDialog final : public CommonDialog {
 public:
  explicit FontDialog(CHOOSEFONT& request)
      : CommonDialog(request, &request), font_(*request.font) {}

 private:
  void Initialize() override {
    for (const std::string& face : gdi::FontFaceNames()) user::AddItem(Item(kFaceList), face);
    Show(Item(kFaceList), gdi::FaceName(font_));
    for (const Style& style : kStyles) {
      const int index = user::AddItem(Item(kStyleList), style.name);
      // The four styles cover every pair of bold and italic, so exactly one is selected.
      if (style.bold == IsBold(font_) && style.italic == (font_.lfItalic != 0)) {
        user::SelectItem(Item(kStyleList), index);
      }
    }
    for (const int size : kSizes) user::AddItem(Item(kSizeList), std::to_string(size));
    Show(Item(kSizeList), SizeText(font_.lfHeight));
    user::SetChecked(Item(kUnderlineBox), font_.lfUnderline != 0);
    user::SetChecked(Item(kStrikeOutBox), font_.lfStrikeOut != 0);
  }

  bool Accept() override {
    // Checked first because ShownFont quietly falls back to the old height when the size cannot be
    // read.
    if (!ShownHeight()) {
      user::MessageBox(window(), "Size must be a whole number.", user::GetWindowText(window()));
      user::SetFocus(Item(kSizeList));
      return false;
    }
    font_ = ShownFont();
    return true;
  }

  bool Handle(unsigned message, WPARAM /*wParam*/, LPARAM lParam) override {
    if (message != WM_CHOOSEFONT_GETLOGFONT) return false;
    *user::FromParam<LOGFONT*>(lParam) = ShownFont();
    return true;
  }

  /// A size that was left alone keeps its exact height.
  std::optional<int16_t> ShownHeight() const {
    // Converting back would lose the rounding: at 96 dpi a height of -14 is 10.5 points and shown
    // as 11, which would return as -15.
    if (user::GetDlgItemText(window(), kSizeList) == SizeText(font_.lfHeight)) {
      return font_.lfHeight;
    }
    const std::optional<int> points = user::GetDlgItemInt(window(), kSizeList, user::Sign::Signed);
    if (!points) return std::nullopt;
    // The negative factor asks for a character height: 12 points at 96 dpi become -16. Saturating
    // keeps a huge number within the 16 bits of the field.
    return kernel::Saturate<int16_t>(
        std::round(*points * -double{gdi::kScreenDpi} / gdi::kPointsPerInch));
  }

  LOGFONT ShownFont() const {
    // Starting from a copy keeps the fields that no control shows, and the old face or style where
    // the text is empty or unknown.
    LOGFONT font = font_;
    const std::string face = user::GetDlgItemText(window(), kFaceList);
    if (!face.empty()) gdi::SetFaceName(font, face);

    const std::string styleName = user::GetDlgItemText(window(), kStyleList);
    for (const Style& style : kStyles) {
      if (!kernel::EqualsIgnoringCase(style.name, styleName)) continue;
      // The weight changes only when boldness does, so a light 300 shown as Regular stays 300.
      if (style.bold != IsBold(font_)) {
        font.lfWeight = style.bold ? gdi::kBoldWeight : gdi::kNormalWeight;
      }
      font.lfItalic = style.italic;
    }
    font.lfHeight = ShownHeight().value_or(font_.lfHeight);
    font.lfUnderline = user::IsChecked(Item(kUnderlineBox));
    font.lfStrikeOut = user::IsChecked(Item(kStrikeOutBox));
    return font;
  }

  // The caller's own font, not a copy, so it must outlive the dialog.
  LOGFONT& font_;
};

}  // namespace
}  // namespace kxcontrol

int16_t KXC_ChooseFont(kxcontrol::CHOOSEFONT* request) {
  if (request == nullptr || request->font == nullptr) return 0;
  return kernel::Guarded(false, [&] { return kxcontrol::FontDialog(*request).Run(); });
}
