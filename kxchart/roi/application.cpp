/*
 * Gives each task its own record, storage manager and pool, found again through a fixed table. A
 * task's first Init builds the manager, the pool and the record, and starts OLE; later ones only
 * raise the record's count. Term undoes one Init, and at zero clears the table entry, then deletes
 * the record and ends the manager. A failed Init leaves its entry free, because the task handle is
 * written last.
 */
#include "kxchart/roi/application.h"

#include <algorithm>
#include <array>

#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "kernel/task.h"
#include "ole/runtime.h"

namespace kxchart::roi {
namespace {

struct TaskEntry {
  HTASK task = 0;  ///< 0 marks a free entry.
  KXAPPLICATION* record = nullptr;
};

constexpr size_t kMaxTasks = 50;
using TaskTable = std::array<TaskEntry, kMaxTasks>;

TaskTable taskTable;

// Searching for 0 finds a free entry, which is how Init gets its place.
TaskEntry* EntryOf(HTASK task) {
  const auto entry = std::ranges::find(taskTable, task, &TaskEntry::task);
  return entry == taskTable.end() ? nullptr : &*entry;
}

Facility StartOle() {
  constexpr uint32_t kOldestMajorVersion = 2;
  if (ole::CoBuildVersion() >> 16 < kOldestMajorVersion) return Facility::OleTooOld;
  const ole::HRESULT started = ole::OleInitialize();
  // S_FALSE means that OLE was already initialised here. It still counts as an initialisation and
  // must be balanced, although the task is then refused.
  if (started == ole::S_FALSE) ole::OleUninitialize();
  return started == ole::S_OK ? Facility::Ok : Facility::OleInitFailed;
}

}  // namespace

OLEAPPLICATIONDATA::OLEAPPLICATIONDATA(const Pool& pool)
    : PoolObject(pool), status_(StartOle()), clipboard_(pool) {}

OLEAPPLICATIONDATA::~OLEAPPLICATIONDATA() {
  if (status_ != Facility::Ok) return;
  // Flushing comes first: it makes OLE render the data and let go of clipboard_, which is about to
  // be destroyed.
  ole::OleFlushClipboard();
  ole::OleUninitialize();
}

KXAPPLICATION* KXAPPLICATION::Current() {
  const TaskEntry* entry = EntryOf(kernel::GetCurrentTask());
  return entry == nullptr ? nullptr : entry->record;
}

Facility KXAPPLICATION::Init() {
  if (KXAPPLICATION* record = Current()) {
    ++record->uses_;
    return Facility::Ok;
  }
  TaskEntry* entry = EntryOf(0);
  if (entry == nullptr) return Facility::TooManyTasks;

  const StorageManager manager = kxcore::BeginStorageManager();
  if (manager == nullptr) return Facility::NoStorageManager;
  // Ending the manager drops the pool with it, so this one undo covers every later failure.
  kernel::ScopeExit undo([&] { kxcore::EndStorageManager(manager); });
  const Pool pool{manager, kxcore::NewPool(manager)};
  if (pool.id == 0) return Facility::NoPool;
  if (const Facility result = SetUp(pool, entry->record); Failed(result)) return result;

  undo.Dismiss();
  entry->task = kernel::GetCurrentTask();
  return Facility::Ok;
}

Facility KXAPPLICATION::SetUp(const Pool& pool, KXAPPLICATION*& record) {
  PoolPtr<KXAPPLICATION> made;
  kernel::Guarded([&] { made = MakeInPool<KXAPPLICATION>(pool); });
  if (!made) return Facility::NoTaskRecord;
  kernel::Guarded([&] { made->ole_ = made->Make<OLEAPPLICATIONDATA>(); });
  if (!made->ole_) return Facility::NoApplicationData;
  if (Failed(made->ole_->status())) return made->ole_->status();
  record = made.release();
  return Facility::Ok;
}

int32_t KXAPPLICATION::Term() {
  KXAPPLICATION* record = Current();
  if (record == nullptr) return 0;
  if (--record->uses_ > 0) return record->uses_;

  *EntryOf(kernel::GetCurrentTask()) = {};
  // Read out beforehand, since the record is gone by the time the manager is ended.
  const StorageManager manager = record->pool().manager;
  kxcore::Delete(record);
  kxcore::EndStorageManager(manager);
  return 0;
}

KXAPPLICATION::~KXAPPLICATION() {
  // One object's going can make another notify, so no host may be listening by then.
  for (TaskObject* object : objects_) object->Silence();
  for (TaskObject* object : objects_) object->Abandon();
}

}  // namespace kxchart::roi
