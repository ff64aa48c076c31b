/*
 * Tests how names lead to things: registry paths to values, text to class ids, class ids to server
 * libraries and display names to files. The tests write to one registry, kept as text in reg.dat
 * in the profile directory. The server and moniker tests both register the sample note class; the
 * first swaps its server entry, the second also ties the extension .nt to it.
 */
#include <gmock/gmock.h>

#include "examples/sample_note/registration.h"
#include "kernel/file.h"
#include "kernel/module.h"
#include "kernel/profile.h"
#include "ole/moniker.h"
#include "ole/registry.h"
#include "ole/runtime.h"
#include "tests/support/temp_folder.h"

namespace ole {
namespace {

TEST(Registry, KeepsAnyTextInItsFileAndIgnoresTheCaseOfKeys) {
  const std::string value = "a=b %41\r\nc";
  ASSERT_TRUE(RegSetValue(HKEY_CLASSES_ROOT, R"(Tree\b=\Leaf)", value));
  ASSERT_TRUE(RegSetValue(HKEY_CLASSES_ROOT, R"(TREE\A)", ""));
  const std::filesystem::path file = kernel::ProfileDirectory() / "reg.dat";
  // Adds the line Tree\c=by hand without a registry call, so the open that follows must notice a
  // file changed from outside.
  ASSERT_TRUE(kernel::ReplaceFile(file, kernel::ReadFile(file).value() + "Tree\\c=by hand\r\n"));

  const RegistryKey tree = RegOpenKey(HKEY_CLASSES_ROOT, "tree").value();
  EXPECT_EQ(RegQueryValue(tree, R"(B=\leaf)"), value);
  EXPECT_EQ(RegQueryValue(tree, "c"), "by hand");
  EXPECT_EQ(RegEnumKey(tree, 0), "A");
  EXPECT_EQ(RegEnumKey(tree, 1), "b=");
  // Tree now holds A, b= and c at 0 to 2, so 3 is past the end.
  EXPECT_EQ(RegEnumKey(tree, 3), std::nullopt);
  EXPECT_FALSE(RegOpenKey(tree, "missing"));
}

TEST(ClassId, HasItsFirstThreeFieldsLittleEndian) {
  const CLSID id = CLSIDFromString("{04030201-0605-0807-090a-0B0C0D0E0F10}").value();
  // The group 0605 is stored as 5, 6, while the last two groups keep the order of the text.
  EXPECT_THAT(id.bytes,
              testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  EXPECT_EQ(StringFromCLSID(id), "{04030201-0605-0807-090A-0B0C0D0E0F10}");
  EXPECT_FALSE(CLSIDFromString("{04030201-0605-0807-090A-0B0C0D0E0F1}"));
}

TEST(Server, IsFoundByTheFirstWordOfItsRegisteredCommand) {
  ClassRegistration entry = sample_note::Registration();
  Ref<IUnknown> object;
  EXPECT_EQ(CoCreateInstance({{9}}, object), REGDB_E_CLASSNOTREG);
  const std::pair<std::string, HRESULT> cases[] = {
      {(kernel::ModuleDirectory() / entry.server).string() + " /Automation", S_OK},
      {"libmissing.so", CO_E_APPNOTFOUND},
      {"libkxos-kernel.so", CO_E_APPNOTFOUND},
  };
  for (const auto& [server, expected] : cases) {
    entry.server = server;
    ASSERT_TRUE(RegisterServerClass(entry));
    EXPECT_EQ(CoCreateInstance(entry.id, object), expected) << server;
  }
}

TEST(Moniker, TakesTheLongestFileAndFindsItFromAnotherDirectory) {
  const support::TempFolder folder;
  folder.Write("a", "");
  folder.Write("a!b.nt", "");
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(folder.Root());
  // Splitting at the first ! would find the file a, which exists too; the longest match leaves
  // only A1 and x after the file.
  const Bytes saved = Moniker::ParseDisplayName("a!b.nt!A1!x").value().Save();
  EXPECT_FALSE(Moniker::ParseDisplayName("missing!A1"));
  // From the old directory the relative name no longer leads to the file, so the saved bytes must
  // tell its full location.
  std::filesystem::current_path(start);

  const Moniker loaded = Moniker::Load(saved).value();
  EXPECT_EQ(loaded.GetDisplayName(), "a!b.nt!A1!x");
  EXPECT_EQ(loaded.File(), "a!b.nt");
  EXPECT_EQ(loaded.Location(), AbsolutePath(folder.Path("a!b.nt")));
  EXPECT_FALSE(Moniker::Load(saved.substr(0, saved.size() - 1)));

  const ClassRegistration entry = sample_note::Registration();
  RegisterServerClass(entry);
  RegSetValue(HKEY_CLASSES_ROOT, ".nt", entry.progId);
  CLSID id;
  EXPECT_EQ(GetClassFile(loaded.Location(), id), S_OK);
  EXPECT_EQ(id, entry.id);
}

}  // namespace
}  // namespace ole
