/*
 * Writes the same small table through ExportWriter in different formats and checks what comes out.
 * Four formats are read back by a separate Python script, others are matched against pieces of
 * their raw bytes. Write defines the three columns before it sends any field, then sends the
 * fields row by row and returns the result of Close. Bytes builds on it and returns the finished
 * file, which lives in the fixture's temporary folder.
 */
#include "kxcore/export_writer.h"

#include <gmock/gmock.h>

#include "kernel/bytes.h"
#include "kxcore/date_time.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"
#include "user/clipboard.h"

namespace kxcore {
namespace {

using namespace std::string_literals;
using enum ExportFormat;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class Export : public testing::Test {
 protected:
  ExportResult Write(ExportFormat format, std::string_view name, int copies = 1) {
    const auto writer = ExportWriter::Open(format, folder_.Path(name), /*headers=*/true);
    writer->DefineColumn("(None)", 255, ExportType::Text);
    writer->DefineColumn("(None)", 255, ExportType::Date);
    writer->DefineColumn("(None)", 255, ExportType::Number);
    for (int copy = 0; copy < copies; ++copy) {
      // The second row gives a number to the text column and a text to the date column, so the
      // writer has to convert. The first text holds both quotes, a semicolon and a byte outside
      // ASCII, which the formats escape differently.
      for (const ExportField& field : std::initializer_list<ExportField>{
               "O'Neil, \"Jr\";\xE9"s, MakeDateTime(1995, kJanuary, 2), -1.25,  //
               7.0, "1996-02-29"s, 100.0}) {
        writer->WriteField(field);
      }
    }
    return writer->Close();
  }

  std::string Bytes(ExportFormat format) {
    EXPECT_EQ(Write(format, "table"), ExportResult::Done);
    return folder_.Read("table");
  }

  support::TempFolder folder_;
};

TEST_F(Export, IndependentReadersSeeTheSameRows) {
  const struct {
    ExportFormat format;
    const char* name;
    // All columns carry the same title. Where titles become field names they must be distinct and
    // plain, so the parentheses go and repeats get _2 and _3; dBase also wants capitals.
    std::string titles;
  } kCases[] = {{Xls, "table.xls", "(None)|(None)|(None)"},
                {Csv, "table.csv", "(None)|(None)|(None)"},
                {DBase3, "table.dbf", "NONE|NONE_2|NONE_3"},
                {Sql, "table.sql", "None|None_2|None_3"}};
  for (const auto& [format, name, titles] : kCases) {
    ASSERT_EQ(Write(format, name), ExportResult::Done);
    EXPECT_EQ(support::RunProgram(
                  {"/usr/bin/python3", KX_TEST_SOURCE_DIR "/read_export.py", folder_.Path(name)})
                  .output,
              titles + "\nO'Neil, \"Jr\";\xE9|1995-01-02|-1.25\n7|1996-02-29|100\n")
        << name;
  }
}

TEST_F(Export, TheOtherFormatsHaveTheirOwnEscapesAndCounts) {
  // Y3 counts the title row and two data rows. Semicolons are doubled inside a text, and 34701 is
  // 1995-01-02 as a day number of the 1900 calendar.
  EXPECT_THAT(Bytes(Sylk),
              AllOf(HasSubstr("B;Y3;X3\r\n"), HasSubstr("K\"O'Neil, \"Jr\";;\xE9\"\r\n"),
                    HasSubstr("F;P1;Y2;X2\r\nC;Y2;X2;K34701\r\n"), EndsWith("E\r\n")));
  EXPECT_THAT(Bytes(Dif), AllOf(HasSubstr("TUPLES\r\n0,3\r\n"), HasSubstr("\"\"Jr\"\""),
                                EndsWith("0,100\r\nV\r\n-1,0\r\nEOD\r\n")));
  EXPECT_THAT(Bytes(Wks),
              AllOf(StartsWith("\0\0\2\0\4\4"s), HasSubstr("'O'Neil"), EndsWith("\1\0\0\0"s)));
  EXPECT_EQ(Bytes(Wk1), Bytes(Wks));

  const std::string dbase2 = Bytes(DBase2);
  EXPECT_THAT(dbase2, AllOf(StartsWith("\2\2\0"s), EndsWith("1996-02-29100.00\x1A")));
  // The size is a fixed header of 521 bytes, two records of the length stored at offset 6, and the
  // closing 0x1A.
  EXPECT_EQ(dbase2.size(), 521 + 2 * kernel::Load<uint16_t>(&dbase2[6]) + 1);
}

TEST_F(Export, TheClipboardGetsTheTabText) {
  EXPECT_EQ(Write(ExportFormat::Clipboard, "unused"), ExportResult::Done);
  // A path is passed for the clipboard too, but no file may appear there.
  EXPECT_FALSE(folder_.Has("unused"));
  EXPECT_THAT(Bytes(TabText), EndsWith("\r\n7\t1996-02-29\t100\r\n"));
  EXPECT_EQ(user::Clipboard().GetText(), Bytes(TabText));
}

TEST_F(Export, AFailureIsReportedAndLeavesTheOldFile) {
  EXPECT_EQ(ExportWriter::Open(Csv, folder_.Path("missing/a.csv"), false), nullptr);
  folder_.Write("a.wks", "old");
  // 5000 copies of two rows make 10,000 data rows, more than this format takes. The file already
  // at the path must survive the failure.
  EXPECT_EQ(Write(Wks, "a.wks", 5000), ExportResult::TooLarge);
  EXPECT_EQ(folder_.Read("a.wks"), "old");
}

}  // namespace
}  // namespace kxcore
