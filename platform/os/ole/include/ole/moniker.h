// Names of objects that lie in files, and the tables of the objects that are running.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ole/storage.h"

namespace ole {

/// An object that can load itself from a file of its own.
class IPersistFile : public Interface<IID::IPersistFile> {
 public:
  virtual HRESULT Load(std::string_view path) = 0;
  virtual HRESULT Save(std::string_view path) = 0;
};

/// An object that has named items.
class IOleItemContainer : public Interface<IID::IOleItemContainer> {
 public:
  virtual HRESULT GetObject(std::string_view item, Ref<IUnknown>& object) = 0;
};

/// A file, and the items that lead from the file's object to the one that is meant.
class Moniker {
 public:
  /// A relative path is shown as given, and keeps meaning the file that it means now.
  static Moniker OfFile(std::string_view path);

  /// Reads "file!item!item". The file is the longest beginning that exists or is running.
  static std::optional<Moniker> ParseDisplayName(std::string_view name);

  /// Nothing for bytes that Save did not write.
  static std::optional<Moniker> Load(std::string_view bytes);

  /// The composite of this name and one more item.
  Moniker WithItem(std::string_view delimiter, std::string_view item) const;

  std::string GetDisplayName() const;

  /// The beginning of the display name.
  const std::string& File() const { return file_; }

  /// Where the file is to be found now.
  std::string Location() const;

  Bytes Save() const;
  bool IsRunning() const;

  /// Takes the file's running object, or loads the file into a new object of its class, and asks
  /// for the items in turn.
  HRESULT BindToObject(Ref<IUnknown>& object) const;

 private:
  struct Item {
    std::string delimiter;
    std::string name;
  };

  std::string file_;
  std::string absolute_;
  std::vector<Item> items_;
};

/// The class of a compound file, or else the one that the registry gives its extension.
HRESULT GetClassFile(std::string_view path, CLSID& id);

/// Lists an object in a table for as long as the entry lives. The table holds no reference, so the
/// object should own the entry.
class RunningEntry {
 public:
  /// As the object of a file.
  RunningEntry(std::string_view path, IUnknown& object);

  /// As the active object of a class.
  RunningEntry(const CLSID& id, IUnknown& object);

  RunningEntry(const RunningEntry&) = delete;
  RunningEntry& operator=(const RunningEntry&) = delete;
  ~RunningEntry();
};

/// The earliest object that is listed so; null when there is none.
Ref<IUnknown> GetActiveObject(const CLSID& id);
Ref<IUnknown> GetRunningObject(std::string_view path);

}  // namespace ole
