// Root storages in global memory.
#include <algorithm>

#include "kernel/global_memory.h"
#include "platform/os/ole/storage/compound_format.h"
#include "platform/os/ole/storage/element.h"

namespace ole {
namespace {

// Holds the block behind a root storage. With deleteOnRelease false, a block that WriteAll
// allocated outlives this object, and GetHGlobal gives the handle by which to reach it.
class GlobalLockBytes final : public Object<ILockBytes> {
 public:
  GlobalLockBytes(HGLOBAL block, bool deleteOnRelease)
      : block_(block), deleteOnRelease_(deleteOnRelease) {}
  ~GlobalLockBytes() override {
    if (deleteOnRelease_) kernel::GlobalFree(block_);
  }

  // The view points into the block, so it is good only until the next WriteAll.
  std::string_view ReadAll() override { return kernel::GlobalBytes(block_); }

  HRESULT WriteAll(std::string_view bytes) override {
    if (block_ == nullptr) block_ = kernel::GlobalAlloc(bytes.size());
    // Resizes to exactly the image's length, so that ReadAll finds no leftover tail of a longer,
    // older image.
    if (block_ == nullptr || !kernel::GlobalReAlloc(block_, bytes.size())) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    std::ranges::copy(bytes, static_cast<char*>(kernel::GlobalLock(block_)));
    return S_OK;
  }

  HGLOBAL GetHGlobal() override { return block_; }

 private:
  HGLOBAL block_;
  bool deleteOnRelease_;
};

class LockBytesBacking final : public Backing {
 public:
  explicit LockBytesBacking(ILockBytes& bytes) : bytes_(&bytes) {}

  HRESULT Store(const Node& root) override { return WriteCompoundImage(root, *bytes_); }

 private:
  Ref<ILockBytes> bytes_;
};

}  // namespace

Ref<ILockBytes> CreateILockBytesOnHGlobal(HGLOBAL block, bool deleteOnRelease) {
  return New<GlobalLockBytes>(block, deleteOnRelease);
}

// Nothing is written here: with `replace`, old contents stay in `bytes` until the first Commit,
// which isNew makes write even an empty storage.
HRESULT StgCreateDocfileOnILockBytes(ILockBytes& bytes, StorageMode mode, Ref<IStorage>& root) {
  if (!mode.replace && !bytes.ReadAll().empty()) return STG_E_FILEALREADYEXISTS;
  root = OpenRootNode(Node::Make(ElementType::Storage), mode,
                      std::make_unique<LockBytesBacking>(bytes), /*isNew=*/true);
  return S_OK;
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes& bytes, StorageMode mode, Ref<IStorage>& root) {
  const NodePtr tree = ParseCompoundImage(bytes.ReadAll());
  if (!tree) return STG_E_DOCFILECORRUPT;
  root = OpenRootNode(tree, mode, std::make_unique<LockBytesBacking>(bytes), /*isNew=*/false);
  return S_OK;
}

// Looks at the signature alone, so a damaged image can pass here and still get
// STG_E_DOCFILECORRUPT from StgOpenStorageOnILockBytes.
HRESULT StgIsStorageILockBytes(ILockBytes& bytes) {
  return bytes.ReadAll().starts_with(kCompoundSignature) ? S_OK : S_FALSE;
}

}  // namespace ole
