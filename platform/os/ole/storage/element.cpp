/*
 * Ties open elements into a tree in which parents know their open members. Reverting an element
 * first reverts those below it; its node_ is null from then on, which Check reports as
 * STG_E_REVERTED.
 */
#include "platform/os/ole/storage/element.h"

namespace ole {

OpenElement::OpenElement(NodePtr node, Access access, OpenElement* parent)
    : node_(std::move(node)), access_(access), parent_(parent) {
  if (parent_ == nullptr) return;
  parent_->openMembers_.insert(this);
  node_->holder = this;
}

void OpenElement::Revert() {
  while (!openMembers_.empty()) (*openMembers_.begin())->Revert();
  if (parent_ != nullptr) {
    std::exchange(parent_, nullptr)->openMembers_.erase(this);
    // A root leaves the holder alone, since it never set it.
    node_->holder = nullptr;
  }
  node_ = nullptr;
}

HRESULT OpenElement::Check(Access wanted) const {
  if (IsReverted()) return STG_E_REVERTED;
  return access_ == Access::ReadWrite || access_ == wanted ? S_OK : STG_E_ACCESSDENIED;
}

bool OpenElement::LiesIn(const OpenElement& ancestor) const {
  const OpenElement* element = this;
  while (element != nullptr && element != &ancestor) element = element->parent_;
  return element != nullptr;
}

void OpenElement::NoteChange() {
  if (parent_ != nullptr) parent_->NoteChange();
}

}  // namespace ole
