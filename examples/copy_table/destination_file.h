// The file that a copy writes into, held open beside the database's own connection to it, so that
// a copy that made the file can tell whether it may remove it again.
#pragma once

#include <string>

namespace destination_file {

/// DEST.db, open from before the database is connected until after it is disconnected. Every copy
/// holds its file under a lock that copies share, so that one that made the file removes it only
/// while no other copy has it open.
///
/// It must outlive the database's connection to the file: closing a file drops the locks that the
/// process holds on it, the database's among them.
class DestinationFile {
 public:
  /// Opens `path`, or makes it where there is nothing, and takes the shared lock. A symbolic link
  /// to a file that is not there makes the file where the link points, and stays a link. Throws
  /// std::system_error with the system's reason, such as ENOENT for a folder that is missing.
  explicit DestinationFile(std::string path);
  DestinationFile(const DestinationFile&) = delete;
  DestinationFile& operator=(const DestinationFile&) = delete;
  ~DestinationFile();

  /// Whether this copy made the file: nothing was there before it created it.
  bool Made() const { return made_; }

  /// Whether the file's name still leads to the file that was opened: nobody has removed or
  /// replaced it since.
  bool StillNamed() const;

  /// Whether the file is empty: not even the header of a database is in it.
  bool Empty() const;

  /// Takes the lock for this copy alone, without waiting, and tells whether it has it and no other
  /// program holds a lock of the database on the file. Only a copy that made the file needs this.
  bool TakeAlone();

  /// Removes the file that this copy made, once the database is disconnected from it and the lock
  /// is this copy's alone. It stays when its name leads elsewhere, or when a journal beside it may
  /// still be needed to undo another program's writes. Returns whether it was removed.
  bool Remove();

 private:
  std::string path_;      ///< As the user named it.
  std::string madePath_;  ///< Where the file was made: at the end of the links that `path_` is.
  int descriptor_ = -1;
  bool made_ = false;
};

}  // namespace destination_file
