// Open streams and storages.
#pragma once

#include <memory>
#include <set>

#include "platform/os/ole/storage/node.h"

namespace ole {

constexpr bool Reads(Access access) { return access != Access::Write; }
constexpr bool Writes(Access access) { return access != Access::Read; }

/// Where a root storage is kept.
class Backing {
 public:
  virtual ~Backing() = default;

  /// Replaces the kept bytes by those of the tree, all at once.
  virtual HRESULT Store(const Node& root) = 0;

  /// The storage is given up, and stores nothing more.
  virtual void Discard() {}
};

/// A node's one user. It holds no reference to its parent, and is cut off when the parent goes.
class OpenElement {
 public:
  OpenElement(const OpenElement&) = delete;
  OpenElement& operator=(const OpenElement&) = delete;

  /// Cuts this element off from its node, and with it every member that is open below.
  void Revert();

 protected:
  /// `parent` is null for a root, whose node others may share.
  OpenElement(NodePtr node, Access access, OpenElement* parent);
  virtual ~OpenElement() { Revert(); }

  /// Why the element cannot serve that access, or S_OK.
  HRESULT Check(Access wanted) const;

  bool IsReverted() const { return !node_; }
  bool LiesIn(const OpenElement& ancestor) const;
  Node& OwnNode() const { return *node_; }

  /// Passes the news of a change on, up to the storage that has to publish it.
  virtual void NoteChange();

 private:
  NodePtr node_;
  Access access_;
  OpenElement* parent_;
  std::set<OpenElement*> openMembers_;
};

Ref<IStream> OpenStreamNode(NodePtr node, Access access, OpenElement* parent);

/// `backing` is null for a temporary storage. A root that `isNew` differs from what is kept.
Ref<IStorage> OpenRootNode(NodePtr node, StorageMode mode, std::unique_ptr<Backing> backing,
                           bool isNew);

}  // namespace ole
