// The file that a copy writes into, held open beside the database's own connection to it, so that
// a copy that made the file, or found it empty, can tell whether it may take it back.
#pragma once

#include <chrono>
#include <string>

namespace destination_file {

/// How long a copy waits for another program's lock of the file: as long as the database waits
/// for a lock of its own.
inline constexpr std::chrono::milliseconds kLockWait{2000};

/// DEST.db, open from before the database is connected until after it is disconnected. Every copy
/// holds its file under a lock that copies share, so that one that made the file, or found it
/// empty, takes it back only while no other copy has it open.
///
/// It must outlive the database's connection to the file: closing a file drops the locks that the
/// process holds on it, the database's among them.
class DestinationFile {
 public:
  /// Opens `path`, or makes it where there is nothing, and takes the shared lock. A symbolic link
  /// to a file that is not there makes the file where the link points, and stays a link. Throws
  /// std::system_error with the system's reason, such as ENOENT for a folder that is missing, or
  /// EWOULDBLOCK when another program has held the file locked for itself all through kLockWait.
  explicit DestinationFile(std::string path);
  DestinationFile(const DestinationFile&) = delete;
  DestinationFile& operator=(const DestinationFile&) = delete;
  ~DestinationFile();

  /// Whether this copy made the file: nothing was there before it created it.
  bool Made() const { return made_; }

  /// Whether the file was there but empty, and open for writing, when this copy took its lock.
  bool FoundEmpty() const { return foundEmpty_; }

  /// Whether the file's name still leads to the file that was opened: nobody has removed or
  /// replaced it since.
  bool StillNamed() const;

  /// Whether the file is empty: not even the header of a database is in it.
  bool Empty() const;

  /// Takes the lock for this copy alone, without waiting, and tells whether it has it and no other
  /// program holds a lock of the database on the file. When it says no, it has called Share; when
  /// it says yes, the copy takes the file back or calls Share.
  bool TakeAlone();

  /// Goes back from the lock of this copy alone to the shared one. Changing a lock lets it go for
  /// an instant, and another program that takes it for itself then, and holds it longer than
  /// kLockWait, leaves the copy without one. Returns whether the copy holds the shared lock.
  bool Share();

  /// Takes back what this copy did to the file, once the database is disconnected from it and the
  /// lock is this copy's alone: removes a file that it made, and empties one that it found empty.
  /// Nothing is done when the name leads elsewhere, when a journal beside the file may still be
  /// needed to undo another program's writes, or when another program has the file open, as far
  /// as the system tells (below). Returns whether the file was taken back.
  ///
  /// On a local file system, and for a file that the copy's user owns, the system tells of every
  /// program that has the file open. Elsewhere only the locks tell: those of other copies, and of
  /// a program of the database that is reading or writing the file.
  bool TakeBack();

 private:
  /// Opens the file anew for writing, in place of the descriptor that only reads it.
  bool ReopenForWriting();

  std::string path_;      ///< As the user named it.
  std::string madePath_;  ///< Where the file is: at the end of the links that `path_` is.
  int descriptor_ = -1;
  bool made_ = false;
  bool foundEmpty_ = false;
};

}  // namespace destination_file
