/*
 * Decides what happens when there is no display: a dialog counts as cancelled or a window as
 * impossible, and standard error gets one line that says so. The callers learn from the result
 * whether to give up, and nothing is written when a display exists.
 */
#include "user/unattended.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/window_table.h"

namespace user {
namespace {

constexpr std::string_view kLineEnds = "\r\n";

// The cast matters where char is signed: bytes from 0x80 up would be negative and pass for control
// characters.
bool IsControl(char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == '\x7f'; }

/// What follows the program's name: ": CAPTION: TEXT", in the code page.
std::string Tail(std::string_view caption, std::string_view text) {
  // Caption "Save" and text "Disk full.\r\nTry again." give ": Save: Disk full. Try again."; the
  // empty piece between \r and \n is skipped.
  std::string line = ":";
  if (const std::string_view title = kernel::Trim(caption); !title.empty()) {
    line.append(" ").append(title).append(":");
  }
  while (!text.empty()) {
    const size_t end = text.find_first_of(kLineEnds);
    const std::string_view part = kernel::Trim(text.substr(0, end));
    if (!part.empty()) line.append(" ").append(part);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  for (char& byte : line) {
    // Tabs and other control characters left inside a piece become spaces.
    if (IsControl(byte)) byte = ' ';
  }
  return line;
}

}  // namespace

bool IsUnattended() {
  // The toolkit must have started before it can be asked about its display.
  StartToolkit();
  return gdi::qt::IsOffscreenForWantOfDisplay();
}

void TellStandardError(std::string_view caption, std::string_view text) {
  // The program's name comes from the command line, in UTF-8 already.
  const std::string tail = kernel::AnsiToUtf8(Tail(caption, text));
  std::fprintf(stderr, "%s%s\n", program_invocation_short_name, tail.c_str());
  std::fflush(stderr);
}

bool CancelUnattended(std::string_view caption) {
  if (!IsUnattended()) return false;
  TellStandardError(caption, "cancelled, since there is no display to show it on");
  return true;
}

bool CannotShowWindows() {
  if (!IsUnattended()) return false;
  TellStandardError("", "cannot show a window, since no display is named");
  return true;
}

}  // namespace user
