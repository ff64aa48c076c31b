#include "kxclient/process_list.h"

#include <algorithm>

#include "kernel/guarded.h"

namespace kxclient {

bool ProcessList::Add(const DbiContext& connection) {
  return kernel::Guarded(false, [&] {
    nodes_.push_front({&connection});
    return true;
  });
}

void ProcessList::Remove(const DbiContext& connection) {
  auto found = std::ranges::find(nodes_, &connection, &ProcessNode::connection);
  if (found == nodes_.end()) {
    found = std::ranges::find(nodes_, connection.driverHandle, [](const ProcessNode& node) {
      return node.connection->driverHandle;
    });
  }
  if (found != nodes_.end()) nodes_.erase(found);
}

}  // namespace kxclient
