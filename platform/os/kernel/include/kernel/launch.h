// Starting other programs: by argument vector, never through a shell, and without waiting.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/seam.h"

namespace kernel {

/// Starts arguments[0], an absolute path, and sees to it that the child is reaped. False, with
/// errno saying why, when it cannot be started.
extern Seam<bool(const std::vector<std::string>& arguments)> spawnSeam;

/// Whether the desktop may choose the program by the file's type. That is safe only where the
/// caller has checked the file's final extension.
enum class DesktopOpener : bool { Forbidden, Allowed };

/// Runs a configured command, split at blanks, with the absolute path of an existing regular file
/// as one more argument. The program is looked up on PATH ignoring case; notepad.exe, write.exe and
/// mplayer.exe stand for the desktop's editor and player. False when nothing was started, and errno
/// says why: No such file or directory for a program that is not found.
bool StartProgram(std::string_view command, const std::filesystem::path& file,
                  DesktopOpener opener = DesktopOpener::Forbidden);

/// Plays a sound file through a player found on this machine.
bool PlaySound(const std::filesystem::path& file);

}  // namespace kernel
