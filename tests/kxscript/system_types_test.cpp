// Rebuilding the system type library under its debug option.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kxlibmgr/library.h"
#include "kxrun/system_types.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace kxscript::testing {
namespace {

using kxlibmgr::Library;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr int kRebuildOption = 50;

constexpr std::string_view kScript = R"(
    system type shade enumerated
      dark! = -2
    end type
    system type transaction
      long sqlcode, retries
      event lost
      event regained evt_open
    end type
    system type systemfunctions
      function shade homemade()
    end type
    global transaction sqlca)";

class SystemTypes : public ::testing::Test {
 protected:
  static HostOptions Rebuilding() { return {.traced = true, .debugOptions = {kRebuildOption}}; }

  support::TempFolder folder_;
  // Needs the root of folder_ while it is built, so it has to be declared after it; it is also
  // destroyed first.
  support::CurrentFolder current_{folder_.Root()};
};

TEST_F(SystemTypes, AreStoredForOtherCompilersAndListedInAHeader) {
  folder_.Write("typdef.scr", kScript);
  Library library = Library::Create(kxrun::kSystemLibrary);
  // One entry that the rebuild must drop and one that it must keep, to show that it updates an
  // existing library and does not start a new one.
  library.Put("_typedef.srg", "source");
  library.Put("other", "kept");
  ASSERT_TRUE(library.Close());
  ASSERT_TRUE(Host(Rebuilding()).compiler);

  // Fields and events of a type share one numbering: sqlcode 0, retries 1, lost 2, regained 3.
  // Their names carry the first eight letters of the type, TRANSACT, while the TYP_ name is whole.
  // The function homemade gets no line.
  EXPECT_EQ(folder_.Read("obtypeid.h"),
            "// KX System Typedef Definitions\r\n\r\n"
            "#include \"obdefine.h\"\r\n\r\n"
            "#define TYP_SHADE 16384\r\n\r\n"
            "#define ENM_SHADE_DARK -2\r\n\r\n"
            "#define TYP_TRANSACTION 16470\r\n\r\n"
            "#define FLD_TRANSACT_SQLCODE 0\r\n"
            "#define FLD_TRANSACT_RETRIES 1\r\n"
            "#define EVT_TRANSACT_LOST 2\r\n"
            "#define EVT_TRANSACT_REGAINED 3\r\n\r\n"
            "#define TYP_SYSTEMFUNCTIONS 16509\r\n\r\n\r\n");
  EXPECT_FALSE(Library::Open(kxrun::kSystemLibrary)->Find("_typedef.srg"));
  EXPECT_TRUE(Library::Open(kxrun::kSystemLibrary)->Find("other"));

  // With the script gone and the option not set, the second host can know homemade, dark! and
  // sqlca only from the stored library.
  std::filesystem::remove("typdef.scr");
  Host host;
  EXPECT_TRUE(host.Compile(InSubroutine("if homemade() = dark! then sqlca.retries++\ncommit;")));
}

TEST_F(SystemTypes, EachFailureOfTheRebuildFailsTheStart) {
  // Starts a host that must end up without a compiler. An empty message means that only the failed
  // start is checked, not the trace.
  const auto expectFailure = [](std::string_view message) {
    const Host host(Rebuilding());
    EXPECT_FALSE(host.compiler);
    if (!message.empty()) {
      EXPECT_THAT(host.TraceOf(0), Contains(HasSubstr(message)));
    }
  };
  expectFailure("Error opening typedef.scr");

  folder_.Write("typdef.scr", "system type broken from nosuch\nend type");
  expectFailure("Illegal data type: nosuch");
  EXPECT_FALSE(folder_.Has(kxrun::kSystemLibrary));

  folder_.Write("typdef.scr", kScript);
  // A folder under the library's name keeps the file from being written. The header must then be
  // missing as well, since it comes after the library.
  std::filesystem::create_directory(kxrun::kSystemLibrary);
  expectFailure("");
  EXPECT_FALSE(folder_.Has("obtypeid.h"));

  // The blocking folder has to go first, so that this start gets past the library and fails at the
  // header. The library written by then stays and can be opened.
  std::filesystem::remove(kxrun::kSystemLibrary);
  std::filesystem::create_directory("obtypeid.h");
  expectFailure("Error creating obtypeid.h");
  EXPECT_TRUE(Library::Open(kxrun::kSystemLibrary));
}

}  // namespace
}  // namespace kxscript::testing
