// The browser's paths are texts in DOS form; these functions reach the files that they name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

/// A file of the user's, for which an installed one stands in until the user has one.
struct UserFile {
  std::string path;       ///< Where it is written.
  std::string installed;  ///< Empty when nothing stands in.

  /// Where it is read: `path`, unless only the installed file exists.
  std::string Readable() const;
};

/// Where the file lies inside the folder, as a relative host path, however either is spelled;
/// nothing when it lies outside.
std::optional<std::filesystem::path> PlaceInFolder(std::string_view path, std::string_view folder);

/// For a file inside `installedFolder`: the user's copy of it, at the same place inside
/// `userFolder`, with the installed file standing in. Any other file is the user's own.
UserFile UserCopyOf(std::string_view path, std::string_view installedFolder,
                    std::string_view userFolder);

/// Has the user's file begin as a copy of the installed one, so that an edit leaves the installed
/// one alone. Returns whether the user's file exists now; errno says why it does not.
bool MakeUserCopy(const UserFile& file);

/// Changes A to Z, and no other byte, to lower case.
std::string& MakeLowerAscii(std::string& text);

/// The path with the extension of its last component cut to three characters.
std::string ExtensionTo83(std::string_view path);

/// For showing a text that holds file names: these are UTF-8 on the host, and windows take
/// Windows-1252. Each part between path separators that is not UTF-8 stays as it is.
std::string ReadableName(std::string_view text);

/// The other way: the text in UTF-8, each part between path separators that is not UTF-8 taken
/// for Windows-1252.
std::string HostName(std::string_view text);

/// The path from the current directory when it is relative, so that its address names the same
/// file wherever the program runs later.
std::string AbsolutePath(std::string_view path);

/// The path itself, unless no such file exists and one does under its ExtensionTo83 name.
std::string ExistingName(std::string_view path);

/// The host path of an existing regular file.
std::optional<std::filesystem::path> FindRegularFile(std::string_view path);

/// The path up to and including its last separator; empty when it has none.
std::string_view DirectoryOf(std::string_view path);

/// Nothing when it is no regular file, or cannot be read.
std::optional<std::string> ReadBytes(std::string_view path);

/// The lines of a text, however long, without CR and LF.
std::vector<std::string> SplitLines(std::string_view text);
std::optional<std::vector<std::string>> ReadLines(std::string_view path);

/// Each makes or replaces the file, all at once, or is false with errno saying why. Lines end with
/// LF. `makesFolders` has the folders that the file needs made, and none of them left when it
/// fails.
bool WriteFile(std::string_view path, std::string_view bytes, bool makesFolders = false);
bool WriteLines(std::string_view path, const std::vector<std::string>& lines);

/// Rewrites a text file with CR LF line ends. One that is no text, or on failure, stays as it was.
bool ConvertLineEnds(std::string_view path);

}  // namespace zorvan
