#include "zorvan/app/open_address.h"

#include <algorithm>
#include <array>
#include <span>

#include "kernel/ascii.h"
#include "kernel/launch.h"
#include "zorvan/app/address.h"
#include "zorvan/app/local_files.h"
#include "zorvan/html/image_file.h"

namespace zorvan {
namespace {

using Extensions = std::span<const std::string_view>;

constexpr std::string_view kSoundExtensions[] = {".wav"};
constexpr std::string_view kVideoExtensions[] = {".mov", ".avi"};
constexpr std::string_view kPageExtensions[] = {".htm", ".cgi", ".pl", ".txt", ".prl", ".sht"};

/// Whether one of the extensions stands anywhere in the path, all in lower or all in upper case.
bool Mentions(std::string_view path, Extensions extensions) {
  return std::ranges::any_of(extensions, [path](std::string_view extension) {
    return path.find(extension) != std::string_view::npos ||
           path.find(kernel::ToUpper(extension)) != std::string_view::npos;
  });
}

/// The desktop may choose the program only for a file that really is of the expected type.
void StartProgram(std::string_view command, std::string_view path, Extensions expected) {
  const auto file = FindRegularFile(ExistingName(path));
  if (!file) return;
  const std::string extension = kernel::ToLower(file->extension().native());
  const bool isExpected = std::ranges::find(expected, extension) != expected.end();
  kernel::StartProgram(
      command, *file,
      isExpected ? kernel::DesktopOpener::Allowed : kernel::DesktopOpener::Forbidden);
}

/// Returns whether the path is one for another program.
bool OpenOutside(const Settings& settings, std::string_view path, OpenMode mode) {
  if (const MediaEntry* media = settings.FindMedia(path)) {
    StartProgram(media->command, path, std::array{std::string_view(media->extension)});
    return true;
  }
  if (Mentions(path, kSoundExtensions)) {
    if (const auto file = FindRegularFile(path)) kernel::PlaySound(*file);
    return true;
  }
  // A path that mentions both is a video in a link, and a page anywhere else.
  const bool isVideo = Mentions(path, kVideoExtensions) &&
                       (mode == OpenMode::Link || !Mentions(path, kPageExtensions));
  if (isVideo) StartProgram("mplayer.exe", path, kVideoExtensions);
  return isVideo;
}

}  // namespace

Opened OpenUrl(CDorvelApp& app, std::string_view address, OpenMode mode) {
  const auto path = LocalPathOf(address);
  if (!path || OpenOutside(app.state.settings, *path, mode)) return Opened::Nothing;
  const bool isPage =
      Mentions(*path, kPageExtensions) || (mode == OpenMode::Link && NamesImageFile(*path));
  if (!isPage) return Opened::Nothing;
  return mode == OpenMode::Reload ? app.ReopenPage(*path) : app.OpenPage(*path, address);
}

}  // namespace zorvan
