#pragma once

#include "kxchart/roi/application.h"

namespace kxchart::roi {

/// A task object that others hold besides the host, through ole::Ref. The host's reference comes
/// with its creation.
class SharedObject : public TaskObject {
 public:
  void AddRef() { ++references_; }

  /// Answers how many references are left; the object goes with the last.
  int32_t Release() {
    if (--references_ > 0 || ending_) return references_;
    ending_ = true;
    OnLastRelease();
    kxcore::Delete(this);
    return 0;
  }

 protected:
  using TaskObject::TaskObject;

  /// May take and give up references without ending the object a second time.
  virtual void OnLastRelease() {}

 private:
  int32_t references_ = 1;
  bool ending_ = false;
};

}  // namespace kxchart::roi
