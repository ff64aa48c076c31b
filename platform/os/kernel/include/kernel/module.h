// Modules: the program, and the shared libraries that kx_add_library makes.
//
// A module may define the export `int16_t LibMain(HINSTANCE)`, which is called when its use count
// leaves 0 and fails the load by answering 0. Its `int16_t WEP(int16_t)` is called when the count
// returns to 0. Neither is called for a library that is only linked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "kernel/types.h"

namespace kernel {

/// Loads a module by name and counts one use. "KXSQL040.dll", in any case and with or without the
/// extension, is ModuleFile("libkxsql040.so"). Returns null when there is no such module,
/// the name has anything but letters, digits, '_' and '-', or its LibMain refuses.
HINSTANCE LoadLibrary(std::string_view name);

/// Ends one use. Null is ignored.
void FreeLibrary(HINSTANCE module);

/// The module of that name if it is in use or linked, else null. Counts no use.
HINSTANCE GetModuleHandle(std::string_view name);

/// Whether the module of that name is mapped into the process, linked or loaded, even if it is no
/// longer in use. Asks without opening it.
bool IsModuleMapped(std::string_view name);

/// How many times the process has mapped a module so far; as long as it stays the same, so does
/// the answer of IsModuleMapped. Cheap to ask.
uint64_t ModuleMappings();

/// The number of LoadLibrary calls that have not been freed.
int GetModuleUsage(HINSTANCE module);

/// An entry of the module's export list, by case-blind name or by ordinal; null if it has none.
void* GetProcAddress(HINSTANCE module, std::string_view name);
void* GetProcAddress(HINSTANCE module, uint16_t ordinal);

std::filesystem::path GetModuleFileName(HINSTANCE module);

/// The directory that holds the layer's libraries.
const std::filesystem::path& ModuleDirectory();

/// The path of a file that the layer loads by name, a module or its data: in the folder "zorvan"
/// of ModuleDirectory() when it is there (where an installed layer keeps what nothing links), else
/// in ModuleDirectory() itself (as the build tree has it). `fileName` is a plain file name.
std::filesystem::path ModuleFile(std::string_view fileName);

/// The module whose code or data lies at `address`.
HINSTANCE ModuleAt(const void* address);

/// The module that makes this call.
__attribute__((visibility("hidden"))) inline HINSTANCE ThisModule() {
  static const HINSTANCE module = ModuleAt(&module);
  return module;
}

/// One use of a module, held for a scope.
class Library {
 public:
  Library() = default;
  explicit Library(std::string_view name) : module_(LoadLibrary(name)) {}
  Library(Library&& other) noexcept : module_(other.Release()) {}
  Library& operator=(Library&& other) noexcept {
    FreeLibrary(std::exchange(module_, other.Release()));
    return *this;
  }
  ~Library() { FreeLibrary(module_); }

  explicit operator bool() const { return module_ != nullptr; }
  HINSTANCE Handle() const { return module_; }

  /// Hands the use over to the caller.
  HINSTANCE Release() { return std::exchange(module_, nullptr); }

  /// An export by name or ordinal, as a `Function*`; null if it or the module is missing.
  template <typename Function, typename Key>
  Function* Find(Key key) const {
    return reinterpret_cast<Function*>(GetProcAddress(module_, key));
  }

 private:
  HINSTANCE module_ = nullptr;
};

}  // namespace kernel
