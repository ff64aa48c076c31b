// Root storages in files.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <vector>

#include "kernel/file.h"
#include "platform/os/ole/storage/compound_format.h"
#include "platform/os/ole/storage/element.h"
#include "platform/os/ole/storage/file_fault.h"
#include "platform/os/ole/storage/share_lock.h"

namespace ole {
namespace {

/// One opener of a file. Those in this process that share a file share its tree too, so that none
/// overwrites what another has written.
class OpenFile final : public Backing {
 public:
  /// `made` says that the file was made empty for this opener, which so may take it back.
  OpenFile(std::filesystem::path path, StorageMode mode, bool made = false)
      : path_(std::move(path)), lock_(mode), made_(made) {
    All().push_back(this);
  }
  ~OpenFile() override {
    TakeBackUnsaved();
    std::erase(All(), this);
  }

  HRESULT Claim() { return lock_.Claim(path_); }

  /// What is wrong with a claimed file that could not be read.
  std::string_view Problem() const {
    return lock_.Beginning(kCompoundSignature.size()) == kCompoundSignature ? kDamagedCompoundFile
                                                                            : kNotCompoundFile;
  }

  /// The tree that another opener has, or else the one that `make` gives.
  NodePtr Tree(const std::function<NodePtr()>& make) {
    const std::vector<OpenFile*> openers = Openers();
    const auto other = std::ranges::find_if(openers, [](OpenFile* file) { return !!file->tree_; });
    tree_ = other == openers.end() ? make() : (*other)->tree_;
    return tree_;
  }

  HRESULT Store(const Node& root) override {
    const HRESULT result = Replace(root);
    if (Succeeded(result)) stored_ = true;
    storeFailed_ = storeFailed_ || Failed(result);
    return result;
  }

  void Discard() override { discarded_ = true; }

 private:
  HRESULT Replace(const Node& root) {
    ForgetFileFault();
    kernel::ReplacementFile file(path_);
    if (!WriteCompoundFile(root, file)) return NoteWriteFailure(file.Error());

    // The new file is claimed before it gets the name, or another process could slip in.
    std::map<OpenFile*, ShareLock> claims;
    for (OpenFile* opener : Openers()) {
      ShareLock& claim = claims.emplace(opener, opener->lock_.mode()).first->second;
      if (const HRESULT failure = claim.Claim(file.TemporaryPath())) return failure;
    }
    if (!file.Commit()) return NoteWriteFailure(file.Error());
    for (auto& [opener, claim] : claims) opener->lock_.Swap(claim);
    return S_OK;
  }

  /// A save that failed leaves nothing where nothing was: the empty file made for this opener goes
  /// when no save of it succeeded, unless another has it open or has put a file of its own there.
  void TakeBackUnsaved() {
    if (!made_ || stored_ || !(storeFailed_ || discarded_)) return;
    if (lock_.Holds(path_) && !lock_.OpenElsewhere()) unlink(path_.c_str());
  }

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
  bool made_;
  bool stored_ = false;
  bool storeFailed_ = false;
  bool discarded_ = false;
};

/// AbsolutePath, and the reason why a path cannot be followed.
std::string Absolute(std::string_view path, std::error_code& error) {
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // A link is followed to where it leads even when nothing is there yet, so that a file made
  // through it is made there, under the one spelling that its other names have too.
  const std::filesystem::path final = kernel::FinalName(absolute, error);
  const std::filesystem::path canonical =
      error ? final : std::filesystem::weakly_canonical(final, error);
  return error == std::errc::permission_denied ? absolute : canonical;
}

/// The path of `name`, or the storage error of why it cannot be followed, with the reason noted.
HRESULT PathToOpen(std::string_view name, std::filesystem::path& path) {
  std::error_code error;
  path = Absolute(name, error);
  return path.empty() ? NoteOpenFailure(error.value(), STG_E_INVALIDNAME) : S_OK;
}

HRESULT CreateEmptyFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error)) {
    NoteFileError(std::filesystem::exists(path.parent_path(), error) ? ENOTDIR : ENOENT);
    return STG_E_PATHNOTFOUND;
  }
  kernel::ReplacementFile file(path);
  if (WriteCompoundFile(*Node::Make(ElementType::Storage), file) && file.Commit()) return S_OK;
  return NoteWriteFailure(file.Error());
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  std::error_code ignored;
  return Absolute(path, ignored);
}

HRESULT StgCreateDocfile(std::string_view name, StorageMode mode, Ref<IStorage>& root) {
  ForgetFileFault();
  if (!Writes(mode.access)) return STG_E_ACCESSDENIED;
  std::filesystem::path path;
  if (const HRESULT failure = PathToOpen(name, path)) return failure;
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (existed && !mode.replace) return STG_E_FILEALREADYEXISTS;
  if (!existed) {
    if (const HRESULT failure = CreateEmptyFile(path)) return failure;
  }

  auto file = std::make_unique<OpenFile>(path, mode, /*made=*/!existed);
  if (const HRESULT refusal = file->Claim()) return refusal;
  const NodePtr tree = file->Tree([] { return Node::Make(ElementType::Storage); });
  root = OpenRootNode(tree, mode, std::move(file), existed);
  if (existed) ClearStorage(*root);
  return S_OK;
}

HRESULT StgOpenStorage(std::string_view name, StorageMode mode, Ref<IStorage>& root) {
  ForgetFileFault();
  std::filesystem::path path;
  if (const HRESULT failure = PathToOpen(name, path)) return failure;
  auto file = std::make_unique<OpenFile>(path, mode);
  if (const HRESULT refusal = file->Claim()) return refusal;
  const NodePtr tree = file->Tree([&] { return ReadCompoundFile(path); });
  if (!tree) {
    NoteFileProblem(file->Problem());
    return STG_E_DOCFILECORRUPT;
  }
  root = OpenRootNode(tree, mode, std::move(file), /*isNew=*/false);
  return S_OK;
}

HRESULT StgIsStorageFile(std::string_view name) {
  ForgetFileFault();
  ShareLock file(kOpenShared);
  if (const HRESULT failure = file.Open(name)) return failure;
  if (file.Beginning(kCompoundSignature.size()) == kCompoundSignature) return S_OK;
  NoteFileProblem(kNotCompoundFile);
  return S_FALSE;
}

}  // namespace ole
