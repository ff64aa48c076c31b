// Importing and saving a graph's data.
#include <sqlite3.h>

#include <set>

#include "kernel/scope.h"
#include "tests/kxchart/graph/graph_fixture.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_folder.h"
#include "user/clipboard.h"

namespace kxchart::test {
namespace {

using testing::HasSubstr;

// Carries rows of series, category and value into a graph from a string, a file or the clipboard,
// and out again in each file type. Import answers with the number of rows taken or a negative
// code, and the tests compare that as well as the data that arrive. Saved writes one file in a
// temporary folder and reads it back as text, so a saved graph can be compared, imported again or
// run as SQL. Failing imports and saves must leave memory and existing files as they were.
constexpr char kRows[] = "S1\tJan\t10\r\nS1\tFeb\t20\r\nS2\tJan\t5\r\n";
// The exact value matters: the tests below pass 1 and get rows without a header line.
constexpr int16_t kWithHeaders = -1;

class Transfer : public GraphFixture {
 protected:
  // Categories come out sorted, so Feb stands before Jan, and S2 has no value for Feb. The reset
  // at the end gives the next source an empty graph, so rows left from the last one cannot pass
  // for its own.
  void ExpectRowsAndReset() {
    EXPECT_THAT(Categories(), ElementsAre("Feb", "Jan"));
    EXPECT_EQ(Items(1), "20 10");
    EXPECT_EQ(Items(2), "- 5");
    BGR_RESET(graph_, BGR_RESET_ALL);
  }

  std::string Saved(int16_t type, int16_t headers = kWithHeaders) {
    EXPECT_EQ(BGR_SAVEAS(graph_, folder_.Path("out.txt").c_str(), type, headers), 0);
    return folder_.Read("out.txt");
  }

