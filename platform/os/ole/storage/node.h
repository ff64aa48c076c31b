// The tree that a storage is while it is open.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kernel/ascii.h"
#include "ole/storage.h"

namespace ole {

class OpenElement;
struct Node;

using NodePtr = std::shared_ptr<Node>;

struct Node {
  static NodePtr Make(ElementType type);

  /// A copy of the whole tree in which nothing is open. It shares the bytes of the streams.
  NodePtr Clone() const;

  /// The bytes of a stream, no longer shared and with room for `size`.
  Bytes& WritableBytes(size_t size);

  ElementType type = ElementType::Storage;
  CLSID classId;

  /// By their names in UTF-8, so that a name from another program survives whatever it holds.
  std::map<std::string, NodePtr, kernel::LessIgnoringCase> members;

  /// A stream's contents, copied before a write while they are shared.
  std::shared_ptr<Bytes> bytes;

  /// Who has this member open.
  OpenElement* holder = nullptr;
};

}  // namespace ole
