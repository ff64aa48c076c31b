/*
 * Parses pipeline definitions from text, checks what the pipe then holds and turns it back into
 * text. Read fills pipe_, and Written adjusts the names and types of its tables before writing, so
 * it needs a Read that succeeded. Small wraps one setting, column list or retrieval in an
 * otherwise minimal definition. Bad texts go through Run instead of Read, so that state, message
 * and events can be checked as well. Damaged texts are sent down both ways at the end.
 */
#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "tests/support/mutator.h"

namespace kxdata {
namespace {

using kernel::Format;

// A tilde makes the next character literal: a~(1~,2~) is read as a(1,2), and b~~~" as b~". Layout
// counts as much as content, because the first test compares the written text with this one byte
// for byte, line breaks and order of items included.
constexpr char kStored[] =
    "PIPELINE(source_connect=a~(1~,2~),destination_connect=b~~~\",type=replace,commit=20,"
    "errors=70000,keyname=\"k~\"\",attributes=yes)\r\n"
    "SOURCE(name=\"emp/dept\",COLUMN(type=long,name=\"emp.id\",dbtype=\"integer\",key=yes,"
    "nulls_allowed=no)\r\n"
    " COLUMN(type=decimal,name=\"dept.pay\",dbtype=\"decimal(10,2)\",nulls_allowed=yes))\r\n"
    "RETRIEVE(statement=\"select ~\"id~\", '~~' from emp\",arguments((low,Number),(at,Datatime "
    "array)))\r\n"
    "DESTINATION(name=\"hr.copy\",COLUMN(type=varchar,name=\"id\",dbtype=\"varchar(12)\",key=yes,"
    "nulls_allowed=no,initial_value=\"~\"~~\")\r\n"
    " COLUMN(type=decimal,name=\"pay\",dbtype=\"decimal(10,2)\",nulls_allowed=yes))\r\n";

class Definition : public PipelineTest {
 protected:
  int32_t Read(const std::string& text) { return DP_TEXTTOBLOCKS(pipe_, text.c_str(), false); }

  /// Writes back what has just been read.
  std::string Written() {
    DbiContext* destination = pipe_->destination;
    // The list is kept in the connection's context, so the request is sent only while there is
    // none. Types can't be adjusted before it is there.
    if (!destination->typeList) {
      destination->request = DbiRequest::TypeList;
      DBI_DATABASEINFO(destination);
      destination->typeList = destination->result.list;
    }
    PDP_ADJUSTNAMES(pipe_, pipe_->source, pipe_->sourceTable);
    PDP_ADJUSTNAMES(pipe_, destination, pipe_->destinationTable);
    PDP_ADJUSTTYPES(pipe_, destination->typeList, pipe_->destinationTable, false);
    return Take(DP_BLOCKSTOTEXT(pipe_));
  }

