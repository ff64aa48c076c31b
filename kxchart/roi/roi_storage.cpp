#include "kxchart/roi/roi_storage.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kxchart/roi/lookup.h"
#include "kxchart/roi/ole_control.h"
#include "kxchart/roi/roi_stream.h"
#include "user/controls.h"

namespace kxchart::roi {
namespace {

using enum Facility;
using ole::Access;
using ole::Sharing;

std::optional<Sharing> SharingOf(int16_t code) {
  return Lookup<int, std::optional<Sharing>>(code,
                                             {{kRoiExclusive, Sharing::Exclusive},
                                              {kRoiDefault, Sharing::Exclusive},
                                              {kRoiDenyNone, Sharing::DenyNone},
                                              {kRoiDenyRead, Sharing::DenyRead},
                                              {kRoiDenyWrite, Sharing::DenyWrite}},
                                             std::nullopt);
}

Facility MemberResult(ole::HRESULT result) {
  return Lookup(result,
                {{ole::S_OK, Ok},
                 {ole::STG_E_FILENOTFOUND, MemberNotFound},
                 {ole::STG_E_TOOMANYOPENFILES, OutOfResources},
                 {ole::STG_E_INSUFFICIENTMEMORY, OutOfResources},
                 {ole::STG_E_ACCESSDENIED, MemberAccessDenied},
                 {ole::STG_E_INVALIDPOINTER, BadMemberParameter},
                 {ole::STG_E_INVALIDPARAMETER, BadMemberParameter},
                 {ole::STG_E_INVALIDNAME, BadMemberParameter},
                 {ole::STG_E_FILEALREADYEXISTS, DuplicateMember},
                 {ole::STG_E_REVERTED, StorageReverted}},
                UnknownStorageError);
}

/// Makes the storage into which another is to be copied.
Facility CreateCopyTarget(KXROISTORAGE* parent, std::string_view name,
                          ole::Ref<ole::IStorage>& copy) {
  if (parent != nullptr && parent->GetIStorage() == nullptr) return SaveAsTargetNotOpen;
  const ole::HRESULT result =
      parent != nullptr ? parent->GetIStorage()->CreateStorage(name, ole::kCreateAnew, copy)
                        : ole::StgCreateDocfile(name, ole::kCreateAnew, copy);
  return Lookup(result,
                {{ole::S_OK, Ok},
                 {ole::STG_E_TOOMANYOPENFILES, SaveAsTooManyFiles},
                 {ole::STG_E_ACCESSDENIED, SaveAsAccessDenied},
                 {ole::STG_E_INSUFFICIENTMEMORY, SaveAsNoMemory},
                 {ole::STG_E_FILEALREADYEXISTS, SaveAsExists},
                 {ole::STG_E_INVALIDNAME, SaveAsBadName}},
                StorageCreateFailed);
}

void KeepFirstFailure(Facility& first, Facility result) {
  if (!Failed(first)) first = result;
}

/// Works on every child, the newest first, and answers the first failure. The host may be called on
/// the way, and may take children out of the list.
template <typename Child, typename Work>
Facility ForEach(const std::pmr::vector<Child*>& list, Work work) {
  Facility first = Ok;
  for (Child* child : std::vector(list.rbegin(), list.rend())) {
    if (std::ranges::count(list, child) > 0) KeepFirstFailure(first, work(*child));
  }
  return first;
}

}  // namespace

std::optional<Access> AccessOf(int16_t code) {
  return Lookup<int, std::optional<Access>>(code,
                                            {{kRoiReadWrite, Access::ReadWrite},
                                             {kRoiDefault, Access::ReadWrite},
                                             {kRoiReadOnly, Access::Read},
                                             {kRoiWriteOnly, Access::Write}},
                                            std::nullopt);
}

KXROISTORAGE::KXROISTORAGE(KXAPPLICATION& application)
    : SharedObject(application),
      substorages_(memory()),
      streams_(memory()),
      controls_(memory()),
      name_(memory()) {}

Facility KXROISTORAGE::Open(StorageOpenParams& params) {
  if (storage_) Close();
  if (params.kind == kRoiNamedStorage) return OpenNamed(params);
  if (params.kind != kRoiTemporaryStorage) return UnknownStorageKind;
  storage_ = ole::CreateTemporaryStorage();
  return Ok;
}

Facility KXROISTORAGE::OpenNamed(StorageOpenParams& params) {
  const std::optional<Access> access = AccessOf(params.access);
  const std::optional<Sharing> sharing = SharingOf(params.sharing);
  if (!access) return BadStorageAccess;
  if (!sharing) return BadStorageSharing;
  const bool writes = *access != Access::Read;
  const std::string_view name = kernel::FieldText(params.name);

  ole::IStorage* parent = params.parent != nullptr ? params.parent->GetIStorage() : nullptr;
  if (params.parent != nullptr && parent == nullptr) return ParentNotOpen;
  if (parent == nullptr) {
    const ole::HRESULT isStorage = ole::StgIsStorageFile(name);
    if (isStorage == ole::STG_E_FILENOTFOUND && writes) {
      params.create = 1;
    } else if (isStorage != ole::S_OK) {
      return NotAStorage;
    }
  }

  const ole::StorageMode mode{*access, *sharing, params.create != 0, params.transacted != 0};
  ole::HRESULT opened = ole::S_OK;
  if (parent != nullptr) {
    opened = mode.replace ? parent->CreateStorage(name, mode, storage_)
                          : parent->OpenStorage(name, mode, storage_);
  } else {
    opened = mode.replace ? ole::StgCreateDocfile(name, mode, storage_)
                          : ole::StgOpenStorage(name, mode, storage_);
  }
  if (Failed(opened)) return StorageOpenFailed;

  parent_.MoveTo(params.parent);
  name_ = name;
  writable_ = writes;
  transacted_ = mode.transacted;
  return Ok;
}

Facility KXROISTORAGE::Close() {
  const ole::Ref keptAlive(this);  // its children may be all that holds it
  storage_ = nullptr;
  while (!controls_.empty()) controls_.back()->Clear();
  CloseStreams();
  while (!substorages_.empty()) substorages_.back()->Close();
  parent_.MoveTo(nullptr);
  name_.clear();
  writable_ = false;
  return Ok;
}

void KXROISTORAGE::CloseStreams() {
  while (!streams_.empty()) streams_.back()->Close();
}

Facility KXROISTORAGE::SaveTree(bool commit) {
  const ole::Ref keptAlive(this);
  const ole::Ref<ole::IStorage> storage = storage_;
  if (!storage) return StorageNotOpen;

  Facility result = ForEach(controls_, [](KXOLECONTROL& control) { return control.Save(); });
  // A child that is not transacted has nothing to commit, even when SaveAs has left it behind.
  const auto saveChild = [](KXROISTORAGE& child) { return child.SaveTree(child.transacted_); };
  KeepFirstFailure(result, ForEach(substorages_, saveChild));
  CloseStreams();
  // What was written to a file reaches it only by a commit, also after a SaveAs of a storage that
  // was not writable.
  const bool needsCommit = commit && (writable_ || parent_.get() == nullptr);
  if (needsCommit && Failed(storage->Commit())) KeepFirstFailure(result, StorageCommitFailed);
  return result;
}

bool KXROISTORAGE::Contains(const KXROISTORAGE* other) const {
  while (other != nullptr && other != this) other = other->parent_.get();
  return other == this;
}

Facility KXROISTORAGE::SaveAs(const StorageSaveAsParams& params) {
  const ole::Ref keptAlive(this);
  const ole::Ref<ole::IStorage> original = storage_;
  if (!original) return StorageNotOpen;
  const std::string_view name = kernel::FieldText(params.name);
  if (name.empty()) return SaveAsBadName;
  if (Contains(params.target)) return SaveAsCopyFailed;

  // Making the target empties what has its name, so a source that cannot be read must fail first.
  const ole::Ref<ole::IStorage> contents = ole::CreateTemporaryStorage();
  if (Failed(original->CopyTo(*contents))) return SaveAsCopyFailed;

  ole::Ref<ole::IStorage> copy;
  if (const Facility made = CreateCopyTarget(params.target, name, copy); Failed(made)) return made;
  // The copy is not transacted, and would try its file once more as it is released: a copy that
  // failed is discarded, so that what has the new name stays as it was.
  if (Failed(contents->CopyTo(*copy))) {
    ole::DiscardStorage(*copy);
    return SaveAsCopyFailed;
  }
  Facility result = ForEach(controls_, [&](KXOLECONTROL& control) {
    const Facility moved = control.Reopen(*copy);
    return Failed(moved) ? moved : control.Save(/*sameAsLoad=*/false);
  });
  if (Failed(copy->Commit())) {
    ForEach(controls_, [&](KXOLECONTROL& control) { return control.Reopen(*original); });
    ole::DiscardStorage(*copy);
    KeepFirstFailure(result, SaveAsCommitFailed);
    return result;
  }

  name_ = name;
  storage_ = copy;
  transacted_ = false;
  parent_.MoveTo(params.target);
  return result;
}

Facility KXROISTORAGE::MemberExists(const char* name, int16_t* exists) const {
  if (!storage_) return StorageNotOpen;
  if (name == nullptr) return NullMemberName;
  if (exists == nullptr) return NullExistsFlag;
  ole::Ref<ole::IEnumSTATSTG> members;
  if (Failed(storage_->EnumElements(members))) return FindMemberFailed;
  std::optional<ole::STATSTG> member = members->Next();
  while (member && !kernel::EqualsIgnoringCase(member->name, name)) member = members->Next();
  *exists = member.has_value();
  return Ok;
}

Facility KXROISTORAGE::MemberDelete(const char* name) {
  return storage_ ? MemberResult(storage_->DestroyElement(kernel::View(name))) : StorageNotOpen;
}

Facility KXROISTORAGE::MemberRename(const char* oldName, const char* newName) {
  if (!storage_) return StorageNotOpen;
  return MemberResult(storage_->RenameElement(kernel::View(oldName), kernel::View(newName)));
}

Facility KXROISTORAGE::MemberListBox(const MemberListParams& params) const {
  if (!storage_) return StorageNotOpen;
  ole::Ref<ole::IEnumSTATSTG> members;
  if (Failed(storage_->EnumElements(members))) return ListMembersFailed;
  const ole::ElementType wanted =
      params.kind == kRoiListStorages ? ole::ElementType::Storage : ole::ElementType::Stream;
  user::ClearItems(params.window);
  while (const std::optional<ole::STATSTG> member = members->Next()) {
    const bool listed = params.kind == kRoiListAll || member->type == wanted;
    if (listed && !member->name.empty()) user::AddItem(params.window, member->name);
  }
  return Ok;
}

}  // namespace kxchart::roi
