#include "window_part/window_part.h"

#include <gmock/gmock.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "kxcore/pool.h"
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace window_part {
namespace {

constexpr int kRetrievalArgumentsDialog = 1201;
constexpr int kRetrievalArgumentsGrid = 101;
constexpr int kAnswer = 42;

/// Set for a run of this program on libraries that lack the window part.
constexpr char kWithoutPartVariable[] = "KX_WITHOUT_WINDOW_PART";

/// Whether a file whose name holds `part` is mapped into the process.
bool IsMapped(std::string_view part) {
  struct Search {
    std::string_view part;
    bool found = false;
  } search{part};
  dl_iterate_phdr(
      [](dl_phdr_info* mapped, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        search.found = std::string_view(mapped->dlpi_name).find(search.part) != std::string::npos;
        return search.found ? 1 : 0;
      },
      &search);
  return search.found;
}

/// What a tool's procedure sees of KXDATA's dialog once it is up; it then ends the dialog.
struct Seen {
  bool hasGrid = false;
  bool toolkitMapped = false;
};

LRESULT EndAtOnce(HWND dialog, unsigned message, WPARAM, LPARAM lParam) {
  if (message != user::WM_INITDIALOG) return 0;
  const Operations& windows = Load();
  auto& seen = *user::FromParam<Seen*>(lParam);
  seen.hasGrid = windows.GetDlgItem(dialog, kRetrievalArgumentsGrid) != nullptr;
  seen.toolkitMapped = IsMapped("libQt6Widgets");
  windows.EndDialog(dialog, kAnswer);
  return 1;
}

TEST(WindowPart, IsLoadedWhenADialogIsFirstShown) {
  // Asking whether a window exists or pumping messages loads nothing.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(1)));
  EXPECT_TRUE(PumpMessages());
  EXPECT_EQ(IfLoaded(), nullptr);
  EXPECT_FALSE(IsMapped("libkxos-user"));
  EXPECT_FALSE(IsMapped("libQt6"));

  // A tool runs KXDATA's retrieval-arguments dialog with a procedure of its own.
  const HINSTANCE kxdata = kernel::ModuleAt(reinterpret_cast<const void*>(&DBI_KXC_DIALOGBOXPARAM));
  Seen seen;
  EXPECT_EQ(DBI_KXC_DIALOGBOXPARAM(kxdata, kRetrievalArgumentsDialog, nullptr, EndAtOnce,
                                   user::ToParam(&seen)),
            kAnswer);
  EXPECT_TRUE(seen.hasGrid);
  EXPECT_TRUE(seen.toolkitMapped);
  EXPECT_NE(IfLoaded(), nullptr);
  EXPECT_TRUE(kernel::IsModuleMapped("kxos-user"));
}

using Connection = std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)>;
using Pipeline = std::unique_ptr<DPINFO, decltype(&DP_RTCLOSEPIPE)>;

Connection Connect(StorageManager storage, const std::string& file) {
  Connection connection(DBI_LOGIN(storage, "SQLite", nullptr, nullptr, nullptr, "Create=1"),
                        DBI_DISCONNECT);
  DBI_CONNECT(connection.get(), file.c_str(), nullptr, nullptr, nullptr);
  return connection;
}

void Step(DbiContext* connection, const char* statement) {
  DBI_STEP(connection, statement);
  ASSERT_FALSE(DBI_ERRORSQL(connection)) << connection->message;
  DBI_COMMIT(connection);
}

/// A definition that copies what `select` gives into the existing table "kept".
std::string Define(DPINFO& pipe, const char* select, const DpArgList* arguments) {
  for (DPTABLE** side : {&pipe.sourceTable, &pipe.destinationTable}) {
    DP_DESTROYDPTABLE(&pipe, std::exchange(*side, DP_GENSQLDATA(&pipe, select, arguments)));
  }
  pipe.sourceTable->arguments = const_cast<DpArgList*>(arguments);
  DP_PARSETNAME(&pipe, pipe.destinationTable, pipe.destination, "kept", '"');
  PDP_ADJUSTTYPES(&pipe, pipe.source->typeList, pipe.destinationTable, false);
  pipe.type = kDpAppend;
  const kxcore::PoolPtr<char> text(DP_BLOCKSTOTEXT(&pipe));
  return text ? text.get() : "";
}

/// What a host gets from KXDATA's dialogs and its error grid where the window part is missing.
void ExpectEveryExportToFail() {
  const HINSTANCE kxdata = kernel::ModuleAt(reinterpret_cast<const void*>(&DBI_KXC_DIALOGBOXPARAM));
  EXPECT_EQ(DBI_KXC_DIALOGBOXPARAM(kxdata, kRetrievalArgumentsDialog, nullptr, EndAtOnce, 0), -1);
  EXPECT_EQ(DBI_KXC_DIALOGBOX(kxdata, kRetrievalArgumentsDialog, nullptr, EndAtOnce), -1);
  EXPECT_EQ(DBI_FINDCOMBOSTRING(nullptr, 6604, 20), user::kNoItem);
  EXPECT_EQ(DBI_MATCHCOMBO(nullptr, 6604), 0);
  EXPECT_EQ(DP_ARGDPROC(nullptr, user::WM_INITDIALOG, 0, 0), 0);
  ErrorGridRecord record{};
  EXPECT_EQ(DP_GFCREATE(&record), 0);
  EXPECT_EQ(record.window, nullptr);

  const support::TempFolder folder;
  const kxcore::Storage storage;
  DpOwner owner{.storage = storage.Manager()};
  const Pipeline pipe(DP_RTCREATEPIPE(&owner, nullptr), DP_RTCLOSEPIPE);
  const Connection source = Connect(owner.storage, folder.Path("source.db"));
  const Connection destination = Connect(owner.storage, folder.Path("destination.db"));
  ASSERT_NO_FATAL_FAILURE(Step(source.get(), "create table t (id integer, month varchar(9))"));
  ASSERT_NO_FATAL_FAILURE(Step(source.get(), "insert into t values (1, 'Jan'), (2, 'Feb')"));
  ASSERT_NO_FATAL_FAILURE(
      Step(destination.get(),
           "create table kept (id integer, month varchar(9) check (month <> 'Feb'))"));
  pipe->source = source.get();
  pipe->destination = destination.get();

  // The dialog that asks for the arguments cannot come up: the select fails as when cancelled.
  char declarations[] = "\1ARG(NAME=m TYPE=string)";
  const DpArgList* arguments = DBI_KXTOARGS(declarations, owner.storage, pipe->pool);
  const std::string asking = Define(*pipe, "select id, month from t where month = :m", arguments);
  EXPECT_EQ(DP_RTRUNPIPE(pipe.get(), asking.c_str()), kDpInvalidArguments) << pipe->message;

  // A rejected row is counted without a grid to show it in, and there is none to repair.
  const std::string copying = Define(*pipe, "select id, month from t", nullptr);
  EXPECT_EQ(DP_RTRUNPIPE(pipe.get(), copying.c_str()), kDpSuccess) << pipe->message;
  EXPECT_EQ(pipe->status->rowsWritten, 2u);
  EXPECT_EQ(pipe->status->errorRows, 1u);
  EXPECT_EQ(pipe->status->errorWindow, nullptr);
  EXPECT_EQ(DP_RTREPAIRPIPE(pipe.get(), destination.get(), false), kDpErrorGridClosed);
  DP_GFCLOSEERROR(pipe.get());
  EXPECT_FALSE(IsMapped("libQt6"));

  // A host with windows of its own still copies, though KXDATA cannot reach them.
  const kernel::Library layer(kWindowLayerName);
  ASSERT_TRUE(kernel::IsModuleMapped(kWindowLayerName));
  EXPECT_EQ(DP_RTRUNPIPE(pipe.get(), copying.c_str()), kDpSuccess) << pipe->message;
  EXPECT_EQ(pipe->status->errorRows, 1u);
}

TEST(WindowPart, WithoutItEachDialogAndTheErrorGridFailAsTheirExportsSay) {
  const bool hasPart =
      std::filesystem::exists(kernel::ModuleDirectory() / "libkxos-window-part.so");
  if (std::getenv(kWithoutPartVariable)) {
    ASSERT_FALSE(hasPart);
    ExpectEveryExportToFail();
    return;
  }
  // Runs this test again on a copy of the libraries without the window part.
  ASSERT_TRUE(hasPart);
  const support::TempFolder folder;
  const std::filesystem::path libraries = folder.Root() / "lib";
  std::filesystem::create_directory(libraries);
  for (const auto& entry : std::filesystem::directory_iterator(KX_LIB_DIR)) {
    if (entry.path().filename() == "libkxos-window-part.so") continue;
    std::filesystem::copy(entry.path(), libraries / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
  }
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const support::ProgramResult result = support::RunProgram(
      {"env", std::string(kWithoutPartVariable) + "=1", "LD_LIBRARY_PATH=" + libraries.string(),
       KX_BIN_DIR "/window_part_test",
       std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_THAT(result.output, testing::HasSubstr("[  PASSED  ] 1 test.")) << result.output;
}

}  // namespace
}  // namespace window_part