  // The same columns go into SOURCE and DESTINATION, so a bad column entry is bad in both.
  // DESTINATION gets no name of its own.
  static std::string Small(std::string_view settings, std::string_view columns = "COLUMN(name=c)",
                           std::string_view retrieval = "") {
    return Format("PIPELINE(%s)SOURCE(name=t,%s)RETRIEVE(%s)DESTINATION(%s)", settings, columns,
                  retrieval, columns);
  }
};

TEST_F(Definition, IsReadAndWrittenBackUnchanged) {
  ASSERT_EQ(Read(kStored), kDpSuccess);
  const DPTABLE& source = *pipe_->sourceTable;
  EXPECT_STREQ(pipe_->sourceConnect, "a(1,2)");
  EXPECT_STREQ(source.retrieveStatement, "select \"id\", '~' from emp");
  EXPECT_EQ(source.arguments->arguments[1].type, kDpArgDateTimeArray);
  EXPECT_EQ(
      Format("%d %d,%d", source.columns[0].size, source.columns[1].size, source.columns[1].scale),
      "40 11,2");
  EXPECT_EQ(Written(), kStored);

  // The stored text said attributes=yes, but an append is written without that item. A tiny
  // integer column is written with the word int.
  pipe_->type = kDpAppend;
  pipe_->sourceTable->columns[0].dataType = kDbiTypeTinyInt;
  EXPECT_THAT(Take(DP_BLOCKSTOTEXT(pipe_)),
              testing::AllOf(testing::HasSubstr("COLUMN(type=int,"),
                             testing::Not(testing::HasSubstr("attributes"))));
  // This data type can't be written, so there is no text at all and the reason is left in
  // pipe_->result.
  pipe_->sourceTable->columns[0].dataType = kDbiTypeWideInt;
  EXPECT_EQ(DP_BLOCKSTOTEXT(pipe_), nullptr);
  EXPECT_EQ(pipe_->result, kDpInvalidDefinition);
}

TEST_F(Definition, KeywordsIgnoreCaseAndNumbersAreReadLeniently) {
  // The 45 digits leave the commit interval at 100, while a word in place of a number is read as
  // 0. Neither makes the definition invalid.
  ASSERT_EQ(Read(Small("\r\n Type = Update ,COMMIT=" + std::string(45, '7') + ",errors=many")),
            kDpSuccess);
  EXPECT_EQ(pipe_->type, kDpUpdate);
  EXPECT_EQ(pipe_->commitInterval, 100);
  EXPECT_EQ(pipe_->errorLimit, 0);
  // A destination without a name takes that of the source.
  EXPECT_STREQ(pipe_->destinationTable->givenName, "t");
}

TEST_F(Definition, ABadOneIsRefusedAndChangesNothing) {
  // A good definition is read first, so that there are tables and a type which a refused one could
  // spoil.
  ASSERT_EQ(Read(kStored), kDpSuccess);
  const DPTABLE* before = pipe_->sourceTable;
  pipe_->name = NewText({pipe_->storage, pipe_->pool}, "nightly");
  const std::string column = "COLUMN(name=c)";
  for (const std::string& text :
       Texts{"", "pipeline" + Small("").substr(8), Small("type=append,colour=red"),
             Small("type=merge"), Small("\ttype=create"), Small("keyname=\"open"),
             Small("type=append", ""), Small("", "COLUMN(name=)"), Small("", "COLUMN(type=number)"),
             Small("", column, "arguments((a))"), Small("", column, "arguments((a,Blob))"),
             Small("", column, Format("arguments((%s,Date))", std::string(41, 'a'))),
             Small("", column, "statement=" + std::string(64001, 's'))}) {
    EXPECT_EQ(Run(text), kDpInvalidDefinition) << text.substr(0, 120);
    EXPECT_EQ(pipe_->state, kDpStatePipeline);
    EXPECT_STREQ(pipe_->message, "Could not open pipeline 'nightly'.");
    // Run empties events_ first, so an empty list proves that the refused text sent no event.
    // kDpReplace is the type that kStored set.
    EXPECT_TRUE(events_.empty() && pipe_->sourceTable == before && pipe_->type == kDpReplace);
  }
}

TEST_F(Definition, HasALimitOnColumnsButNotOnLength) {
  std::string columns;
  // Each entry has 42 characters, so 1,029 of them in both tables make a text of more than 86,000.
  // That is longer than the statement of 64,001 characters which the test above sees refused.
  for (int i = 0; i < kDpMaxColumns; ++i) columns += "COLUMN(type=char,name=a_long_column_name),";
  EXPECT_EQ(Read(Small("", columns)), kDpSuccess);
  EXPECT_EQ(Read(Small("", columns + "COLUMN(name=c)")), kDpTooManyColumns);
  EXPECT_STREQ(pipe_->message, "1030 columns exceeds the maximum limit of 1029 columns.");
}

TEST_F(Definition, ADamagedOneIsRefusedOrRuns) {
  support::Mutator mutator(5);
  for (int round = 0; round < 3000; ++round) {
    const int32_t result = Read(mutator.Mutate(kStored));
    ASSERT_THAT(result, testing::AnyOf(kDpSuccess, kDpInvalidDefinition));
    // What is written isn't compared; a damaged definition that was still accepted must merely get
    // through the writing.
    if (result == kDpSuccess) Written();
  }
  // The limit of four rows keeps 500 runs short. Each round damages the intact text again, so
  // damage doesn't add up.
  const std::string runnable = Define("type=replace", "select * from emp limit 4");
  for (int round = 0; round < 500; ++round) {
    EXPECT_LE(Run(mutator.Mutate(runnable)), kDpSuccess);
    DP_GFCLOSEERROR(pipe_);
  }
}

}  // namespace
}  // namespace kxdata
