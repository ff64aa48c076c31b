// Structured storage: trees of named streams, kept in compound files.
//
// A member's name has 1 to 31 characters, none of them \ / : or !, and is compared without regard
// to ASCII case. A member is open in at most one place, with no more access than its parent has.
// Once its parent is released or it is destroyed, an open member answers STG_E_REVERTED.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kernel/types.h"
#include "ole/class_id.h"
#include "ole/unknown.h"

namespace ole {

using Bytes = std::string;

enum class Access : uint8_t { Read, Write, ReadWrite };
enum class Sharing : uint8_t { Exclusive, DenyNone, DenyRead, DenyWrite };

struct StorageMode {
  Access access = Access::ReadWrite;
  Sharing sharing = Sharing::Exclusive;  ///< Only a file can be shared.
  bool replace = false;     ///< Creating takes the place of whatever has the name already.
  bool transacted = false;  ///< The storage works on a private copy, which Commit publishes.
};

inline constexpr StorageMode kOpenToRead{.access = Access::Read};
inline constexpr StorageMode kOpenToWrite{};
inline constexpr StorageMode kCreateAnew{.replace = true};

/// A file that is created so stays as it was unless a commit succeeds.
inline constexpr StorageMode kReplaceOnCommit{.replace = true, .transacted = true};

/// For a glance at a file that somebody else may have open.
inline constexpr StorageMode kOpenShared{.access = Access::Read, .sharing = Sharing::DenyNone};

enum class ElementType : uint8_t { Storage, Stream };

struct STATSTG {
  std::string name;  ///< Given by an enumerator only.
  ElementType type = ElementType::Stream;
  uint64_t size = 0;
  CLSID classId;
};

enum class SeekOrigin : uint8_t { Start, Current, End };

class IStream : public Interface<IID::IStream> {
 public:
  /// Reading at the end is no failure: `done` is then less than the buffer's size.
  virtual HRESULT Read(std::span<char> buffer, uint32_t& done) = 0;

  /// Writes everything or nothing. A gap left by a seek beyond the end is filled with zeros.
  virtual HRESULT Write(std::string_view bytes) = 0;

  virtual HRESULT Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual HRESULT Stat(STATSTG& status) = 0;
};

/// Walks over the members that a storage had when the enumerator was made.
class IEnumSTATSTG : public Interface<IID::IEnumSTATSTG> {
 public:
  virtual std::optional<STATSTG> Next() = 0;
};

class IStorage : public Interface<IID::IStorage> {
 public:
  virtual HRESULT CreateStream(std::string_view name, StorageMode mode, Ref<IStream>& stream) = 0;
  virtual HRESULT OpenStream(std::string_view name, StorageMode mode, Ref<IStream>& stream) = 0;
  virtual HRESULT CreateStorage(std::string_view name, StorageMode mode, Ref<IStorage>& child) = 0;
  virtual HRESULT OpenStorage(std::string_view name, StorageMode mode, Ref<IStorage>& child) = 0;

  /// Copies the class and every member, open or not, over the target's members of the same names.
  /// A target inside this storage is refused.
  virtual HRESULT CopyTo(IStorage& target) = 0;

  /// Publishes a transacted storage's changes to its parent. A root then replaces its file as a
  /// whole, which a root that is not transacted also does when it is released.
  virtual HRESULT Commit() = 0;

  virtual HRESULT EnumElements(Ref<IEnumSTATSTG>& members) = 0;
  virtual HRESULT DestroyElement(std::string_view name) = 0;
  virtual HRESULT RenameElement(std::string_view oldName, std::string_view newName) = 0;
  virtual HRESULT SetClass(const CLSID& id) = 0;
  virtual HRESULT Stat(STATSTG& status) = 0;
};

/// The bytes of a compound file that lies in a block of global memory.
class ILockBytes : public Interface<IID::ILockBytes> {
 public:
  /// Valid until the next write.
  virtual std::string_view ReadAll() = 0;
  virtual HRESULT WriteAll(std::string_view bytes) = 0;

  /// Null while nothing was given or written.
  virtual HGLOBAL GetHGlobal() = 0;
};

/// `block` may be null; the first write then makes one.
Ref<ILockBytes> CreateILockBytesOnHGlobal(HGLOBAL block, bool deleteOnRelease);

/// The one spelling of a file's path, which stays good when the current directory changes. The file
/// need not exist. Empty for a path that cannot be followed.
std::string AbsolutePath(std::string_view path);

/// A file that exists keeps its contents until the new storage is first written. One that is
/// missing is made at once, empty; when a commit fails and none succeeds before the storage is
/// released, or the storage is discarded, that file is taken back, unless another has opened it or
/// put a file there meanwhile.
HRESULT StgCreateDocfile(std::string_view path, StorageMode mode, Ref<IStorage>& root);
HRESULT StgOpenStorage(std::string_view path, StorageMode mode, Ref<IStorage>& root);

/// S_OK or S_FALSE by the file's signature; STG_E_FILENOTFOUND when there is no such file.
HRESULT StgIsStorageFile(std::string_view path);

/// What the codes above cannot carry: why the file let the last call that reached one by its path
/// down. Those calls are the three above and the commit of a root storage that they opened,
/// which a root that is not transacted also makes when it is released.
struct FileFault {
  int error = 0;             ///< The system's error code, or 0 when the file itself is at fault.
  std::string_view problem;  ///< What is wrong with the file, where `error` is 0.
  bool inUse = false;        ///< Another opener's sharing mode keeps the call out.

  /// The system's text for `error`, or `problem`: "No space left on device", "not a compound file",
  /// "in use by another program" where another opener's sharing mode keeps the call out.
  std::string Text() const;
};

/// Nothing when that call succeeded, or failed for a reason that lies in no file, such as an access
/// that the storage mode does not allow.
std::optional<FileFault> LastFileFault();

HRESULT StgCreateDocfileOnILockBytes(ILockBytes& bytes, StorageMode mode, Ref<IStorage>& root);
HRESULT StgOpenStorageOnILockBytes(ILockBytes& bytes, StorageMode mode, Ref<IStorage>& root);
HRESULT StgIsStorageILockBytes(ILockBytes& bytes);

/// A storage or a stream without a name, which lives in memory until it is released.
Ref<IStorage> CreateTemporaryStorage();
Ref<IStream> CreateTemporaryStream();

/// Reads from the stream's position to its end.
HRESULT ReadToEnd(IStream& stream, Bytes& bytes);

/// Read or replace a whole member.
HRESULT ReadStream(IStorage& storage, std::string_view name, Bytes& bytes);
HRESULT WriteStream(IStorage& storage, std::string_view name, std::string_view bytes);

/// Destroys every member, and the class.
HRESULT ClearStorage(IStorage& storage);

/// Gives a storage up unwritten: a root that is not transacted then writes nothing when it is
/// released, as it otherwise would. It and its open members answer STG_E_REVERTED from then on.
void DiscardStorage(IStorage& storage);

/// The class of a storage; the null class when it cannot be asked.
CLSID ReadClass(IStorage& storage);

}  // namespace ole
