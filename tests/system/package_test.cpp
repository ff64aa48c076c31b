#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"
#include "tests/system/installed_package.h"

namespace {

using support::InstalledPrefix;
using support::RunAsUser;
using support::RunProgram;

testing::AssertionResult Succeeds(const support::ProgramResult& result) {
  return testing::AssertionResult(result.status == 0) << result.output;
}

testing::AssertionResult Succeeds(const std::vector<std::string>& command) {
  return Succeeds(RunProgram(command));
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

/// A database with a table of one row, made through the libraries of the build tree.
void MakeTable(const std::filesystem::path& file) {
  const kxcore::Storage storage;
  DbiContext* db = DBI_LOGIN(storage.Manager(), "SQLite", nullptr, nullptr, nullptr, "Create=1");
  ASSERT_NE(db, nullptr);
  DBI_CONNECT(db, file.c_str(), nullptr, nullptr, nullptr);
  DBI_STEP(db, "create table emp (id integer primary key, name varchar(20))");
  DBI_STEP(db, "insert into emp values (1, 'Ada')");
  DBI_COMMIT(db);
  EXPECT_EQ(db->errorCode, kDbiSuccess) << db->message;
  DBI_DISCONNECT(db);
}

class Package : public testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an ordinary program cannot load sanitized libraries";
#endif
    ASSERT_FALSE(InstalledPrefix().empty()) << support::InstallOutput();
  }

  const std::filesystem::path& prefix() const { return InstalledPrefix(); }
};

TEST_F(Package, ServesACProgramOutsideTheTree) {
  const support::TempFolder folder;
  const std::string build = folder.Path("build");
  ASSERT_TRUE(Succeeds({KX_CMAKE, "-G", "Ninja", "-S", KX_TEST_SOURCE_DIR "/package", "-B", build,
                        "-DCMAKE_PREFIX_PATH=" + prefix().string()}));
  ASSERT_TRUE(Succeeds({KX_CMAKE, "--build", build}));

  EXPECT_EQ(RunAsUser(folder.Root(), {build + "/host", "new.db"}).output,
            "sum 39.98\ndatabase error 0\nreserved 1\nseries 3\nconnected 1\n");
}

/// The sources of the project of tests/system/headers that its build names as failed, one a line
/// in order: a header alone in one language ("kxchart/roi/control.h.cpp"), or a target alone
/// ("targets/gdi.cpp").
std::string FailedSources(const std::string& buildOutput) {
  static const std::regex failed(R"(^FAILED: CMakeFiles/[^/ ]+\.dir/(\S+)\.o\b)");
  std::set<std::string> sources;
  std::istringstream in(buildOutput);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, failed)) sources.insert(match[1].str());
  }
  std::string list;
  for (const std::string& source : sources) list += source + "\n";
  return list;
}

// A project that sets no standard, as most do: the targets bring C++20 to its C++ sources, whatever
// the compiler's default, and leave its C sources as they were.
TEST_F(Package, BuildsEachInstalledHeaderAloneInAProjectThatSetsNoStandard) {
  const support::TempFolder folder;
  const std::string build = folder.Path("build");
  ASSERT_TRUE(Succeeds({KX_CMAKE, "-G", "Ninja", "-S", KX_TEST_SOURCE_DIR "/headers", "-B", build,
                        "-DCMAKE_PREFIX_PATH=" + prefix().string()}));
  const support::ProgramResult built = RunProgram({KX_CMAKE, "--build", build, "--", "-k", "0"});
  EXPECT_EQ(FailedSources(built.output), "");
  EXPECT_TRUE(Succeeds(built));
}

TEST_F(Package, KeepsEachKindOfFileInItsOwnFolder) {
  EXPECT_EQ(NamesIn(prefix() / "include"), std::set<std::string>{"zorvan"});
  EXPECT_TRUE(std::filesystem::exists(prefix() / "include/zorvan/kxnumber/decimal.h"));
  EXPECT_EQ(NamesIn(prefix() / "bin"),
            (std::set<std::string>{"compile_script", "copy_table", "embed_note", "show_graph",
                                   "zorvan"}));
  EXPECT_TRUE(std::filesystem::exists(prefix() / "share/zorvan/homepage.htm"));

  // The libraries for linking, and apart from them what the layer only loads by name.
  for (const char* library :
       {"libkxnumber.so", "libkxdata.so", "libkxscript.so", "libkxchart.so", "libkxclient.so"}) {
    EXPECT_TRUE(std::filesystem::exists(prefix() / "lib" / library)) << library;
  }
  const std::set<std::string> loaded = NamesIn(prefix() / "lib/zorvan");
  for (const char* module : {"kxtypelib.dll", "libkxsql040.so", "libkxitxt40.so",
                             "libkxos-window-part.so", "libsample_note.so"}) {
    EXPECT_TRUE(loaded.contains(module)) << module;
    EXPECT_FALSE(std::filesystem::exists(prefix() / "lib" / module)) << module;
  }
}

// Each program needs modules that it loads by name: the type library, the SQLite driver, the text
// import filter, the sample server. A copy of the prefix elsewhere must still find them all.
TEST_F(Package, RunsEachProgramFromAMovedPrefix) {
  const support::TempFolder folder;
  const std::filesystem::path moved = folder.Root() / "elsewhere";
  std::filesystem::copy(
      prefix(), moved,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  const std::filesystem::path work = folder.Root() / "work";
  std::filesystem::create_directory(work);
  const std::string bin = (moved / "bin/").string();
  folder.Write("work/one.scr", "function int one()\n  return 1\nend function\n");
  folder.Write("work/data.txt", "North\tJan\t10\nNorth\tFeb\t20\n");

  EXPECT_TRUE(Succeeds(RunAsUser(work, {bin + "compile_script", "one.scr"})));
  MakeTable(work / "staff.db");
  EXPECT_TRUE(Succeeds(RunAsUser(work, {bin + "copy_table", "staff.db", "copy.db", "emp"})));
  ASSERT_TRUE(Succeeds(RunAsUser(work, {bin + "show_graph", "--png", "graph.png", "data.txt"})));
  EXPECT_TRUE(folder.Has("work/graph.png"));
  ASSERT_TRUE(Succeeds(RunAsUser(work, {bin + "embed_note", "note.ole", "Hello"})));
  EXPECT_TRUE(folder.Has("work/note.ole"));
}

}  // namespace
