/*
 * Checks the loading of libraries, the lookup of their exports, the paths of modules and the
 * resources that each one keeps. The first test reads the symbol tables of the built libraries
 * straight from their ELF files; the others load the kxsample library, which counts its loads and
 * can be told to refuse one. That count and that switch belong to the whole process, so a test has
 * to give back each use it takes and reset the switch, or later tests would see the difference.
 */
#include "kernel/module.h"

#include <elf.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/resource.h"
#include "tests/support/program.h"

namespace kernel {
namespace {

/// The record at `offset` of a file's bytes; zeros where the file is too short.
template <typename Record>
Record ReadAt(const std::vector<char>& bytes, size_t offset) {
  Record record{};
  // The offset is compared first because the subtraction is unsigned: with 10 bytes and offset 12
  // it would wrap to a huge number and let the copy run past the end.
  if (offset <= bytes.size() && sizeof record <= bytes.size() - offset) {
    std::memcpy(&record, &bytes[offset], sizeof record);
  }
  return record;
}

/// The names of the data that a shared library defines for every other module: global objects,
/// thread-local objects and the untyped markers of its sections. Weak and unique definitions (type
/// information, tables of virtual functions) are left out, since the dynamic linker makes one
/// object of them.
std::set<std::string> ExportedData(const std::filesystem::path& file) {
  std::vector<char> bytes(std::filesystem::file_size(file));
  std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes));
  const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
  // A file too short for a header reads as zeros and fails here too, so it gives an empty set.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return {};
  const auto section = [&](size_t index) {
    return ReadAt<Elf64_Shdr>(bytes, header.e_shoff + index * header.e_shentsize);
  };

  std::set<std::string> names;
  for (size_t index = 0; index < header.e_shnum; ++index) {
    const Elf64_Shdr symbols = section(index);
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // A symbol table's link is the index of the section that holds its names, and st_name counts
    // from the start of that section.
    const Elf64_Shdr strings = section(symbols.sh_link);
    for (size_t offset = 0; offset < symbols.sh_size; offset += sizeof(Elf64_Sym)) {
      const auto symbol = ReadAt<Elf64_Sym>(bytes, symbols.sh_offset + offset);
      const unsigned type = ELF64_ST_TYPE(symbol.st_info);
      const bool isData = type == STT_OBJECT || type == STT_TLS || type == STT_NOTYPE;
      const size_t name = strings.sh_offset + symbol.st_name;
      // An undefined symbol is one that the library takes from elsewhere, so it is no export. The
      // check of the name's offset comes before the bytes are touched, and strnlen stops at the
      // end of the file if no zero follows.
      if (isData && ELF64_ST_BIND(symbol.st_info) == STB_GLOBAL && symbol.st_shndx != SHN_UNDEF &&
          name < bytes.size()) {
        names.emplace(&bytes[name], strnlen(&bytes[name], bytes.size() - name));
      }
    }
  }
  return names;
}

TEST(Module, NoTwoLibrariesExportTheSameData) {
  std::map<std::string, std::filesystem::path> firstExporter;
  int libraries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KX_LIB_DIR)) {
    if (entry.path().extension() != ".so") continue;
    ++libraries;
    for (const std::string& name : ExportedData(entry.path())) {
      // When the name is already there, try_emplace keeps the earlier library, so the message can
      // name both.
      const auto [first, isNew] = firstExporter.try_emplace(name, entry.path());
      EXPECT_TRUE(isNew) << name << " is exported by " << first->second.filename() << " and "
                         << entry.path().filename();
    }
  }
  // Without these two checks, an empty folder or a reader that finds no symbols would pass the
  // loop above.
  EXPECT_GE(libraries, 2);
  EXPECT_FALSE(firstExporter.empty());
}

TEST(Module, FindsEachLibrarysOwnExports) {
  const Library sample("kxsample");
  const Library decimals("kxnumber");
  for (const Library* library : {&sample, &decimals}) {
    // Both libraries export this name and the ordinal 1, so a lookup that ignored the handle would
    // answer one library's function for both.
    const void* exit = GetProcAddress(library->Handle(), "WEP");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(ModuleAt(exit), library->Handle());
    EXPECT_EQ(GetProcAddress(library->Handle(), 1), exit);
  }
}

