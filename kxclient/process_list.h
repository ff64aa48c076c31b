#pragma once

#include <list>

#include "kxdata/context.h"

namespace kxclient {

struct ProcessNode {
  const DbiContext* connection;
};

/// The connection records that drivers have registered, newest first.
class ProcessList {
 public:
  /// False when memory is short.
  bool Add(const DbiContext& connection);

  /// Cursor clones share their parent's driver handle, so the record itself is looked for first.
  void Remove(const DbiContext& connection);

  const std::list<ProcessNode>& Nodes() const { return nodes_; }

 private:
  std::list<ProcessNode> nodes_;
};

}  // namespace kxclient
