/*
 * Takes one small sales table through the database and chart libraries and through two of the
 * built programs. MakeSource writes the table, copy_table copies it, and the copy then serves both
 * the compiler and FillSeries, which feeds the graph. A second test reads the dynamic linker's
 * trace to see which libraries the two programs load.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "kxchart/bgr.h"
#include "kxcore/list.h"
#include "kxdata/dbi.h"
#include "tests/support/canvas.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace {

using support::RunProgram;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

using Connection = std::unique_ptr<DbiContext, decltype(&DBI_DISCONNECT)>;

constexpr char kScript[] = R"(function decimal taxed(long id)
  decimal amount
  select amount into :amount from sales where id = :id;
  return amount * 1.0825
end function
)";

class LibrariesTogether : public testing::Test {
 protected:
  // The connection is closed by its deleter when it goes out of scope. It must not outlive
  // storage_, whose manager it was made with.
  Connection Connect(const std::string& file) {
    Connection connection(
        DBI_LOGIN(storage_.Manager(), "SQLite", nullptr, nullptr, nullptr, "Create=1"),
        DBI_DISCONNECT);
    DBI_CONNECT(connection.get(), file.c_str(), nullptr, nullptr, nullptr);
    return connection;
  }

  // An ASSERT in here leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  void MakeSource(const std::string& file) {
    const Connection source = Connect(file);
    for (const char* statement :
         {"create table sales (id integer primary key, month varchar(9), amount decimal(8,2))",
          "insert into sales values (1, 'Jan', 120.5), (2, 'Feb', 80.25), (3, 'Mar', 95)"}) {
      DBI_STEP(source.get(), statement);
      ASSERT_FALSE(DBI_ERRORSQL(source.get())) << source->message;
    }
    DBI_COMMIT(source.get());
  }

  void FillSeries(HGRAPH graph, int32_t series, const std::string& file) {
    const Connection copy = Connect(file);
    DBI_PREPARE(copy.get(), "select month, amount from sales order by id", 0);
    const auto columns = kxcore::Items<DbiColumnBlock>(DBI_DESCRIBE(copy.get(), 0));
    // Both columns are used by index below, so a failed prepare or describe has to end here.
    ASSERT_EQ(columns.size(), 2) << copy->message;

    // The buffers are bound by address: month must not be resized, and month, amount and
    // indicators must all live until the last fetch.
    std::string month(columns[0]->length, '\0');
    double amount = 0;
    int32_t indicators[2];
    columns[0]->value = month.data();
    columns[0]->indicator = &indicators[0];
    // Asks for the decimal(8,2) column as a double, the type of the variable it is fetched into.
    columns[1]->dataType = kDbiTypeDouble;
    columns[1]->value = &amount;
    columns[1]->indicator = &indicators[1];
    DBI_EXECUTE(copy.get(), /*bind=*/1);
    // The comma fetches first and then tests the code that the fetch left, so the end of the rows
    // and an error both end the loop.
    while (DBI_FETCHNEXT(copy.get()), copy->errorCode == kDbiSuccess) {
      BGR_INSERTITEM(graph, series, 0, amount, month.c_str());
    }
  }

  support::TempFolder folder_;
  kxcore::Storage storage_;
};

TEST_F(LibrariesTogether, ACopiedTableIsCompiledAgainstAndGraphed) {
  const std::string source = folder_.Path("source.db");
  const std::string copy = folder_.Path("copy.db");
  ASSERT_NO_FATAL_FAILURE(MakeSource(source));
  ASSERT_EQ(RunProgram({KX_BIN_DIR "/copy_table", source, copy, "sales"}).output,
            "3 read, 3 written, 0 in error\n");

  const support::ProgramResult compiled = RunProgram(
      {KX_BIN_DIR "/compile_script", "--database", copy, folder_.Write("tax.scr", kScript)});
  EXPECT_EQ(compiled.status, 0);
  EXPECT_THAT(compiled.output, AllOf(HasSubstr("SqlSelect"), HasSubstr("PushDecimal")));

  const HGRAPH graph = BGR_CREATEGRAPH(nullptr, storage_.Manager(), nullptr, 400, 300);
  BGR_SETGRAPHTYPE(graph, BGR_TYPE_COLUMN);
  // Without sorting, the categories stay in the order of insertion, which is by id: Jan, Feb, Mar,
  // as the CSV below expects.
  BGR_SETCATEGORYSORT(graph, BGR_SORT_NONE);
  FillSeries(graph, BGR_CREATESERIES(graph, "Sales", 0), copy);
  EXPECT_EQ(BGR_SAVEAS(graph, folder_.Path("graph.csv").c_str(), BGR_FILE_CSV, 0), 0);
  EXPECT_EQ(folder_.Read("graph.csv"), "Sales,Jan,120.5\r\nSales,Feb,80.25\r\nSales,Mar,95\r\n");

  const support::Canvas canvas({400, 300});
  EXPECT_EQ(BGR_SHOWGRAPH(graph, canvas.dc(), 0, 0, 400, 300), 0);
  // The graph covers 120,000 pixels, so pure red must fill a little over 4 percent of it.
  EXPECT_GT(canvas.Count(gdi::Rgb(255, 0, 0)), 5000);
  BGR_DESTROYGRAPH(graph);
}

TEST_F(LibrariesTogether, CopyingAndCompilingLoadNothingThatShowsWindows) {
  const std::string source = folder_.Path("source.db");
  const std::string copy = folder_.Path("copy.db");
  ASSERT_NO_FATAL_FAILURE(MakeSource(source));
  const std::string script = folder_.Write("tax.scr", kScript);
  // The dynamic linker names every file that it maps, and every one that a module opens.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{KX_BIN_DIR "/copy_table", source, copy, "sales"},
        {KX_BIN_DIR "/compile_script", "--quiet", "--database", copy, script}}) {
    std::vector<std::string> traced = {"env", "LD_DEBUG=files"};
    traced.insert(traced.end(), command.begin(), command.end());
    const support::ProgramResult result = RunProgram(traced);
    EXPECT_EQ(result.status, 0) << result.output;
    // Shows that the trace reached the output; without a trace the check below would pass while
    // proving nothing.
    EXPECT_THAT(result.output, HasSubstr("libkxdata.so"));
    EXPECT_THAT(result.output, Not(AnyOf(HasSubstr("libQt6"), HasSubstr("libkxos-user"),
                                         HasSubstr("libkxos-gdi"), HasSubstr("window-part"))))
        << command[0];
  }
}

}  // namespace
