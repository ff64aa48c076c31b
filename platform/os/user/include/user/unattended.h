// Where no display is named, Qt runs offscreen and nobody can see a window, let alone answer one. A
// wait for a person then ends at once, and says so on standard error: the layer's message boxes,
// dialogs, drags and message loop do so themselves.
#pragma once

#include <string_view>

namespace user {

/// Whether a window that waits for a person would wait for ever: Qt runs offscreen because no
/// display is named. Starts Qt.
bool IsUnattended();

/// Writes "PROGRAM: CAPTION: TEXT" to standard error as one line, in UTF-8: the text's lines,
/// trimmed, are joined by blanks, and any other control character becomes a blank. An empty caption
/// is left out with its colon.
void TellStandardError(std::string_view caption, std::string_view text);

/// When nobody can answer, says on standard error that the wait of that caption is cancelled, and
/// answers true; otherwise answers false and says nothing.
bool CancelUnattended(std::string_view caption);

/// When nobody could see a window, says so on standard error, as "PROGRAM: cannot show a window,
/// since no display is named", and answers true; otherwise answers false and says nothing. A
/// program asks before it writes anything, so that a run which can show nothing leaves nothing.
/// Starts Qt.
bool CannotShowWindows();

}  // namespace user
