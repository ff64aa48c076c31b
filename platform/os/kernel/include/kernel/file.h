// Whole files, by host path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

/// The bytes of a regular file; nothing for any other kind of file or when it cannot be read. They
/// are a copy, so a file that changes or is cut short later cannot touch them.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Makes or replaces a file, all at once: on failure an existing file is as it was, and errno says
/// why, as ReplacementFile::Error does.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

/// Makes `folder` and the folders above it that are missing, where the links on the way lead, so
/// that a link to a folder not yet made stays a link. False, with errno saying why, when one cannot
/// be made; the folders made before that stay.
bool MakeFolders(const std::filesystem::path& folder);

/// ReplaceFile, having made the folders that the file needs, where the links on its way lead. A
/// file that cannot be written leaves none of them behind, and errno says why, or why a folder
/// could not be made. A link is never taken back, only a folder that this call made.
[[nodiscard]] bool ReplaceFileInNewFolders(const std::filesystem::path& path,
                                           std::string_view bytes);

/// The name that a chain of symbolic links from `path` ends in, whether or not anything is there:
/// the name where a file written at `path` lands. A relative link leads from its own folder. Empty,
/// with `error` set, for a chain that the system would not follow to its end (ELOOP, EACCES).
std::filesystem::path FinalName(const std::filesystem::path& path, std::error_code& error);

/// Makes an empty file in the temporary directory that only its owner can read, under a new name
/// that begins with `prefix`. The caller removes it.
std::optional<std::filesystem::path> CreateTempFile(std::string_view prefix);

/// A file made where nothing was, at the end of the chain of links that its path is, so that of two
/// callers that make one file at once only one makes it, and one that takes it back removes only
/// what it made. It is held open while this lives, so that its place on the disk goes to no other
/// file, and this can tell whether its name still leads to it.
class NewFile {
 public:
  /// Makes the file and writes `bytes` into it. Where something is there already, nothing is made
  /// and Error() is EEXIST; where the file cannot be made or written, none is left, and Error()
  /// says why.
  NewFile(const std::filesystem::path& path, std::string_view bytes);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();  ///< The file stays.

  /// Whether this made the file and holds it still: it has not removed it.
  bool Made() const { return descriptor_ >= 0; }
  int Error() const { return error_; }

  /// Removes the file that this made, unless its name leads elsewhere now: another has replaced or
  /// removed it. Returns whether it was removed.
  bool Remove();

 private:
  std::filesystem::path path_;  ///< Where the file was made.
  int descriptor_ = -1;
  int error_ = 0;
};

/// A file that is written beside its target and takes the target's place, and its permissions, on
/// Commit. Without a Commit the target stays as it was. A symbolic link is followed to the end of
/// its chain and stays a link: the file where it leads is written, or made where it is missing; a
/// link into a folder that is missing gets ENOENT.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::filesystem::path& target);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  /// False once anything has failed. It is false from the start when the folder cannot be written
  /// or the target exists and is not a writable regular file.
  bool Ok() const { return descriptor_ >= 0; }

  bool Write(std::string_view bytes);

  /// Once anything has failed, the system's error code for why: EISDIR for a folder, EPERM for a
  /// file that is neither a folder nor a regular file. 0 before.
  int Error() const { return error_; }

  /// For a writer that has to seek, and that answers for its own failures. It stays this object's.
  int Descriptor() const { return descriptor_; }

  /// Where the new file lies until it is committed.
  const std::filesystem::path& TemporaryPath() const { return temporary_; }

  [[nodiscard]] bool Commit();

 private:
  void Fail(int error);
  void Abandon();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  int error_ = 0;
};

}  // namespace kernel
