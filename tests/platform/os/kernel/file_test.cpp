/*
 * Tests reading, replacing and creating files, and the profile and user folder functions, against
 * a real file system. Replacement is expected to be all or nothing: the old contents stay until
 * the new ones are complete, failures report a reason through errno, and neither temporary files
 * nor newly made folders are left behind. Several tests therefore count folder entries after a
 * failure. Links get the same care: a write goes to where the link leads, and the link itself
 * stays.
 */
#include "kernel/file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "kernel/profile.h"
#include "kernel/user_folders.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace kernel {
namespace {

namespace fs = std::filesystem;

TEST(ReplacementFile, LeavesTheTargetAloneUntilCommitted) {
  const support::TempFolder folder;
  const std::string path = folder.Write("a", "old");
  {
    // Nothing commits this replacement, so leaving the block has to discard the new contents along
    // with any file that held them.
    ReplacementFile abandoned(path);
    EXPECT_TRUE(abandoned.Write("new"));
  }
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), {}), 1);
}

TEST(ReplacementFile, KeepsLinksAndPermissions) {
  const support::TempFolder folder;
  const std::string path = folder.Write("a", "old");
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(path, ownerOnly);
  fs::create_symlink(path, folder.Path("link"));

  EXPECT_TRUE(ReplaceFile(folder.Path("link"), "new"));
  EXPECT_EQ(folder.Read("a"), "new");
  // The permissions have to carry over to the new contents, or a file that was private to its
  // owner could become readable to others.
  EXPECT_EQ(fs::status(path).permissions(), ownerOnly);
}

TEST(NewFile, IsMadeByOneCallerAloneAndRemovedOnlyWhileItsNameLeadsToIt) {
  const support::TempFolder folder;
  const std::string path = folder.Path("a");
  {
    NewFile made(path, "mine");
    ASSERT_TRUE(made.Made()) << made.Error();
    const NewFile second(path, "theirs");
    // Creation never takes over an existing file: the second caller gets EEXIST, and the first
    // one's contents stay.
    EXPECT_FALSE(second.Made());
    EXPECT_EQ(second.Error(), EEXIST);
    EXPECT_EQ(folder.Read("a"), "mine");
    ASSERT_TRUE(ReplaceFile(path, "replaced"));
    // The name now leads to a different file from the one made here, so removing it would destroy
    // someone else's contents.
    EXPECT_FALSE(made.Remove());
    EXPECT_EQ(folder.Read("a"), "replaced");
  }
  // Through a link that leads nowhere yet, the file is made where it leads; the link stays.
  fs::create_symlink("b", folder.Path("link"));
  NewFile linked(folder.Path("link"), "linked");
  ASSERT_TRUE(linked.Made()) << linked.Error();
  EXPECT_EQ(folder.Read("b"), "linked");
  EXPECT_TRUE(linked.Remove());
  EXPECT_FALSE(folder.Has("b"));
  EXPECT_TRUE(fs::is_symlink(folder.Path("link")));

  const NewFile unmade(folder.Path("missing/a"), "");
  EXPECT_EQ(unmade.Error(), ENOENT);
}

TEST(File, OnlyRegularFilesAreRead) {
  const support::TempFolder folder;
  // This device has no end, so a reader that did not check the kind of file first would never
  // finish.
  EXPECT_FALSE(ReadFile("/dev/zero"));
  EXPECT_FALSE(ReadFile(folder.Root()));
  EXPECT_FALSE(ReadFile(folder.Path("missing")));
}

