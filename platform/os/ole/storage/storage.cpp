/*
 * Carries out the storage operations on a tree of nodes, either directly or on a private draft.
 * Names become map keys through KeyOf, and members are found or added in Tree(), which is the
 * draft of a transacted storage and the storage's own node otherwise. Each change is noted, Commit
 * hands the tree to the backing if there is one, and a draft is then published into the own node.
 * A member's `holder` tells whether it is open, which decides if an operation is refused or the
 * opener is reverted.
 */
#include <deque>

#include "kernel/code_page.h"
#include "kernel/guarded.h"
#include "platform/os/ole/storage/element.h"

namespace ole {
namespace {

/// The key of a member with that name; nothing for a name that no member can have.
std::optional<std::string> KeyOf(std::string_view name) {
  constexpr size_t kMaxNameLength = 31;
  // The length is given because the last forbidden character is a NUL, at which a plain literal
  // would end.
  constexpr std::string_view kForbidden("\\/:!\0", 5);
  // The limit counts the bytes of the ANSI name, before the conversion to UTF-8 can lengthen it.
  if (name.empty() || name.size() > kMaxNameLength) return std::nullopt;
  if (name.find_first_of(kForbidden) != name.npos) return std::nullopt;
  return kernel::AnsiToUtf8(name);
}

// Lists the members as they were when it was made; later additions, removals and renames do not
// show, so a caller may change the storage while it enumerates.
class MemberEnumerator final : public Object<IEnumSTATSTG> {
 public:
  explicit MemberEnumerator(const Node& storage) {
    for (const auto& [key, node] : storage.members) {
      left_.push_back({kernel::Utf8ToAnsi(key), node->type, node->bytes ? node->bytes->size() : 0,
                       node->classId});
    }
  }

  std::optional<STATSTG> Next() override {
    if (left_.empty()) return std::nullopt;
    STATSTG next = std::move(left_.front());
    left_.pop_front();
    return next;
  }

 private:
  std::deque<STATSTG> left_;
};

// An open storage, root or nested. Without a draft its changes go straight into its own node; with
// one they stay private until Commit.
class Storage final : public Object<IStorage>, public OpenElement {
 public:
  Storage(const NodePtr& node, StorageMode mode, OpenElement* parent,
          std::unique_ptr<Backing> backing = nullptr, bool isNew = false)
      : OpenElement(node, mode.access, parent),
        draft_(mode.transacted ? node->Clone() : nullptr),
        backing_(std::move(backing)),
        changed_(isNew) {}

  HRESULT CreateStream(std::string_view name, StorageMode mode, Ref<IStream>& stream) override {
    NodePtr node;
    if (const HRESULT refusal = AddMember(name, ElementType::Stream, mode, node)) return refusal;
    stream = OpenStreamNode(node, mode.access, this);
    return S_OK;
  }

  HRESULT OpenStream(std::string_view name, StorageMode mode, Ref<IStream>& stream) override {
    NodePtr node;
    if (const HRESULT refusal = FindMember(name, ElementType::Stream, mode, node)) return refusal;
    stream = OpenStreamNode(node, mode.access, this);
    return S_OK;
  }

  HRESULT CreateStorage(std::string_view name, StorageMode mode, Ref<IStorage>& child) override {
    NodePtr node;
    if (const HRESULT refusal = AddMember(name, ElementType::Storage, mode, node)) return refusal;
    child = New<Storage>(node, mode, this);
    return S_OK;
  }

  HRESULT OpenStorage(std::string_view name, StorageMode mode, Ref<IStorage>& child) override {
    NodePtr node;
    if (const HRESULT refusal = FindMember(name, ElementType::Storage, mode, node)) return refusal;
    child = New<Storage>(node, mode, this);
    return S_OK;
  }

