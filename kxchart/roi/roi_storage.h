#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kxchart/roi/shared_object.h"
#include "kxchart/roi/storage.h"
#include "kxrun/script_call.h"
#include "ole/storage.h"

namespace kxchart::roi {

/// The access that a host's code stands for.
std::optional<ole::Access> AccessOf(int16_t code);

/// The host's handle on a storage. It knows the substorages, streams and controls that are open in
/// it, so that closing and saving reach them all.
class KXROISTORAGE final : public SharedObject {
 public:
  static constexpr Facility kNullHandle = Facility::NullStorage;
  static constexpr auto kInstanceSelector = kxrun::InstanceSelector::Object;

  /// A child's place in its storage's list, which holds one reference on that storage.
  template <typename Child>
  class Link {
   public:
    explicit Link(Child& child) : child_(child) {}
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { MoveTo(nullptr); }

    KXROISTORAGE* get() const { return storage_.get(); }

    /// Null only leaves the old storage, which may end with that.
    void MoveTo(KXROISTORAGE* storage) {
      if (storage_) std::erase(storage_->ListOf(child_), &child_);
      if (storage != nullptr) storage->ListOf(child_).push_back(&child_);
      storage_ = storage;
    }

   private:
    Child& child_;
    ole::Ref<KXROISTORAGE> storage_;
  };

  explicit KXROISTORAGE(KXAPPLICATION& application);

  /// Null while the storage is closed.
  ole::IStorage* GetIStorage() const { return storage_.get(); }

  /// Empty while the storage is closed, and for a temporary one.
  std::string_view name() const { return name_; }

  Facility Open(StorageOpenParams& params);
  Facility Close();
  Facility Save() { return SaveTree(/*commit=*/true); }
  Facility SaveAs(const StorageSaveAsParams& params);

  Facility MemberExists(const char* name, int16_t* exists) const;
  Facility MemberDelete(const char* name);
  Facility MemberRename(const char* oldName, const char* newName);
  Facility MemberListBox(const MemberListParams& params) const;

  void Abandon() override { storage_ = nullptr; }

 private:
  /// The newest child is the last.
  template <typename Child>
  using List = std::pmr::vector<Child*>;

  List<KXROISTORAGE>& ListOf(const KXROISTORAGE&) { return substorages_; }
  List<KXROISTREAM>& ListOf(const KXROISTREAM&) { return streams_; }
  List<KXOLECONTROL>& ListOf(const KXOLECONTROL&) { return controls_; }

  void OnLastRelease() override { Close(); }

  Facility OpenNamed(StorageOpenParams& params);
  Facility SaveTree(bool commit);
  bool Contains(const KXROISTORAGE* other) const;
  void CloseStreams();

  ole::Ref<ole::IStorage> storage_;
  List<KXROISTORAGE> substorages_;
  List<KXROISTREAM> streams_;
  List<KXOLECONTROL> controls_;
  Link<KXROISTORAGE> parent_{*this};
  PoolString name_;
  bool writable_ = false;
  bool transacted_ = false;
};

}  // namespace kxchart::roi
