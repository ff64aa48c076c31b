// What each task has of its own.
#pragma once

#include <memory_resource>
#include <unordered_set>

#include "kxchart/graph/pool_object.h"
#include "kxchart/roi/clipboard_data.h"
#include "kxchart/roi/facility.h"

namespace kxchart::roi {

class TaskObject;

/// The task's use of the OLE layer, and its data on the clipboard.
class OLEAPPLICATIONDATA : public PoolObject {
 public:
  explicit OLEAPPLICATIONDATA(const Pool& pool);
  ~OLEAPPLICATIONDATA() override;

  Facility status() const { return status_; }
  KXOLECLIPBOARDDATAOBJECT& clipboard() { return clipboard_; }

 private:
  Facility status_;
  KXOLECLIPBOARDDATAOBJECT clipboard_;
};

class KXAPPLICATION : public PoolObject {
 public:
  /// The current task's record, or null.
  static KXAPPLICATION* Current();

  /// Sets the current task up, or counts one more use. A failure leaves nothing behind.
  static Facility Init();

  /// Counts one use less, and answers how many are left. The last drops the task's pool.
  static int32_t Term();

  explicit KXAPPLICATION(const Pool& pool) : PoolObject(pool), objects_(memory()) {}
  ~KXAPPLICATION() override;

  KXOLECLIPBOARDDATAOBJECT& clipboard() { return ole_->clipboard(); }

 private:
  friend TaskObject;

  static Facility SetUp(const Pool& pool, KXAPPLICATION*& record);

  int32_t uses_ = 1;
  PoolPtr<OLEAPPLICATIONDATA> ole_;
  std::pmr::unordered_set<TaskObject*> objects_;
};

/// An object of which the host has a handle. One that is left when its task ends is freed with the
/// pool, without its destructor, and so is asked beforehand to let go of all that lies outside.
class TaskObject : public PoolObject {
 public:
  ~TaskObject() override { application_.objects_.erase(this); }

  KXAPPLICATION& application() const { return application_; }

  /// Ends all calls to the host.
  virtual void Silence() {}

  /// Releases what the object holds of the OLE layer, and ends no other task object.
  virtual void Abandon() = 0;

 protected:
  explicit TaskObject(KXAPPLICATION& application)
      : PoolObject(application.pool()), application_(application) {
    application_.objects_.insert(this);
  }

 private:
  KXAPPLICATION& application_;
};

}  // namespace kxchart::roi