  // Merges into the destination: members of the same name are replaced, others stay, and the class
  // is taken over. It works only between storages of this class, as it needs the other's tree.
  HRESULT CopyTo(IStorage& destination) override {
    auto* target = dynamic_cast<Storage*>(&destination);
    if (target == nullptr) return STG_E_INVALIDPARAMETER;
    if (const HRESULT refusal = Check(Access::Read)) return refusal;
    if (const HRESULT refusal = target->Check(Access::Write)) return refusal;
    // A destination inside the source would have to receive a copy of itself.
    if (target->LiesIn(*this)) return STG_E_ACCESSDENIED;
    // All clashes are looked for before anything is copied, so a refusal over an open member
    // leaves the destination as it was.
    for (const auto& [key, member] : Tree().members) {
      const NodePtr old = target->Member(key);
      if (old && old->holder != nullptr) return STG_E_ACCESSDENIED;
    }
    // The clone gives the destination nodes of its own, while the stream bytes stay shared until
    // either side writes.
    const NodePtr copy = Tree().Clone();
    for (const auto& [key, member] : copy->members) target->Tree().members[key] = member;
    // Setting the class also notes the change for the members just put in.
    return target->SetClass(copy->classId);
  }

  // Stores first, publishes next and clears `changed_` last, so a failed Store leaves the draft
  // and the flag in place and Commit can be tried again.
  HRESULT Commit() override {
    if (IsReverted()) return STG_E_REVERTED;
    if (!changed_) return S_OK;
    if (backing_) {
      if (const HRESULT failure = backing_->Store(Tree())) return failure;
    }
    if (draft_) Publish();
    changed_ = false;
    return S_OK;
  }

  HRESULT EnumElements(Ref<IEnumSTATSTG>& members) override {
    if (IsReverted()) return STG_E_REVERTED;
    members = New<MemberEnumerator>(Tree());
    return S_OK;
  }

  HRESULT DestroyElement(std::string_view name) override {
    if (const HRESULT refusal = Check(Access::Write)) return refusal;
    const std::optional<std::string> key = KeyOf(name);
    if (!key) return STG_E_INVALIDNAME;
    const NodePtr node = Member(*key);
    if (!node) return STG_E_FILENOTFOUND;
    // An open member does not prevent its removal, as it does in RenameElement; its opener is
    // reverted instead.
    if (node->holder != nullptr) node->holder->Revert();
    Tree().members.erase(*key);
    NoteChange();
    return S_OK;
  }

  HRESULT RenameElement(std::string_view oldName, std::string_view newName) override {
    if (const HRESULT refusal = Check(Access::Write)) return refusal;
    const std::optional<std::string> oldKey = KeyOf(oldName);
    const std::optional<std::string> newKey = KeyOf(newName);
    if (!oldKey || !newKey) return STG_E_INVALIDNAME;
    const NodePtr node = Member(*oldKey);
    if (!node) return STG_E_FILENOTFOUND;
    const NodePtr namesake = Member(*newKey);
    // The node may be its own namesake, as keys ignore case: renaming "data" to "Data" finds the
    // same node and goes through.
    if (namesake && namesake != node) return STG_E_FILEALREADYEXISTS;
    if (node->holder != nullptr) return STG_E_ACCESSDENIED;
    // The key has to be erased first: emplace does nothing when an equal key is present, so a
    // change of case alone would be lost.
    Tree().members.erase(*oldKey);
    Tree().members.emplace(*newKey, node);
    NoteChange();
    return S_OK;
  }

  HRESULT SetClass(const CLSID& id) override {
    if (const HRESULT refusal = Check(Access::Write)) return refusal;
    Tree().classId = id;
    NoteChange();
    return S_OK;
  }

  HRESULT Stat(STATSTG& status) override {
    if (IsReverted()) return STG_E_REVERTED;
    status = {.type = ElementType::Storage, .classId = Tree().classId};
    return S_OK;
  }

  // Gives up the backing as well as the element. Commit refuses a reverted storage, so the last
  // release writes nothing.
  void Discard() {
    if (backing_) backing_->Discard();
    Revert();
  }

  HRESULT Clear() {
    // SetClass comes first because it makes the check for write access and notes the change; a
    // refusal thus leaves the members alone.
    if (const HRESULT refusal = SetClass(CLSID_NULL)) return refusal;
    DropMembers(Tree());
    return S_OK;
  }

 private:
  static void DropMembers(Node& storage) {
    for (const auto& [key, member] : storage.members) {
      // Openers are reverted while their nodes are still in the map, so that none goes on working
      // on a member that is gone.
      if (member->holder != nullptr) member->holder->Revert();
    }
    storage.members.clear();
  }

