#include "kxrun/system_types.h"

#include <filesystem>

#include "kernel/module.h"
#include "kxlibmgr/library.h"
#include "platform/korbex/kxrun/record_codec.h"

namespace kxrun {
namespace {

using kxlibmgr::Library;

bool LoadFrom(RunObject& run, const std::filesystem::path& path) {
  const std::optional<Library> library = Library::Open(path);
  const std::string* group = library ? library->Find(kSystemGroup) : nullptr;
  std::unique_ptr<ClassRecord> record = run.NewRecord(RunObject::kSystemEntry);
  if (!group || !DecodeRecord(*group, *record)) return false;
  run.Attach(std::move(record));
  return true;
}

}  // namespace

bool LoadSystemTypes(RunObject& run) {
  return run.SystemRecord().HasTypes() || LoadFrom(run, kSystemLibrary) ||
         LoadFrom(run, kernel::ModuleFile(kSystemLibrary));
}

ClassRecord& ResetSystemTypes(RunObject& run) {
  run.Attach(run.NewRecord(RunObject::kSystemEntry));
  return run.SystemRecord();
}

bool StoreSystemTypes(RunObject& run) {
  Library library = Library::Open(kSystemLibrary).value_or(Library::Create(kSystemLibrary));
  library.Put(kSystemGroup, EncodeRecord(run.SystemRecord()));
  return library.Close();
}

}  // namespace kxrun
