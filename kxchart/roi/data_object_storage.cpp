// Making, loading and saving a data object's object.
#include "kernel/file.h"
#include "kxchart/roi/ole_control.h"

namespace kxchart::roi {
namespace {

using namespace ole;
using enum Facility;

Facility Outcome(HRESULT result, Facility failure) { return Failed(result) ? failure : Ok; }

Facility LinkToItem(std::string_view file, std::string_view item, IStorage& storage,
                    Ref<IOleObject>& object) {
  const HRESULT result = OleCreateLink(Moniker::OfFile(file).WithItem("!", item), storage, object);
  return Outcome(result, result == OLE_E_CANT_BINDTOSOURCE ? ItemNotFound : ObjectCreateFailed);
}

Facility ConvertOle1FileToOle2(std::string_view file) {
  const std::optional<std::string> ole1 = kernel::ReadFile(file);
  if (!ole1) return Ole1FileNotFound;
  const Ref<IStorage> converted = CreateTemporaryStorage();
  if (Failed(OleConvertOLESTREAMToIStorage(*ole1, *converted))) return Ole1ConversionFailed;
  Ref<IStorage> replacement;
  if (Failed(StgCreateDocfile(file, kReplaceOnCommit, replacement))) return Ole1TargetFailed;
  if (Failed(converted->CopyTo(*replacement))) return Ole1CopyFailed;
  return Outcome(replacement->Commit(), Ole1CopyFailed);
}

}  // namespace

Facility KXOLEDATAOBJECT::Create(Facility noMember, const Maker& make) {
  Ref<IStorage> storage = CreateTemporaryStorage();
  Ref<IOleObject> object;
  if (const Facility made = make(*storage, object); Failed(made)) return made;
  Take(std::move(object), storage);

  if (IStorage* parent = control_->GetOleStorage()) {
    if (Failed(parent->CreateStorage(control_->objectName(), kCreateAnew, storage_))) {
      return noMember;
    }
    if (Failed(storage->CopyTo(*storage_))) return noMember;
  }
  Connect(/*resize=*/true);
  return Ok;
}

Facility KXOLEDATAOBJECT::CreateFromClassName(std::string_view progId) {
  const std::optional<CLSID> id = CLSIDFromProgID(progId);
  if (!id) return BadInsertClass;
  return Create(MemberCreateFailed, [&](IStorage& storage, Ref<IOleObject>& object) {
    return Outcome(OleCreate(*id, storage, object), ObjectCreateFailed);
  });
}

Facility KXOLEDATAOBJECT::CreateFromDialog(const kxoledlg::InsertObjectBlock& block) {
  const Facility result =
      Create(MemberCreateFailed, [&](IStorage& storage, Ref<IOleObject>& object) {
        if (!block.fromFile) {
          return Outcome(OleCreate(block.classId, storage, object), ObjectCreateFailed);
        }
        const auto create = block.link ? OleCreateLinkToFile : OleCreateFromFile;
        return Outcome(create(block.fileName, storage, object), ObjectCreateFailed);
      });
  if (!Failed(result)) ShowAsIcon(block.icon);
  return result;
}

Facility KXOLEDATAOBJECT::CreateFromFile(std::string_view file, std::string_view item,
                                         ObjectKind kind) {
  return Create(MemberCreateFailed, [&](IStorage& storage, Ref<IOleObject>& object) {
    if (kind == ObjectKind::Embedded) {
      const HRESULT result = OleCreateFromFile(file, storage, object);
      return Outcome(result, result == STG_E_FILENOTFOUND ? FileNotFound : ObjectCreateFailed);
    }
    if (!item.empty()) return LinkToItem(file, item, storage, object);
    return Outcome(OleCreateLinkToFile(file, storage, object), FileNotFound);
  });
}

Facility KXOLEDATAOBJECT::CreateFromData(IDataObject& data, ObjectKind kind) {
  const auto create = kind == ObjectKind::Linked ? OleCreateLinkFromData : OleCreateFromData;
  return Create(DataMemberCreateFailed, [&](IStorage& storage, Ref<IOleObject>& object) {
    return Outcome(create(data, &clientSite_, storage, object), CreateFromDataFailed);
  });
}

Facility KXOLEDATAOBJECT::CreateFromPasteSpecial(const kxoledlg::PasteSpecialBlock& block) {
  const Facility result =
      CreateFromData(*block.source, block.link ? ObjectKind::Linked : ObjectKind::Embedded);
  if (!Failed(result)) ShowAsIcon(block.icon);
  return result;
}

Facility KXOLEDATAOBJECT::CreateFromBlob(std::string_view image) {
  const HGLOBAL block = kernel::GlobalCopy(image);
  if (block == nullptr) return BlobNotAllocated;
  const Ref<ILockBytes> bytes = CreateILockBytesOnHGlobal(block, /*deleteOnRelease=*/true);
  if (Failed(StgIsStorageILockBytes(*bytes))) return BlobTestFailed;
  Ref<IStorage> storage;
  if (Failed(StgOpenStorageOnILockBytes(*bytes, kOpenToWrite, storage))) return BlobOpenFailed;
  return Load(std::move(storage), BlobLoadFailed);
}

Facility KXOLEDATAOBJECT::Open(std::string_view file, bool convert) {
  if (StgIsStorageFile(file) != S_OK) {
    const Facility converted = convert ? ConvertOle1FileToOle2(file) : NotACompoundFile;
    if (Failed(converted)) return converted;
  }
  Ref<IStorage> storage;
  if (Failed(StgOpenStorage(file, kOpenToWrite, storage))) return FileOpenFailed;
  return Load(std::move(storage), FileLoadFailed);
}

Facility KXOLEDATAOBJECT::OpenFromStorage() {
  IStorage* parent = control_->GetOleStorage();
  if (parent == nullptr) return ControlStorageNotOpen;
  Ref<IStorage> member;
  if (Failed(parent->OpenStorage(control_->objectName(), kOpenToWrite, member))) {
    return MemberOpenFailed;
  }
  return Load(std::move(member), MemberLoadFailed);
}

Facility KXOLEDATAOBJECT::Load(Ref<IStorage> storage, Facility failure) {
  Ref<IOleObject> object;
  if (Failed(OleLoad(*storage, &clientSite_, object))) return failure;
  Take(std::move(object), std::move(storage));
  if (const Facility linked = SetupLink(); Failed(linked)) return linked;
  Connect(/*resize=*/false);
  return Ok;
}

void KXOLEDATAOBJECT::Take(Ref<IOleObject> object, Ref<IStorage> storage) {
  object_ = std::move(object);
  link_ = Query<IOleLink>(object_);
  storage_ = std::move(storage);
}

void KXOLEDATAOBJECT::Connect(bool resize) {
  view_ = Query<IViewObject>(object_);
  if (!view_) return;
  view_->SetAdvise(aspect_, &adviseSink_);
  if (!link_) {
    object_->Advise(adviseSink_, connection_);
    object_->SetClientSite(&clientSite_);
  }
  miscStatus_ = object_->GetMiscStatus(DVASPECT_CONTENT);
  UpdateExtentFromObject();
  if (resize) ResizeIfRecompose();
  UpdateIconAspect();
  Save(/*sameAsLoad=*/true);
}

Facility KXOLEDATAOBJECT::Reopen(IStorage& parent, std::string_view name) {
  return Outcome(parent.OpenStorage(name, kOpenToWrite, storage_), ReopenFailed);
}

Facility KXOLEDATAOBJECT::SaveObject(IOleObject& object, IStorage& storage, bool sameAsLoad) {
  const Ref<IPersistStorage> persist = Query<IPersistStorage>(&object);
  if (!persist) return SaveNotSupported;
  if (Failed(OleSave(*persist, storage, sameAsLoad))) return ObjectSaveFailed;
  persist->SaveCompleted();
  return Ok;
}

Facility KXOLEDATAOBJECT::Save(bool sameAsLoad) {
  const Ref<IStorage> storage = storage_;
  if (const Facility written = WriteTo(*storage, sameAsLoad); Failed(written)) return written;
  return Outcome(storage->Commit(), ObjectSaveFailed);
}

Facility KXOLEDATAOBJECT::SaveToHGlobal(kernel::UniqueGlobal& image) const {
  const Ref<ILockBytes> bytes = CreateILockBytesOnHGlobal(nullptr, /*deleteOnRelease=*/false);
  Ref<IStorage> storage;
  if (Failed(StgCreateDocfileOnILockBytes(*bytes, kReplaceOnCommit, storage))) {
    return ImageCreateFailed;
  }
  if (const Facility written = WriteTo(*storage, /*sameAsLoad=*/false); Failed(written)) {
    return written;
  }
  const HRESULT committed = storage->Commit();
  image.reset(bytes->GetHGlobal());
  return Outcome(committed, ObjectSaveFailed);
}

}  // namespace kxchart::roi
