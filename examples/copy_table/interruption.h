// How copy_table is asked to stop: by SIGINT, SIGTERM or SIGHUP. The first of them is only noted,
// so that the program stops where it is safe to and takes back what it made; a second SIGINT or
// SIGTERM ends the program at once. The signals that one sender sends at once, as timeout(1) sends
// one to the program and one to its process group, are one request, and so is one signal that comes
// twice at once, as a terminal's Ctrl+C that timeout passes on.
#pragma once

#include <string_view>

namespace interruption {

/// Notes the signals from now on. One that the program was started to ignore, as under nohup or in
/// the background of a script, stays ignored. When a second signal ends the program, `farewell`,
/// which must live as long as the program, is written on standard error first.
void Watch(std::string_view farewell);

/// The number of the first signal that came, or 0 when none has.
int Noted();

/// What the program exits with once a signal came: 128 plus its number, as shells expect.
int ExitStatus();

}  // namespace interruption
