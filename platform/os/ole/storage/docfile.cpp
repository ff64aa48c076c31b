// Root storages in files.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/os/ole/storage/compound_format.h"
#include "platform/os/ole/storage/element.h"
#include "platform/os/ole/storage/share_lock.h"

namespace ole {
namespace {

/// One opener of a file. Those in this process that share a file share its tree too, so that none
/// overwrites what another has written.
class OpenFile final : public Backing {
 public:
  OpenFile(std::filesystem::path path, StorageMode mode) : path_(std::move(path)), lock_(mode) {
    All().push_back(this);
  }
  ~OpenFile() override { std::erase(All(), this); }

  HRESULT Claim() { return lock_.Claim(path_); }

  /// The tree that another opener has, or else the one that `make` gives.
  NodePtr Tree(const std::function<NodePtr()>& make) {
    const std::vector<OpenFile*> openers = Openers();
    const auto other = std::ranges::find_if(openers, [](OpenFile* file) { return !!file->tree_; });
    tree_ = other == openers.end() ? make() : (*other)->tree_;
    return tree_;
  }

  HRESULT Store(const Node& root) override {
    kernel::ReplacementFile file(path_);
    if (!WriteCompoundFile(root, file)) return STG_E_WRITEFAULT;

    // The new file is claimed before it gets the name, or another process could slip in.
    std::map<OpenFile*, ShareLock> claims;
    for (OpenFile* opener : Openers()) {
      ShareLock& claim = claims.emplace(opener, opener->lock_.mode()).first->second;
      if (const HRESULT failure = claim.Claim(file.TemporaryPath())) return failure;
    }
    if (!file.Commit()) return STG_E_WRITEFAULT;
    for (auto& [opener, claim] : claims) opener->lock_.Swap(claim);
    return S_OK;
  }

 private:
  static std::vector<OpenFile*>& All() {
    static auto& all = *new std::vector<OpenFile*>;
    return all;
  }

  std::vector<OpenFile*> Openers() const {
    std::vector<OpenFile*> openers;
    std::ranges::copy_if(All(), std::back_inserter(openers), [&](const OpenFile* file) {
      return file == this || (file->path_ == path_ && file->lock_.Holds(path_));
    });
    return openers;
  }

  std::filesystem::path path_;
  ShareLock lock_;
  NodePtr tree_;
};

HRESULT CreateEmptyFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error)) return STG_E_PATHNOTFOUND;
  kernel::ReplacementFile file(path);
  const bool made = WriteCompoundFile(*Node::Make(ElementType::Storage), file) && file.Commit();
  return made ? S_OK : STG_E_ACCESSDENIED;
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error == std::errc::permission_denied ? absolute : canonical;
}

HRESULT StgCreateDocfile(std::string_view name, StorageMode mode, Ref<IStorage>& root) {
  if (!Writes(mode.access)) return STG_E_ACCESSDENIED;
  const std::filesystem::path path = AbsolutePath(name);
  if (path.empty()) return STG_E_INVALIDNAME;
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (existed && !mode.replace) return STG_E_FILEALREADYEXISTS;
  if (!existed) {
    if (const HRESULT failure = CreateEmptyFile(path)) return failure;
  }

  auto file = std::make_unique<OpenFile>(path, mode);
  if (const HRESULT refusal = file->Claim()) return refusal;
  const NodePtr tree = file->Tree([] { return Node::Make(ElementType::Storage); });
  root = OpenRootNode(tree, mode, std::move(file), existed);
  if (existed) ClearStorage(*root);
  return S_OK;
}

HRESULT StgOpenStorage(std::string_view name, StorageMode mode, Ref<IStorage>& root) {
  const std::filesystem::path path = AbsolutePath(name);
  if (path.empty()) return STG_E_INVALIDNAME;
  auto file = std::make_unique<OpenFile>(path, mode);
  if (const HRESULT refusal = file->Claim()) return refusal;
  const NodePtr tree = file->Tree([&] { return ReadCompoundFile(path); });
  if (!tree) return STG_E_DOCFILECORRUPT;
  root = OpenRootNode(tree, mode, std::move(file), /*isNew=*/false);
  return S_OK;
}

HRESULT StgIsStorageFile(std::string_view name) {
  ShareLock file(kOpenShared);
  if (const HRESULT failure = file.Open(name)) return failure;
  return file.Beginning(kCompoundSignature.size()) == kCompoundSignature ? S_OK : S_FALSE;
}

}  // namespace ole