TEST(Module, FindsListedExportsByNameAndOrdinal) {
  const Library library("KXSample.DLL");
  ASSERT_TRUE(library);
  EXPECT_NE(library.Find<int()>(7), nullptr);
  EXPECT_EQ(library.Find<int()>(7), library.Find<int()>("sample_loads"));
  EXPECT_EQ(library.Find<int()>(9), nullptr);
  // This function is defined in the library but not listed, and malloc is within reach of the
  // dynamic linker; neither may be found, since the list alone decides.
  EXPECT_EQ(library.Find<void()>("SAMPLE_UNLISTED"), nullptr);
  EXPECT_EQ(library.Find<void()>("malloc"), nullptr);
}

TEST(Module, RunsEntryAndExitAtTheFirstAndLastUse) {
  const HINSTANCE module = LoadLibrary("kxsample");
  // Both pointers are still called after the last FreeLibrary below, which works because a freed
  // library stays mapped.
  const auto loads = reinterpret_cast<int (*)()>(GetProcAddress(module, 7));
  const auto refuse = reinterpret_cast<void (*)(bool)>(GetProcAddress(module, 8));
  EXPECT_EQ(LoadLibrary("kxsample"), module);
  FreeLibrary(module);
  // Two loads and one free leave a single use: the entry ran once and the exit has not run yet.
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(GetModuleHandle("KXSAMPLE"), module);
  FreeLibrary(module);
  EXPECT_EQ(loads(), 0);
  EXPECT_EQ(GetModuleHandle("KXSAMPLE"), nullptr);

  refuse(true);
  EXPECT_EQ(LoadLibrary("kxsample"), nullptr);
  // The switch outlives the failed load, so leaving it on would make the later tests fail to load
  // the library.
  refuse(false);
}

TEST(Module, TellsWhetherAModuleIsMappedWithoutOpeningIt) {
  EXPECT_TRUE(IsModuleMapped("KXOS-KERNEL.DLL"));
  { const Library sample("kxsample"); }
  EXPECT_TRUE(IsModuleMapped("kxsample")) << "stays mapped when freed";
  for (const char* name : {"missing", "", "../lib/libkxsample"}) {
    EXPECT_FALSE(IsModuleMapped(name)) << name;
  }
}

TEST(Module, NeverLoadsAPath) {
  for (const char* name :
       {"", ".dll", "missing", "/kxsample", "../lib/libkxsample", "x\\kxsample"}) {
    EXPECT_EQ(LoadLibrary(name), nullptr) << name;
  }
}

TEST(Module, NamesEachFileByItsCanonicalPath) {
  const Library library("kxsample");
  EXPECT_EQ(ModuleDirectory(), std::filesystem::canonical(KX_LIB_DIR));
  EXPECT_EQ(GetModuleFileName(library.Handle()), ModuleDirectory() / "libkxsample.so");
  EXPECT_EQ(GetModuleFileName(ThisModule()), std::filesystem::canonical("/proc/self/exe"));
}

// Run again as a child, where the libraries are found through a relative search path and the
// current folder changes before the layer's folder is first asked for.
TEST(Module, KnowsItsFolderWhenFoundThroughARelativePath) {
  constexpr const char* kChild = "KX_RELATIVE_SEARCH_CHILD";
  const std::filesystem::path libraries = std::filesystem::canonical(KX_LIB_DIR);
  // The variable tells the child from the parent; without it, each child would start another one.
  if (std::getenv(kChild)) {
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(ModuleDirectory(), libraries);
    return;
  }
  // The child starts in the parent of the library folder, where that folder's bare name works as a
  // search path. After the change to "/", the same name would lead nowhere.
  const support::ProgramResult child = support::RunProgram(
      {"env", "-C", libraries.parent_path().string(),
       "LD_LIBRARY_PATH=" + libraries.filename().string(), std::string(kChild) + "=1",
       std::filesystem::canonical("/proc/self/exe").string(),
       "--gtest_filter=Module.KnowsItsFolderWhenFoundThroughARelativePath"});
  EXPECT_EQ(child.status, 0) << child.output;
}

TEST(Module, KeepsItsOwnResources) {
  const Library library("kxsample");
  // Id 100 is in both tables of the sample and the first one wins; 101 is in neither and gives an
  // empty text; 102 is in the second table alone.
  EXPECT_EQ(LoadString(library.Handle(), 100), "hundred");
  EXPECT_EQ(LoadString(library.Handle(), 101), "");
  EXPECT_EQ(LoadString(library.Handle(), 102), "hundred and two");
  EXPECT_EQ(LoadString(library.Handle(), 103), "hundred and three");
  EXPECT_EQ(LoadString(ThisModule(), 100), "");
  EXPECT_THAT(LoadResource(library.Handle(), 256, 2000).value().size(), 3);
  EXPECT_FALSE(LoadResource(library.Handle(), 256, 2001));
}

}  // namespace
}  // namespace kernel