  support::TempFolder folder_;
};

TEST_F(Transfer, EverySourceGivesTheSameRows) {
  EXPECT_EQ(Import(kRows), 3);
  ExpectRowsAndReset();
  ASSERT_TRUE(user::Clipboard().SetText(kRows));
  EXPECT_EQ(Import("", BGR_IMPORT_CLIPBOARD), 3);
  ExpectRowsAndReset();
  // The dot in the folder's name must not be taken for the start of the extension. The next file
  // has its extension in capitals, bare line feeds and no line end after its last row.
  EXPECT_EQ(Import(folder_.Write("a.b/data.txt", kRows), BGR_IMPORT_FILE), 3);
  ExpectRowsAndReset();
  EXPECT_EQ(
      Import(folder_.Write("LF.TXT", "S1\tJan\t10\nS1\tFeb\t20\nS2\tJan\t5"), BGR_IMPORT_FILE), 3);
  ExpectRowsAndReset();
}

TEST_F(Transfer, ASourceThatCannotBeReadGivesItsCodeAndKeepsNoMemory) {
  const kxcore::PoolUsage before = kxcore::TotalUsage(storage_.Manager());
  user::Clipboard().Empty();
  EXPECT_EQ(Import("", BGR_IMPORT_CLIPBOARD), BGR_IMPORT_NO_ITEM);
  // The first row, 3, lies after the last, 2.
  EXPECT_EQ(Import(kRows, BGR_IMPORT_STRING, 3, 2), BGR_IMPORT_BAD_RANGE);
  EXPECT_EQ(Import(kRows, 4), BGR_IMPORT_BAD_SOURCE);
  EXPECT_EQ(Import(folder_.Path("missing.txt"), BGR_IMPORT_FILE), BGR_IMPORT_UNREADABLE);
  // The file has three rows, so there is nothing from row 4 on.
  EXPECT_EQ(Import(folder_.Write("short.txt", kRows), BGR_IMPORT_FILE, 4), -1);
  // None of these ends in the one extension that is accepted; in "a.txt/b" it belongs to the
  // folder.
  for (const char* name : {"data.csv", "data", "a.txt/b", "data."}) {
    EXPECT_EQ(Import(folder_.Write(name, kRows), BGR_IMPORT_FILE), BGR_IMPORT_NO_FILTER) << name;
  }
  EXPECT_EQ(kxcore::TotalUsage(storage_.Manager()), before);
}

TEST_F(Transfer, AnImportEndsAtTheFirstRowThatDoesNotFit) {
  // A Ctrl-Z ends the text, a numeric category does not fit the text category "A", and a value
  // must be a number. These stop the import and give the count so far. A row that lacks its value
  // gives a code instead, but the first row stays in the graph in each case, and the good rows
  // after the ending are not read.
  const std::pair<const char*, int> endings[] = {
      {"\x1A", 1}, {"T\t7\t2\r\n", 1}, {"T\tB\ttext\r\n", 1}, {"T\tB\r\n", BGR_IMPORT_NO_ITEM}};
  for (const auto& [ending, result] : endings) {
    BGR_RESET(graph_, BGR_RESET_ALL);
    EXPECT_EQ(Import(std::string("S\tA\t1\r\n") + ending + kRows), result) << ending;
    EXPECT_THAT(SeriesNames(), ElementsAre("S"));
    EXPECT_EQ(Items(1), "1");
  }
}

TEST_F(Transfer, RowsAndColumnsAreChosenWithoutACap) {
  std::string rows;
  // More rows than a signed 16-bit counter can hold, which ends at 32,767.
  for (int row = 1; row <= 33'000; ++row) {
    rows += "skip\tS\t" + std::to_string(row) + "\t1\tskip\r\n";
  }
  // Takes rows 9 to 11 and starts at column 2, so the first column is passed over and the fifth is
  // not used. In the later call a last row of 0 means up to the end.
  EXPECT_EQ(Import(rows, BGR_IMPORT_STRING, 9, 11, 2), 3);
  EXPECT_THAT(Categories(), ElementsAre("9", "10", "11"));
  EXPECT_EQ(Import(rows, BGR_IMPORT_STRING, 1, 0, 2), 33'000);
}

TEST_F(Transfer, ACellGetsTheFirstTypeThatReadsAllOfIt) {
  // A number must be read to its end and be finite, so "3.25x" and "inf" are strings. "0e-999"
  // really is zero, but "1e-999" only becomes zero by underflow and stays a string. An empty cell
  // counts as a number.
  const std::pair<const char*, int16_t> cells[] = {
      {"10:30", BGR_DATA_TIME},
      {"1995-03-07", BGR_DATA_DATE},
      {"1995-03-07 10:30", BGR_DATA_DATETIME},
      {"3.25", BGR_DATA_NUMBER},
      {"3.25x", BGR_DATA_STRING},
      {"", BGR_DATA_NUMBER},
      {"inf", BGR_DATA_STRING},
      {"1995", BGR_DATA_NUMBER},
      {"0x10", BGR_DATA_STRING},
      {"0e-999", BGR_DATA_NUMBER},
      {"1e-999", BGR_DATA_STRING},
  };
  for (const auto& [cell, type] : cells) {
    EXPECT_EQ(Import(std::string("S\t") + cell + "\t1"), 1);
    EXPECT_EQ(Get<int16_t>(BGR_GETCATEGORYDATATYPE), type) << cell;
  }
}

TEST_F(Transfer, DamagedTextsImportAndPaintWithoutHarm) {
  support::Mutator mutator(7);
  const std::string samples[] = {kRows,
                                 "S\t1995-01-31 23:59:59.5\t1e308\r\nT\t2001-02-28 00:00\t-3\r\n",
                                 "@OVERLAY\tS\t10:30\t1995-12-31\r\nS\t5\t11:30\r\n"};
  for (int round = 0; round < 600; ++round) {
    BGR_SETGRAPHTYPE(graph_, static_cast<int16_t>(mutator.Below(BGR_TYPE_LINE_3D + 1)));
    // A damaged text may yield no item, but no code below that one. The paint that follows has no
    // result to compare; it has to cope with whatever was imported, in whichever graph type was
    // drawn.
    EXPECT_GE(Import(mutator.Mutate(samples[round % std::size(samples)])), BGR_IMPORT_NO_ITEM);
    Record();
  }
}

TEST_F(Transfer, SavedTextImportsAgain) {
  Import(kRows);
  BGR_SETAXISLABEL(graph_, BGR_AXIS_VALUE, "Sales");
  BGR_SETSERIESLABEL(graph_, 1, "only shown");
  // The file holds the name S1, not the label, which is for display only. Otherwise the rows could
  // not be imported under the same series again.
  EXPECT_EQ(Saved(BGR_FILE_TEXT, 1), "S1\tFeb\t20\r\nS1\tJan\t10\r\nS2\tJan\t5\r\n");
  EXPECT_THAT(Saved(BGR_FILE_TEXT), testing::StartsWith("(None)\t(None)\tSales\r\nS1"));
  EXPECT_EQ(BGR_SAVEAS(graph_, nullptr, BGR_FILE_CLIPBOARD, 0), 0);

  BGR_RESET(graph_, BGR_RESET_ALL);
  // Starts at row 2 because the last save to this file wrote a header line. The clipboard copy was
  // made without one and is read from its first row.
  EXPECT_EQ(Import(folder_.Path("out.txt"), BGR_IMPORT_FILE, 2), 3);
  ExpectRowsAndReset();
  EXPECT_EQ(Import("", BGR_IMPORT_CLIPBOARD), 3);
  ExpectRowsAndReset();
}

TEST_F(Transfer, EachTypeIsWrittenByItsOwnWriter) {
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_SCATTER);
  // The name holds an apostrophe, a comma and double quotes, which the writers have to escape in
  // their different ways. CSV doubles the quotes and encloses the cell.
  Import("O'Neil, \"Jo\"\t1995-03-07\t1.5");
  EXPECT_EQ(Saved(BGR_FILE_CSV, 0), "\"O'Neil, \"\"Jo\"\"\",1995-03-07,1.5\r\n");
  // An unknown type is written as Excel, and WK1 gives the same bytes as WKS.
  EXPECT_EQ(Saved(99), Saved(BGR_FILE_EXCEL));
  EXPECT_EQ(Saved(BGR_FILE_WK1), Saved(BGR_FILE_WKS));
  std::set<std::string> files;
  for (int16_t type = BGR_FILE_EXCEL; type <= BGR_FILE_SQL; ++type) {
    // The set keeps equal files once, so WK1 and WKS count as one of the nine. The part looked for
    // is free of quotes, as their escaping differs from writer to writer.
    EXPECT_THAT(*files.insert(Saved(type)).first, HasSubstr("Neil, ")) << type;
  }
  EXPECT_EQ(files.size(), 9U);

  sqlite3* database = nullptr;
  sqlite3_open(":memory:", &database);
  const kernel::ScopeExit close([&] { sqlite3_close(database); });
  EXPECT_EQ(sqlite3_exec(database, Saved(BGR_FILE_SQL).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Only changed rows are counted, not the creation of a table, so 1 means that the one row was
  // inserted.
  EXPECT_EQ(sqlite3_total_changes(database), 1);
}

TEST_F(Transfer, AFailedSaveLeavesTheOldFile) {
  Import(kRows);
  EXPECT_EQ(BGR_SAVEAS(graph_, folder_.Path("no/such.txt").c_str(), BGR_FILE_TEXT, 0), -1);
  // An item without a category makes the data themselves impossible to save, although the path is
  // good. The file that was there must keep its content.
  BGR_INSERTITEM(graph_, 1, 0, 30, nullptr);
  EXPECT_EQ(BGR_SAVEAS(graph_, folder_.Write("old.txt", "old").c_str(), BGR_FILE_TEXT, 0), -1);
  EXPECT_EQ(folder_.Read("old.txt"), "old");
}

}  // namespace
}  // namespace kxchart::test
