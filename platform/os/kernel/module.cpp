#include "kernel/module.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <optional>
#include <string>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "platform/os/kernel/module_record.h"

namespace kernel {
namespace {

/// The symbol of the module's lines of "ordinal name symbol", which the build makes from its
/// export list: "kx_export_table_" and the file's stem between "lib" and ".so", any character
/// other than a letter, digit or '_' written as '_'. Each module's table has its own name, so that
/// no data symbol is defined by two libraries.
std::string ExportTableSymbol(KxModule& module) {
  constexpr std::string_view kPrefix = "lib";
  const std::string file = FileOf(module).filename().string();
  std::string_view rest = file;
  std::string_view stem = TakeUntil(rest, '.');
  if (stem.starts_with(kPrefix)) stem.remove_prefix(kPrefix.size());
  std::string symbol = "kx_export_table_";
  for (const char c : stem) symbol += IsAlnum(c) ? c : '_';
  return symbol;
}

// A freed module stays mapped: a window class or a callback may still point into it.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

/// The current folder when the kernel was loaded. A library found through a relative search path
/// has a name relative to it, which a later change of folder must not redirect.
const std::filesystem::path& StartDirectory() {
  static const auto& directory = *new std::filesystem::path([] {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
  }());
  return directory;
}
[[maybe_unused]] const std::filesystem::path& kStartDirectory = StartDirectory();

KxModule& RecordOf(const link_map& mapping) {
  // Never destroyed, because static objects of other libraries free modules at exit.
  static auto& records = *new std::map<const link_map*, KxModule>;
  KxModule& module = records[&mapping];
  module.mapping = &mapping;
  return module;
}

std::optional<std::filesystem::path> FileNamed(std::string_view name) {
  constexpr std::string_view kExtension = ".dll";
  if (EndsWithIgnoringCase(name, kExtension)) name.remove_suffix(kExtension.size());
  const auto isNameCharacter = [](char c) { return IsAlnum(c) || c == '_' || c == '-'; };
  if (name.empty() || !std::ranges::all_of(name, isNameCharacter)) return std::nullopt;
  return ModuleFile("lib" + ToLower(name) + ".so");
}

KxModule* Open(const std::filesystem::path& file, int extraFlags) {
  void* library = dlopen(file.c_str(), kOpenFlags | extraFlags);
  link_map* mapping = nullptr;
  if (!library || dlinfo(library, RTLD_DI_LINKMAP, &mapping) != 0) return nullptr;
  KxModule& module = RecordOf(*mapping);
  module.library = library;
  return &module;
}

/// A symbol that the module itself defines; dlsym alone would also search its dependencies.
void* OwnSymbol(KxModule& module, const char* symbol) {
  if (!module.library && !Open(FileOf(module), RTLD_NOLOAD)) return nullptr;
  void* address = dlsym(module.library, symbol);
  return address && ModuleAt(address) == &module ? address : nullptr;
}

template <typename Predicate>
void* FindExport(HINSTANCE module, Predicate matches) {
  if (!module) return nullptr;
  const std::string tableSymbol = ExportTableSymbol(*module);
  std::string_view table = View(static_cast<const char*>(OwnSymbol(*module, tableSymbol.c_str())));
  while (!table.empty()) {
    std::string_view line = TakeUntil(table, '\n');
    const std::string_view ordinal = TakeUntil(line, ' ');
    const std::string_view name = TakeUntil(line, ' ');
    if (matches(ordinal, name)) return OwnSymbol(*module, std::string(line).c_str());
  }
  return nullptr;
}

bool RunLibraryEntry(KxModule& module) {
  auto* entry = reinterpret_cast<int16_t (*)(HINSTANCE)>(OwnSymbol(module, "LibMain"));
  return !entry || entry(&module) != 0;
}

}  // namespace

HINSTANCE LoadLibrary(std::string_view name) {
  const std::optional<std::filesystem::path> file = FileNamed(name);
  if (!file) return nullptr;
  KxModule* module = Open(*file, RTLD_NOLOAD);
  if (!module) {
    module = Open(*file, 0);
    if (!module) return nullptr;
    module->linked = false;
  }
  if (module->uses == 0 && !RunLibraryEntry(*module)) return nullptr;
  ++module->uses;
  return module;
}

void FreeLibrary(HINSTANCE module) {
  constexpr int16_t kFreedByLastUser = 0;
  if (!module || module->uses == 0 || --module->uses > 0) return;
  if (auto* exit = reinterpret_cast<int16_t (*)(int16_t)>(GetProcAddress(module, "WEP"))) {
    exit(kFreedByLastUser);
  }
}

HINSTANCE GetModuleHandle(std::string_view name) {
  const std::optional<std::filesystem::path> file = FileNamed(name);
  KxModule* module = file ? Open(*file, RTLD_NOLOAD) : nullptr;
  return module && (module->linked || module->uses > 0) ? module : nullptr;
}

uint64_t ModuleMappings() {
  uint64_t mappings = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* mapped, size_t, void* data) {
        *static_cast<uint64_t*>(data) = mapped->dlpi_adds;
        return 1;  // every entry tells the same
      },
      &mappings);
  return mappings;
}

bool IsModuleMapped(std::string_view name) {
  struct Search {
    std::filesystem::path file;
    bool found = false;
  };
  const std::optional<std::filesystem::path> file = FileNamed(name);
  if (!file) return false;
  Search search{*file};
  dl_iterate_phdr(
      [](dl_phdr_info* mapped, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        const std::filesystem::path path = View(mapped->dlpi_name);
        std::error_code ignored;
        search.found = path.filename() == search.file.filename() &&
                       std::filesystem::equivalent(path, search.file, ignored);
        return search.found ? 1 : 0;
      },
      &search);
  return search.found;
}

int GetModuleUsage(HINSTANCE module) { return module ? module->uses : 0; }

void* GetProcAddress(HINSTANCE module, std::string_view name) {
  return FindExport(module, [&](std::string_view, std::string_view listed) {
    return EqualsIgnoringCase(listed, name);
  });
}

void* GetProcAddress(HINSTANCE module, uint16_t ordinal) {
  return FindExport(module, [&](std::string_view listed, std::string_view) {
    return ParseInteger(listed) == ordinal;
  });
}

std::filesystem::path GetModuleFileName(HINSTANCE module) {
  return module ? FileOf(*module) : std::filesystem::path();
}

const std::filesystem::path& FileOf(KxModule& module) {
  if (module.file.empty()) {
    std::error_code ignored;
    const std::filesystem::path name = module.mapping->l_name;
    const std::filesystem::path file = name.empty()         ? "/proc/self/exe"
                                       : name.is_relative() ? StartDirectory() / name
                                                            : name;
    module.file = std::filesystem::canonical(file, ignored);
  }
  return module.file;
}

const std::filesystem::path& ModuleDirectory() {
  static const auto& directory = *new std::filesystem::path(FileOf(*ThisModule()).parent_path());
  return directory;
}

std::filesystem::path ModuleFile(std::string_view fileName) {
  // An installed layer keeps what nothing links apart from the libraries, in a folder of its own.
  constexpr std::string_view kLoadedOnlyFolder = "zorvan";
  std::filesystem::path file = ModuleDirectory() / kLoadedOnlyFolder / fileName;
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) return file;
  return ModuleDirectory() / fileName;
}

HINSTANCE ModuleAt(const void* address) {
  Dl_info info;
  link_map* mapping = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&mapping), RTLD_DL_LINKMAP)) return nullptr;
  return &RecordOf(*mapping);
}

}  // namespace kernel
