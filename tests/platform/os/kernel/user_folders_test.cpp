/*
 * Checks which folder is taken for the user's documents, by pointing the home and configuration
 * variables into a temporary folder and rewriting the desktop's list there for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "kernel/user_folders.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;

TEST(UserFolders, DocumentsAreWhereTheDesktopsListSaysWhenTheFolderIsThereElseHome) {
  const support::TempFolder folder;
  const fs::path home = folder.Root() / "home";
  folder.Write("home/Dokumente/a", "");
  folder.Write("my docs/a", "");
  const std::string other = folder.Path("my docs");
  // In the fourth case the last line for the key counts, and since its folder is missing the
  // answer is home, not the folder of the earlier line. The fifth shows that a relative path is
  // not accepted.
  const std::pair<std::string, fs::path> kCases[] = {
      {"", home},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Dokumente"},
      {"# mine\nXDG_DESKTOP_DIR=\"$HOME/Dokumente\"\n XDG_DOCUMENTS_DIR=\"" + other + "\"", other},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n", home},
      {"XDG_DOCUMENTS_DIR=\"Dokumente\"\n", home},
  };
  const support::ScopedVariable homeVariable("HOME", home);
  const support::ScopedVariable config("XDG_CONFIG_HOME", folder.Path("config"));
  // Has to come before the loop, which creates the list.
  EXPECT_EQ(UserDocumentsDirectory(), home) << "without a list";
  for (const auto& [list, documents] : kCases) {
    folder.Write("config/user-dirs.dirs", list);
    EXPECT_EQ(UserDocumentsDirectory(), documents) << list;
  }
}

}  // namespace
}  // namespace kernel
