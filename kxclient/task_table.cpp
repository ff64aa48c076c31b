#include "kxclient/task_table.h"

#include <algorithm>

#include "kernel/task.h"

namespace kxclient {

int16_t ClientTaskTable::AddConnection(dblib::MessageHandler messageHandler,
                                       dblib::ErrorHandler errorHandler) {
  const int16_t index = FindTaskSlot();
  if (index == kFull) return kFull;
  TaskSlot& slot = slots_[index];
  if (slot.task == kFree) {
    dblib::Start();
    slot.task = kernel::GetCurrentTask();
    dblib::SetMessageHandler(messageHandler);
    dblib::SetErrorHandler(errorHandler);
  }
  ++slot.connections;
  return 1;
}

int16_t ClientTaskTable::RemoveConnection() {
  const int16_t index = FindTaskSlot();
  if (index == kFull) return kFull;
  TaskSlot& slot = slots_[index];
  if (slot.task == kFree || --slot.connections > 0) return index;
  slot.task = kFree;
  return dblib::End();
}

int16_t ClientTaskTable::FindTaskSlot() const {
  auto found = std::ranges::find(slots_, kernel::GetCurrentTask(), &TaskSlot::task);
  if (found == slots_.end()) found = std::ranges::find(slots_, kFree, &TaskSlot::task);
  return found == slots_.end() ? kFull : static_cast<int16_t>(found - slots_.begin());
}

}  // namespace kxclient