TEST(File, OnlyRegularFilesAreReplacedAndErrnoSaysWhyNot) {
  const support::TempFolder folder;
  // Opening a pipe for writing can block until a reader comes, so a pipe has to be recognised and
  // refused beforehand.
  ASSERT_EQ(mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  const std::pair<std::string, int> kCases[] = {
      {folder.Root(), EISDIR},
      {folder.Path("new/"), EISDIR},
      {folder.Path("missing/a"), ENOENT},
      {folder.Path("pipe"), EPERM},
  };
  for (const auto& [path, error] : kCases) {
    // Cleared for each case so that a value left by the previous one cannot pass for this one's
    // reason.
    errno = 0;
    EXPECT_FALSE(ReplaceFile(path, "x")) << path;
    EXPECT_EQ(errno, error) << path;
  }
  // Just the pipe is there: no refused call left a temporary file or made the missing folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), {}), 1);
}

TEST(File, IsReplacedInFoldersMadeForItThatAFailureTakesBack) {
  const support::TempFolder folder;
  // The name "bare" has no folder part and lands in the current folder, which is therefore the
  // temporary one during this test.
  const support::CurrentFolder here(folder.Root());
  EXPECT_TRUE(ReplaceFileInNewFolders("bare", "x"));
  EXPECT_TRUE(ReplaceFileInNewFolders(folder.Path("a/b/file"), "y"));
  EXPECT_EQ(folder.Read("a/b/file"), "y");

  const std::string plain = folder.Write("plain", "");
  errno = 0;
  EXPECT_FALSE(ReplaceFileInNewFolders(plain + "/c/file", "z"));
  EXPECT_EQ(errno, ENOTDIR);
  // The folders are made, but the file is not: it names a folder.
  EXPECT_FALSE(ReplaceFileInNewFolders(folder.Path("a/d/e/"), "z"));
  EXPECT_EQ(errno, EISDIR);
  // Only folders made for the failed call are taken back, from a/d down. The older folder "a",
  // which holds b/file, stays.
  EXPECT_FALSE(fs::exists(folder.Path("a/d")));
  EXPECT_EQ(folder.Read("bare"), "x");
}

TEST(File, ALinkIsWrittenWhereItsChainLeadsAndStaysALink) {
  const support::TempFolder folder;
  fs::create_directories(folder.Path("a"));
  fs::create_directories(folder.Path("b"));
  folder.Write("plain", "");
  // A relative target is resolved from the folder that holds the link, not from the current one:
  // a/d.ole with "../b/missing.ole" leads to b/missing.ole. The failing cases must leave their
  // links unchanged as well.
  const struct {
    std::string link;
    std::string target;   ///< Of the link, as it is stored.
    std::string written;  ///< Where the bytes land, or empty.
    int error;
  } kCases[] = {
      {"a/d.ole", "../b/missing.ole", "b/missing.ole", 0},
      {"a/first", "second", "b/end", 0},  // a/second leads on to b/end
      {"a/nodir", "../nodir/x", "", ENOENT},
      {"a/intofile", "../plain/x", "", ENOTDIR},
      {"a/loop", "loop", "", ELOOP},
  };
  // Made before the loop, since the link a/first goes through it to reach b/end.
  fs::create_symlink(folder.Path("b/end"), folder.Path("a/second"));
  for (const auto& [link, target, written, error] : kCases) {
    fs::create_symlink(target, folder.Path(link));
    errno = 0;
    EXPECT_EQ(ReplaceFile(folder.Path(link), "x"), error == 0) << link;
    // On success errno means nothing, so it is compared only for the failing cases.
    EXPECT_EQ(error == 0 ? 0 : errno, error) << link;
    EXPECT_TRUE(fs::is_symlink(folder.Path(link))) << link;
    EXPECT_EQ(fs::read_symlink(folder.Path(link)), target);
    if (!written.empty()) {
      EXPECT_EQ(folder.Read(written), "x") << link;
    }
  }
  // Unlike ReplaceFileInNewFolders, a plain replacement makes no folders, not even where a link
  // leads.
  EXPECT_FALSE(fs::exists(folder.Path("nodir")));
  // The two entries are missing.ole and end, the files written through links.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path("b")), {}), 2);
}

TEST(File, FoldersAreMadeWhereALinkLeadsAndTheLinkIsNeverTakenBack) {
  const support::TempFolder folder;
  fs::create_directories(folder.Path("dotfiles"));
  fs::create_symlink("dotfiles/korbex", folder.Path("korbex"));
  fs::create_symlink("dotfiles/other", folder.Path("other"));
  // Neither "gone" nor "deeper" exists yet, so both have to be made before the folder "a" inside
  // them.
  fs::create_symlink("gone/deeper", folder.Path("far"));

  EXPECT_TRUE(ReplaceFileInNewFolders(folder.Path("korbex/reg.dat"), "x"));
  EXPECT_EQ(folder.Read("dotfiles/korbex/reg.dat"), "x");
  EXPECT_TRUE(ReplaceFileInNewFolders(folder.Path("far/a/reg.dat"), "y"));
  EXPECT_EQ(folder.Read("gone/deeper/a/reg.dat"), "y");
  fs::create_symlink("dotfiles/late", folder.Path("late"));
  EXPECT_TRUE(MakeFolders(folder.Path("late/inner")));
  EXPECT_TRUE(fs::is_directory(folder.Path("dotfiles/late/inner")));

  // A file that cannot be written takes back the folders made for it, and no link.
  errno = 0;
  EXPECT_FALSE(ReplaceFileInNewFolders(folder.Path("other/a/b/"), "z"));
  // The reason for the failure must survive the removal of the folders that follows it.
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(fs::exists(folder.Path("dotfiles/other")));
  for (const char* link : {"korbex", "other", "far", "late"}) {
    EXPECT_TRUE(fs::is_symlink(folder.Path(link))) << link;
  }
}

TEST(File, ReadsAFileShorterThanItsStatedSize) {
  // A kernel setting is a regular file that is shorter than its stated size, as a file is that is
  // cut short while it is read.
  const std::filesystem::path setting = "/sys/kernel/mm/transparent_hugepage/enabled";
  std::error_code error;
  // This overload reports a failure through the error code instead of throwing, so a system
  // without the setting skips the test.
  const uintmax_t stated = fs::file_size(setting, error);
  if (error) GTEST_SKIP() << setting << " is not here";
  const std::optional<std::string> read = ReadFile(setting);
  ASSERT_TRUE(read);
  // The stated size is only an upper guess here, so reading has to go on to the real end of the
  // file and give just the bytes that were there.
  EXPECT_LT(read->size(), stated);
  EXPECT_TRUE(read->ends_with('\n')) << *read;
}

TEST(Profile, ReadsAndWritesOneKeyAmongOthers) {
  const support::TempFolder folder;
  const std::string file =
      folder.Write("a.ini", "[One]\r\nn = 70000x\r\nq=\" a \"\r\n\r\n[two]\nn=2");
  // Section and key names match in any case, and the number ends at the first character that is
  // not a digit. Its value does not fit in 16 bits, so it must not be cut to that size.
  EXPECT_EQ(GetPrivateProfileInt("one", "N", 5, file), 70000);
  EXPECT_EQ(GetPrivateProfileString("one", "q", file), " a ");
  // The key exists in the other section only, so the default comes back.
  EXPECT_EQ(GetPrivateProfileInt("two", "q", 5, file), 5);

  EXPECT_TRUE(WritePrivateProfileString("one", "n", "1", file));
  EXPECT_TRUE(WritePrivateProfileString("one", "new", "3", file));
  EXPECT_TRUE(WritePrivateProfileString("three", "k", "v", file));
  // A line break in a value would start a new line, here even a second section [one], so the write
  // is refused.
  EXPECT_FALSE(WritePrivateProfileString("three", "k", "v\n[one]", file));
  // Lines that are written end in a bare line feed, while the others keep their own endings. The
  // new key goes after the last key of its section, before the blank line, and the last line gets
  // its missing end before a section is added.
  EXPECT_EQ(folder.Read("a.ini"),
            "[One]\r\nn=1\nq=\" a \"\r\nnew=3\n\r\n[two]\nn=2\n[three]\nk=v\n");
}

TEST(UserFolders, FollowTheXdgVariablesElseTheHomeFolder) {
  struct Case {
    const char* config;
    const char* cache;
    fs::path configFolder;
    fs::path cacheFolder;
  };
  const Case kCases[] = {
      {"/c", "/k", "/c/zorvan", "/k/zorvan"},
      {"", nullptr, "/home/u/.config/zorvan", "/home/u/.cache/zorvan"},
      // A relative folder is none, and does not lead into the current directory.
      {"config", "cache", "/home/u/.config/zorvan", "/home/u/.cache/zorvan"},
  };
  // The values are copied because setenv may invalidate what getenv returned. All three variables
  // must be set when the test starts, as a string cannot be made from a null pointer.
  const std::string config = getenv("XDG_CONFIG_HOME");
  const std::string cache = getenv("XDG_CACHE_HOME");
  const std::string home = getenv("HOME");
  setenv("HOME", "/home/u", 1);
  for (const Case& test : kCases) {
    setenv("XDG_CONFIG_HOME", test.config, 1);
    // A null entry means that the variable is unset, which is not the same as empty; both lead to
    // the home folder.
    test.cache ? setenv("XDG_CACHE_HOME", test.cache, 1) : unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(UserConfigDirectory("zorvan"), test.configFolder);
    EXPECT_EQ(UserCacheDirectory("zorvan"), test.cacheFolder);
  }
  EXPECT_EQ(ProfileDirectory(), "/home/u/.config/korbex");
  // Without a home in the environment, the account's own serves.
  unsetenv("HOME");
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(UserCacheDirectory("zorvan"), fs::path(account->pw_dir) / ".cache/zorvan");
  // The environment belongs to the whole process, so later tests would otherwise see the folders
  // set here.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace kernel
