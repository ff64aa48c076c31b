/*
 * Resolves paths in DOS form to host files, and reads, writes and converts what they hold. The
 * functions take path texts and call ResolveDosPath themselves; a path that does not resolve reads
 * as a missing file, and sets ENOENT on a write. Files are read whole, changed as strings and
 * replaced whole. UserCopyOf pairs an installed file with its user copy, which MakeUserCopy then
 * creates.
 */
#include "zorvan/app/local_files.h"

#include <algorithm>
#include <cerrno>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "kernel/dos_path.h"
#include "kernel/file.h"

namespace zorvan {
namespace {

constexpr size_t kShortExtensionLength = 3;

/// The text with each name between path separators converted by itself: a page may link a name in
/// Windows-1252 from a folder that the host spells in UTF-8.
template <typename Convert>
std::string ConvertEachName(std::string_view text, Convert convert) {
  std::string converted;
  while (true) {
    const size_t end = text.find_first_of("/\\");
    converted += convert(text.substr(0, end));
    if (end == std::string_view::npos) return converted;
    converted += text[end];
    text.remove_prefix(end + 1);
  }
}

}  // namespace

// When neither file exists the result is `path`. Existence is tested with the shortened extension
// too, but the name is returned as it was given.
std::string UserFile::Readable() const {
  const auto exists = [](std::string_view name) { return FindRegularFile(ExistingName(name)); };
  return installed.empty() || exists(path) || !exists(installed) ? path : installed;
}

std::optional<std::filesystem::path> PlaceInFolder(std::string_view path, std::string_view folder) {
  const auto file = kernel::ResolveDosPath(path);
  const auto outer = kernel::ResolveDosPath(folder);
  if (!file || !outer) return std::nullopt;
  std::error_code fileError;
  std::error_code folderError;
  // Both sides are made canonical first, so that links and `..` cannot hide where the file lies;
  // the weak form also accepts a file that does not exist yet. For the folder `/opt/z`,
  // `/opt/z/doc/a.htm` gives `doc/a.htm`, while `/opt/x.htm` gives `../x.htm` and is turned down,
  // as is the folder itself, which gives `.`.
  const std::filesystem::path place =
      std::filesystem::weakly_canonical(*file, fileError)
          .lexically_relative(std::filesystem::weakly_canonical(*outer, folderError));
  if (fileError || folderError || place.empty() || place == "." || *place.begin() == "..") {
    return std::nullopt;
  }
  return place;
}

UserFile UserCopyOf(std::string_view path, std::string_view installedFolder,
                    std::string_view userFolder) {
  const auto place = PlaceInFolder(path, installedFolder);
  if (!place) return {std::string(path), ""};
  std::string copy = std::string(userFolder) + '\\' + place->string();
  std::ranges::replace(copy, '/', '\\');
  return {copy, std::string(path)};
}

bool MakeUserCopy(const UserFile& file) {
  // A file that the user has already is never overwritten.
  if (FindRegularFile(file.path)) return true;
  const auto installed = file.installed.empty() ? std::nullopt : ReadBytes(file.installed);
  const auto copy = kernel::ResolveDosPath(file.path);
  if (!copy) errno = ENOENT;
  if (!installed || !copy) return false;
  return kernel::ReplaceFileInNewFolders(*copy, *installed);
}

std::string& MakeLowerAscii(std::string& text) { return text = kernel::ToLower(text); }

// `a.html` becomes `a.htm`, and a shorter extension stays whole. Searching for separators together
// with the dot leaves `x.conf\readme` alone, since its last match is the backslash.
std::string ExtensionTo83(std::string_view path) {
  const size_t dot = path.find_last_of("./\\");
  const bool hasExtension = dot != std::string_view::npos && path[dot] == '.';
  return std::string(hasExtension ? path.substr(0, dot + 1 + kShortExtensionLength) : path);
}

std::string ReadableName(std::string_view text) {
  return ConvertEachName(text, [](std::string_view name) {
    return kernel::IsUtf8(name) ? kernel::Utf8ToAnsi(name) : std::string(name);
  });
}

std::string HostName(std::string_view text) {
  return ConvertEachName(text, [](std::string_view name) {
    return kernel::IsUtf8(name) ? std::string(name) : kernel::AnsiToUtf8(name);
  });
}

std::string AbsolutePath(std::string_view path) {
  // A path with a drive, even `C:page.htm`, does not count as relative. The test for an empty path
  // comes first because substr(1) would throw on one.
  const bool isRelative =
      !path.empty() && path[0] != '/' && path[0] != '\\' && !path.substr(1).starts_with(':');
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (!isRelative || error) return std::string(path);
  return kernel::ToDosPath(here) + '\\' + std::string(path);
}

std::string ExistingName(std::string_view path) {
  std::string cut = ExtensionTo83(path);
  return cut != path && !FindRegularFile(path) && FindRegularFile(cut) ? cut : std::string(path);
}

std::optional<std::filesystem::path> FindRegularFile(std::string_view path) {
  auto file = kernel::ResolveDosPath(path);
  std::error_code error;
  // Links are followed, so a link to a regular file counts; the error code keeps a failed lookup
  // from throwing.
  return file && std::filesystem::is_regular_file(*file, error) ? file : std::nullopt;
}

std::string_view DirectoryOf(std::string_view path) {
  // Without a separator, npos + 1 wraps round to 0 and the result is empty. The result is a view
  // into the caller's text, which must outlive it.
  return path.substr(0, path.find_last_of("/\\") + 1);
}

std::optional<std::string> ReadBytes(std::string_view path) {
  const auto file = kernel::ResolveDosPath(path);
  return file ? kernel::ReadFile(*file) : std::nullopt;
}

// A final LF adds no empty line: `a\nb\n` gives two lines. CR is removed wherever it stands in a
// line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) std::erase(lines.emplace_back(kernel::TakeUntil(text, '\n')), '\r');
  return lines;
}

std::optional<std::vector<std::string>> ReadLines(std::string_view path) {
  const auto bytes = ReadBytes(path);
  return bytes ? std::optional(SplitLines(*bytes)) : std::nullopt;
}

bool WriteFile(std::string_view path, std::string_view bytes, bool makesFolders) {
  const auto file = kernel::ResolveDosPath(path);
  if (!file) errno = ENOENT;  // a path that names no file of this machine
  if (!file) return false;
  return makesFolders ? kernel::ReplaceFileInNewFolders(*file, bytes)
                      : kernel::ReplaceFile(*file, bytes);
}

bool WriteLines(std::string_view path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return WriteFile(path, text);
}

bool ConvertLineEnds(std::string_view path) {
  const auto bytes = ReadBytes(path);
  // A zero byte marks the file as no text.
  if (!bytes || bytes->find('\0') != std::string::npos) return false;
  std::string converted;
  // Dropping each CR and writing one before each LF turns `a\r\nb\n` into `a\r\nb\r\n`, and leaves
  // line ends that are already right unchanged.
  for (const char byte : *bytes) {
    if (byte == '\n') converted += '\r';
    if (byte != '\r') converted += byte;
  }
  // A file that needs no change is not written.
  return converted == *bytes || WriteFile(path, converted);
}

}  // namespace zorvan
