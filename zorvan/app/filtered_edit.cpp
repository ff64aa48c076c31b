#include "zorvan/app/filtered_edit.h"

#include <limits>

#include "kernel/ascii.h"
#include "user/common_dialogs.h"
#include "user/dialog.h"

namespace zorvan {
namespace {

CharacterClass ClassOf(char character) {
  if (static_cast<unsigned char>(character) < ' ') return kEveryCharacter;
  if (kernel::IsDigit(character)) return kDigits;
  if (kernel::IsAlpha(character)) return kLetters;
  const bool isDialSign = std::string_view("#*,-").find(character) != std::string_view::npos;
  return isDialSign ? kDialSigns : kOtherCharacters;
}

}  // namespace

bool FilteredEdit::Create(uint32_t style, const gdi::Rect& rect, HWND parent, int id) {
  mask = static_cast<uint16_t>(style);
  const uint32_t windowStyle = (style - mask) | (mask & user::ES_MULTILINE);
  return Window::Create({user::kEditClass, "", windowStyle, rect, parent, id});
}

bool FilteredEdit::SubclassDlgItem(int id, HWND parent, uint16_t characterMask) {
  mask = characterMask;
  return Subclass(user::GetDlgItem(parent, id));
}

void FilteredEdit::OnChar(char character) {
  if ((ClassOf(character) & mask) != 0) {
    Default();
  } else {
    OnBadInput();
  }
}

void FilteredEdit::OnVScroll(const user::Scroll& request) {
  if (request.code != user::SB_LINEUP && request.code != user::SB_LINEDOWN) return;
  user::SetFocus(handle());
  HWND parent = user::GetParent(handle());
  const int id = user::GetDlgCtrlID(handle());
  const auto number = user::GetDlgItemInt(parent, id, user::Sign::Signed);
  const int stepped = number.value_or(0) + (request.code == user::SB_LINEUP ? 1 : -1);
  if (number && stepped >= 0 && stepped <= std::numeric_limits<int16_t>::max()) {
    user::SetDlgItemInt(parent, id, stepped);
  } else {
    OnBadInput();
  }
  user::SelectAllText(handle());
}

void FilteredEdit::OnBadInput() {
  if (user::NotifyParent(handle(), kBadInput) != kNoBeep) user::MessageBeep();
}

}  // namespace zorvan