  // A storage without a draft is committed when let go. A transacted one that was not committed
  // loses its draft, and its own node stays as it was.
  void OnLastRelease() override {
    if (!draft_) kernel::Guarded([&] { Commit(); });
  }

  // With a draft the base class hears nothing yet; Publish tells it once the changes are in the
  // own node.
  void NoteChange() override {
    changed_ = true;
    if (!draft_) OpenElement::NoteChange();
  }

  /// What the operations work on.
  Node& Tree() const { return draft_ ? *draft_ : OwnNode(); }

  NodePtr Member(const std::string& key) const {
    const auto found = Tree().members.find(key);
    return found == Tree().members.end() ? nullptr : found->second;
  }

  // Publishes a clone, not the draft itself, so that edits after this Commit stay private until
  // the next one.
  void Publish() {
    const NodePtr copy = draft_->Clone();
    DropMembers(OwnNode());
    OwnNode().members = std::move(copy->members);
    OwnNode().classId = copy->classId;
    OpenElement::NoteChange();
  }

  // A member can be opened only with access that this storage has itself, and only exclusively;
  // other sharing modes give STG_E_INVALIDFLAG.
  HRESULT CheckMemberMode(StorageMode mode) const {
    if (const HRESULT refusal = Check(mode.access)) return refusal;
    return mode.sharing == Sharing::Exclusive ? S_OK : STG_E_INVALIDFLAG;
  }

  HRESULT FindMember(std::string_view name, ElementType type, StorageMode mode, NodePtr& node) {
    if (const HRESULT refusal = CheckMemberMode(mode)) return refusal;
    const std::optional<std::string> key = KeyOf(name);
    if (!key) return STG_E_INVALIDNAME;
    node = Member(*key);
    // A member of the other type is reported like a missing one: OpenStream on a storage's name
    // gives STG_E_FILENOTFOUND.
    if (!node || node->type != type) return STG_E_FILENOTFOUND;
    return node->holder == nullptr ? S_OK : STG_E_ACCESSDENIED;
  }

  HRESULT AddMember(std::string_view name, ElementType type, StorageMode mode, NodePtr& node) {
    if (const HRESULT refusal = CheckMemberMode(mode)) return refusal;
    // Needed beside the check of the mode, since adding a member changes this storage even if the
    // member is opened just for reading.
    if (const HRESULT refusal = Check(Access::Write)) return refusal;
    const std::optional<std::string> key = KeyOf(name);
    if (!key) return STG_E_INVALIDNAME;
    if (const NodePtr old = Member(*key)) {
      if (!mode.replace) return STG_E_FILEALREADYEXISTS;
      if (old->holder != nullptr) return STG_E_ACCESSDENIED;
    }
    node = Node::Make(type);
    // emplace would keep an old entry, so that goes first. The new spelling of the name then
    // counts too: replacing "DATA" by "Data" leaves "Data".
    Tree().members.erase(*key);
    Tree().members.emplace(*key, node);
    NoteChange();
    return S_OK;
  }

  NodePtr draft_;  ///< The private copy of a transacted storage.
  std::unique_ptr<Backing> backing_;
  bool changed_;
};

}  // namespace

// A root has no parent; its changes leave memory through the backing.
Ref<IStorage> OpenRootNode(NodePtr node, StorageMode mode, std::unique_ptr<Backing> backing,
                           bool isNew) {
  return New<Storage>(node, mode, nullptr, std::move(backing), isNew);
}

// Has no backing, so Commit succeeds without storing anything anywhere.
Ref<IStorage> CreateTemporaryStorage() {
  return New<Storage>(Node::Make(ElementType::Storage), kOpenToWrite, nullptr);
}

HRESULT ClearStorage(IStorage& storage) {
  auto* ours = dynamic_cast<Storage*>(&storage);
  return ours == nullptr ? STG_E_INVALIDPARAMETER : ours->Clear();
}

void DiscardStorage(IStorage& storage) {
  if (auto* ours = dynamic_cast<Storage*>(&storage)) ours->Discard();
}

// CLSID_NULL stands both for a storage without a class and for one whose Stat fails, such as a
// reverted one.
CLSID ReadClass(IStorage& storage) {
  STATSTG status;
  return Failed(storage.Stat(status)) ? CLSID_NULL : status.classId;
}

}  // namespace ole
