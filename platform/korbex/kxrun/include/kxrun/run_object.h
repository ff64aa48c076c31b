#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kxcore/types.h"
#include "kxrun/class_record.h"
#include "kxrun/routines.h"
#include "kxrun/types.h"

namespace kxrun {

/// One object of an application: its name, its source and what has been compiled from it.
struct ClassEntry {
  std::string name;
  std::optional<std::string> source = {};
  std::unique_ptr<ClassRecord> record = {};  ///< Null until it is first needed.

  /// Set by the host. Names that lead into the entry are refused until it is compiled again,
  /// which starts from an empty record.
  bool outOfDate = false;
};

enum class ObjectMode : uint8_t { Idle = 0, Compiling = 3 };

/// The object model: the class entries of one application, and the system types.
class RunObject {
 public:
  static constexpr EntryIndex kSystemEntry = 0;
  /// Takes what is compiled for no entry. The other entries do not see into it.
  static constexpr EntryIndex kScratchEntry = 1;

  /// The debug record and the storage manager stay the caller's.
  RunObject(DebugRecord* debug, StorageManager storage);
  RunObject(const RunObject&) = delete;
  RunObject& operator=(const RunObject&) = delete;

  DebugRecord* debug() const { return debug_; }
  StorageManager storage() const { return storage_; }
  Limits& limits() { return limits_; }

  // Class entries

  /// Adds an empty entry; `kNoEntry` when there are too many. `name` is folded to lower case.
  EntryIndex AddEntry(std::string_view name, std::optional<std::string> source = {});
  /// Adds an entry that defines one global class of its own name, derived from a system class.
  /// The record is null when there are too many entries.
  TypeRef AddClass(std::string_view name, Type ancestor = Type::None);

  /// Null for an index that names no entry.
  ClassEntry* Entry(EntryIndex index);
  const std::deque<ClassEntry>& entries() const { return entries_; }

  /// The record of an entry, made on first use; null for an index that names no entry.
  ClassRecord* Record(EntryIndex index);
  ClassRecord& SystemRecord() { return *Record(kSystemEntry); }

  /// The record that a compile into that entry extends: a new one when the entry was out of date,
  /// and a throw-away one for `kNoEntry`. Null for any other index that names no entry.
  /// Entries that have only their declarations first get the classes that their prototypes await.
  ClassRecord* BeginCompile(EntryIndex index);
  /// Closes a routine that the compile has left open.
  void EndCompile();
  /// Returns the former mode.
  ObjectMode SetMode(ObjectMode mode);
  ObjectMode mode() const { return mode_; }

  /// An empty record for an entry, not yet attached; null for an index that names no entry.
  std::unique_ptr<ClassRecord> NewRecord(EntryIndex index);
  /// Makes `record` that of its entry and hands back the one that it replaces. Attaching that one
  /// again undoes a compile.
  std::unique_ptr<ClassRecord> Attach(std::unique_ptr<ClassRecord> record);

  // The open routine

  /// Opens an empty body. It belongs to no class, and lasts until the next one is opened, unless
  /// one of the next two operations places it.
  Routine& OpenRoutine(std::string_view name);
  /// Makes the open routine the body of `function` in `holder`, in place of an earlier body.
  /// Returns the function's index; nothing when the table is full.
  std::optional<MemberIndex> PlaceAsFunction(TypeDefinition& holder, Function function);
  /// Makes the open routine the script of the event of its name, in place of an earlier one.
  /// Returns its index in `holder.eventScripts`; nothing when the table is full.
  std::optional<MemberIndex> PlaceAsEventScript(TypeDefinition& holder);
  /// Ends the scope of the open routine's variables. Says nothing about its code being valid.
  void CloseRoutine();
  /// Null when none is open.
  Routine* openRoutine() const { return openRoutine_; }

 private:
  DebugRecord* debug_;
  StorageManager storage_;
  Limits limits_;
  ObjectMode mode_ = ObjectMode::Idle;
  std::deque<ClassEntry> entries_;
  std::unique_ptr<Routine> unplacedRoutine_;
  Routine* openRoutine_ = nullptr;
};

}  // namespace kxrun
