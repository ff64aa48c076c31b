// Putting objects into a control, and keeping them.
#include "kxchart/roi/ole_control.h"

#include "kernel/ascii.h"
#include "kernel/scope.h"
#include "kxoledlg/dialogs.h"
#include "user/icon.h"
#include "user/paint.h"

namespace kxchart::roi {
namespace {

using enum Facility;
using ole::AbsolutePath;

bool IsTaskSetUp() { return KXAPPLICATION::Current() != nullptr; }

}  // namespace

KXOLECONTROL::KXOLECONTROL(KXAPPLICATION& application, const ControlCreateParams& params)
    : KXROICONTROL(application, params),
      objectName_(memory()),
      documentFileName_(memory()),
      ownFile_(memory()) {}

KXOLECONTROL::~KXOLECONTROL() {
  Silence();
  Abandon();
}

void KXOLECONTROL::Abandon() {
  DropObject();
  RevokeDropTarget();
}

ole::IStorage* KXOLECONTROL::GetOleStorage() const {
  return storage_.get() != nullptr ? storage_.get()->GetIStorage() : nullptr;
}

std::string_view KXOLECONTROL::DocFileName() const {
  if (!object_) return {};
  return storage_.get() != nullptr ? storage_.get()->name() : documentFileName_;
}

void KXOLECONTROL::DropObject() {
  if (const ole::Ref<KXOLEDATAOBJECT> object = std::exchange(object_, nullptr)) object->TearDown();
  if (dispatcher() != nullptr) dispatcher()->ReleaseObject();
  inMember_ = false;
  ownFile_.clear();
}

void KXOLECONTROL::Close() {
  storage_.MoveTo(nullptr);
  DropObject();
  Repaint();
}

Facility KXOLECONTROL::Clear() {
  Close();
  documentFileName_.clear();
  return static_cast<Facility>(host().Tell(kNotifyClosed));
}

Facility KXOLECONTROL::PutIn(HostNames names, const Filler& fill) {
  const auto made = ole::Ref<KXOLEDATAOBJECT>::Adopt(Make<KXOLEDATAOBJECT>(*this).release());
  kernel::ScopeExit undo([&] { made->TearDown(); });
  if (const Facility result = fill(*made); Failed(result)) return result;
  undo.Dismiss();

  // The host may have put an object in while it was being asked.
  if (const ole::Ref<KXOLEDATAOBJECT> other = std::exchange(object_, made)) other->TearDown();
  if (names == HostNames::Set) made->SetHostNames(applicationName(), containerObjectName());
  Repaint();
  host().Tell(kNotifyObjectInserted);
  return Ok;
}

Facility KXOLECONTROL::Replace(HostNames names, const Filler& fill) {
  Clear();
  return PutIn(names, fill);
}

Facility KXOLECONTROL::ReplaceIn(KXROISTORAGE* storage, std::string_view name, const Filler& fill) {
  const ole::Ref keptAlive(storage);  // the control may be all that holds it
  Clear();
  objectName_ = name;
  storage_.MoveTo(storage);
  inMember_ = GetOleStorage() != nullptr;
  const user::WaitCursor hourglass;
  const Facility result = PutIn(HostNames::Set, fill);
  if (Failed(result)) Clear();
  return result;
}

Facility KXOLECONTROL::Open(const ControlOpenParams& params) {
  if (!IsTaskSetUp()) return TaskNotSetUp;
  const std::string_view name = kernel::FieldText(params.name);
  if (params.storage != nullptr) {
    return ReplaceIn(params.storage, name, &KXOLEDATAOBJECT::OpenFromStorage);
  }
  return Replace(HostNames::Set, [&](KXOLEDATAOBJECT& made) {
    const Facility result = made.Open(name, /*convert=*/params.fileKind != 0);
    if (!Failed(result)) {
      documentFileName_ = name;
      ownFile_ = AbsolutePath(name);
    }
    return result;
  });
}

Facility KXOLECONTROL::Insert(const ControlInsertParams& params) {
  if (!IsTaskSetUp()) return TaskNotSetUp;
  const std::string_view file = kernel::FieldText(params.fileName);
  const std::string_view name = kernel::FieldText(params.objectName);
  if (!file.empty()) {
    return ReplaceIn(params.storage, name, [&](KXOLEDATAOBJECT& made) {
      return made.CreateFromFile(file, kernel::FieldText(params.itemName),
                                 params.link != 0 ? ObjectKind::Linked : ObjectKind::Embedded);
    });
  }

  kxoledlg::InsertObjectBlock block{.owner = params.owner,
                                    .fromFile = !AllowsEmbedding(),
                                    .link = !AllowsEmbedding(),
                                    .canLink = AllowsLinks(),
                                    .asIcon = ShowsIcon(),
                                    .canShowIcon = ShowsIcon()};
  const kxoledlg::Answer answer = kxoledlg::InsertObjectDialog(block);
  user::UpdateWindow(params.owner);
  if (answer == kxoledlg::Answer::Cancel) return DialogCancelled;
  if (answer != kxoledlg::Answer::Ok) return InsertDialogFailed;
  return ReplaceIn(params.storage, name,
                   [&](KXOLEDATAOBJECT& made) { return made.CreateFromDialog(block); });
}

Facility KXOLECONTROL::InsertClass(const ControlInsertClassParams& params) {
  if (!IsTaskSetUp()) return TaskNotSetUp;
  return ReplaceIn(params.storage, kernel::FieldText(params.objectName),
                   [&](KXOLEDATAOBJECT& made) {
                     return made.CreateFromClassName(kernel::FieldText(params.progId));
                   });
}

Facility KXOLECONTROL::SetObjectData(const RunBlob* blob) {
  if (blob == nullptr || blob->size == 0) {
    Clear();
    return Ok;
  }
  return Replace(HostNames::Leave, [&](KXOLEDATAOBJECT& made) {
    return made.CreateFromBlob(kxrun::BlobBytes(*blob));
  });
}

Facility KXOLECONTROL::Save(bool sameAsLoad) {
  return object_ ? object()->Save(sameAsLoad) : NoObject;
}

Facility KXOLECONTROL::Reopen(ole::IStorage& parent) {
  return object_ ? object()->Reopen(parent, objectName_) : NoObject;
}

bool KXOLECONTROL::IsKeptAt(const KXROISTORAGE* storage, std::string_view name) const {
  if (storage != storage_.get()) return false;
  if (storage != nullptr) return inMember_ && kernel::EqualsIgnoringCase(name, objectName_);
  return !ownFile_.empty() && AbsolutePath(name) == std::string_view(ownFile_);
}

Facility KXOLECONTROL::SaveAs(const ControlSaveAsParams& params) {
  const ole::Ref<KXOLEDATAOBJECT> saved = object_;
  if (!saved) return NothingToSaveAs;
  const std::string_view name = kernel::FieldText(params.name);
  if (IsKeptAt(params.storage, name)) return Save();

  const ole::Ref<ole::IStorage> oldPlace = saved->storage();
  const Facility result = params.storage != nullptr ? SaveToStorage(*saved, *params.storage, name)
                                                    : SaveToFile(*saved, name);
  if (object_.get() != saved.get()) return result;
  if (Failed(result)) {
    saved->SetStorage(oldPlace);
    return result;
  }
  objectName_ = name;
  inMember_ = params.storage != nullptr;
  ownFile_ = params.storage != nullptr ? std::string() : AbsolutePath(name);
  storage_.MoveTo(params.storage);
  return Ok;
}

Facility KXOLECONTROL::SaveToStorage(KXOLEDATAOBJECT& object, KXROISTORAGE& target,
                                     std::string_view name) {
  ole::IStorage* parent = target.GetIStorage();
  if (parent == nullptr) return TargetStorageNotOpen;
  // Making the member empties what has its name, so a source that cannot be read must fail first.
  const ole::Ref<ole::IStorage> contents = ole::CreateTemporaryStorage();
  if (Failed(object.storage()->CopyTo(*contents))) return CopyToMemberFailed;
  ole::Ref<ole::IStorage> member;
  if (Failed(parent->CreateStorage(name, ole::kCreateAnew, member))) return TargetMemberFailed;
  if (Failed(contents->CopyTo(*member))) return CopyToMemberFailed;
  object.SetStorage(member);
  return object.Save(/*sameAsLoad=*/false);
}

Facility KXOLECONTROL::SaveToFile(KXOLEDATAOBJECT& object, std::string_view name) {
  ole::Ref<ole::IStorage> file;
  if (Failed(ole::StgCreateDocfile(name, ole::kReplaceOnCommit, file))) return TargetFileFailed;
  // A file given up takes back the empty one that was made for it, where there was none.
  kernel::ScopeExit discard([&] { ole::DiscardStorage(*file); });
  if (Failed(object.storage()->CopyTo(*file))) return CopyToFileFailed;
  object.SetStorage(file);
  if (const Facility written = object.WriteTo(*file, /*sameAsLoad=*/false); Failed(written)) {
    return written;
  }
  if (Succeeded(file->Commit())) {
    discard.Dismiss();
    return Ok;
  }
  Clear();
  return TargetFileCommitFailed;
}

Facility KXOLECONTROL::UpdateDispatcher() {
  return object_ ? object()->UpdateDispatcher(dispatcher()) : NoObject;
}

}  // namespace kxchart::roi
