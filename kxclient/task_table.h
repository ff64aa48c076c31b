#pragma once

#include <array>
#include <cstdint>

#include "dblib/client.h"
#include "kernel/types.h"

namespace kxclient {

/// Counts the connections of each task, and keeps DB-Library running for those that have any.
class ClientTaskTable {
 public:
  static constexpr int16_t kFull = -1;

  void Clear() { slots_ = {}; }

  /// The results are those of DBLIB_DBINIT and DBLIB_DECRCONNECTS.
  int16_t AddConnection(dblib::MessageHandler messageHandler, dblib::ErrorHandler errorHandler);
  int16_t RemoveConnection();

 private:
  static constexpr HTASK kFree = 0;

  struct TaskSlot {
    HTASK task = kFree;
    uint32_t connections = 0;
  };

  /// The current task's slot, else the first free one, else kFull.
  int16_t FindTaskSlot() const;

  std::array<TaskSlot, 255> slots_;
};

}  // namespace kxclient
