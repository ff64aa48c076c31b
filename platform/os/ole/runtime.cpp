/*
 * Counts the OLE initializations of each task and creates objects from servers that are loaded as
 * shared libraries. The cleanup of a task runs when its last use ends.
 */
#include "ole/runtime.h"

#include <dlfcn.h>

#include <map>

#include "kernel/ascii.h"
#include "kernel/module.h"
#include "kernel/task.h"
#include "ole/data_transfer.h"
#include "platform/os/ole/class_keys.h"
#include "platform/os/ole/task_cleanup.h"

namespace ole {
namespace {

std::map<HTASK, int>& UsesByTask() {
  static auto& uses = *new std::map<HTASK, int>;
  return uses;
}

}  // namespace

HRESULT OleInitialize() { return ++UsesByTask()[kernel::GetCurrentTask()] == 1 ? S_OK : S_FALSE; }

void OleUninitialize() {
  const auto task = UsesByTask().find(kernel::GetCurrentTask());
  // Without a matching OleInitialize nothing happens; a count of 2 drops to 1 and keeps the task's
  // clipboard data and drop targets.
  if (task == UsesByTask().end() || --task->second > 0) return;
  UsesByTask().erase(task);
  OleFlushClipboard();
  RevokeDropTargetsOf(kernel::GetCurrentTask());
}

HRESULT CoCreateInstance(const CLSID& id, Ref<IUnknown>& object) {
  const std::optional<std::string> command = ClassValue(id, kLocalServerKey);
  if (!command) return REGDB_E_CLASSNOTREG;
  std::string_view words = kernel::Trim(*command);
  // Only the first word of the command names the module; arguments after it are ignored.
  const std::filesystem::path file = kernel::ModuleFile(kernel::TakeUntil(words, ' '));

  // RTLD_NODELETE keeps the library mapped after dlclose, so `create` and the code of its objects
  // remain callable.
  void* server = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (server == nullptr) return CO_E_APPNOTFOUND;
  auto* create = reinterpret_cast<ServerEntry*>(dlsym(server, kServerEntryName));
  dlclose(server);
  if (create == nullptr) return CO_E_APPNOTFOUND;
  object = Ref<IUnknown>::Adopt(create(&id));
  return object ? S_OK : REGDB_E_CLASSNOTREG;
}

}  // namespace ole
