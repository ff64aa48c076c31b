// A button that shows an icon above its caption, for choosing one of several. It only asks its
// parent, by WM_COMMAND; the parent decides which button is selected.
#pragma once

#include <cstdint>
#include <string_view>

#include "user/messages.h"

namespace kxcontrol {

/// Registered while KXCONTROL is loaded.
inline constexpr std::string_view kPictureButtonClass = "kxdrawbt040";

/// wParam: whether the button is shown as selected.
inline constexpr unsigned kSetSelectedMessage = user::WM_USER + 1;

/// wParam: the HICON, which stays the sender's.
inline constexpr unsigned kSetPictureMessage = user::WM_USER + 3;

/// The codes of the button's commands.
enum class PictureButtonRequest : uint16_t {
  Clicked = 1,
  MoveDown,
  MoveLeft,
  MoveRight,
  MoveUp,
  Chosen,   ///< By the space bar.
  Confirm,  ///< A double click.
};

}  // namespace kxcontrol
