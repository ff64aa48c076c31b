/*
 * Runs pipelines into a table that already holds three of the source's 250 keys, then edits and
 * repairs the rejected rows in the error grid. The constructor creates that table with ids 3, 77
 * and 143, so a later append rejects exactly these rows unless the test changes the table. Tests
 * change cells through Set or simulated keys, call Repair, and compare the grid, the counts and
 * the destination. Cancelling, closing the window and failing commits are timed with At or a
 * scripted request.
 */
#include "kxgrid/grid.h"
#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "tests/support/window_driver.h"

namespace kxdata {
namespace {

using testing::ElementsAre;

class ErrorGrid : public PipelineTest {
 protected:
  // Grid columns count from 1: the error message comes first, then the columns of emp in the order
  // of its create statement.
  enum Column { kMessage = 1, kId, kName, kPay, kHired, kNote };

  /// The destination has three of the source's keys already.
  ErrorGrid() {
    Run(Define("type=create", "select * from emp where id in (3, 77, 143)"));
    // onEvent_ has one slot, so a test that calls At itself replaces this action and leaves the
    // window's size alone.
    At(kDpDetailFirstErrorRow, 1, [&] { user::MoveWindow(Grid(), {0, 0, 800, 200}); });
  }

  HWND Grid() const { return pipe_->status->errorWindow; }

  Texts Cells(Column column) const {
    Texts cells;
    for (int32_t row = 1; row <= kxgrid::Send(Grid(), kxgrid::GridMessage::RowCount); ++row) {
      cells.push_back(kxgrid::GetCellText(Grid(), row, column).value);
    }
    return cells;
  }

  void Set(int32_t row, Column column, const char* text) const {
    kxgrid::SetCellText(Grid(), row, column, text);
  }

  int32_t Repair() {
    events_.clear();
    return DP_RTREPAIRPIPE(pipe_, pipe_->destination, false);
  }
};

TEST_F(ErrorGrid, RejectedRowsAreKeptEditedAndRepaired) {
  EXPECT_EQ(Run(Define("type=append,errors=0")), kDpSuccess);
  // The written count includes rejected rows: 250 were tried, though only 247 were added to the
  // three already there. With errors=0 three rejections don't end the run.
  EXPECT_EQ(Counts(), "250/250/3");
  EXPECT_THAT(Texts(events_.begin(), events_.begin() + 4),
              ElementsAre("1/1", "0/50", "3/3", "0/51"));
  EXPECT_THAT(Cells(kId), ElementsAre("3", "77", "143"));
  // Row 3 has 3 * 12.25 - 500 = -463.25. Both 77 and 143 are multiples of 11, for which the source
  // has a null, shown as an empty cell.
  EXPECT_THAT(Cells(kPay), ElementsAre("-463.25", "", ""));
  EXPECT_THAT(Cells(kMessage), testing::Each("UNIQUE constraint failed: emp.id"));

  support::TypeText(Grid(), "1003");
  support::PressKey(Grid(), user::VK_DOWN);
  // Nothing ends this edit before Repair, which has to accept the pending text itself for row 77
  // to get its new key.
  support::TypeText(Grid(), "1077");
  pipe_->flags |= kDpErrorRowsWaiting;
  EXPECT_EQ(Repair(), kDpSuccess);
  EXPECT_EQ(Counts(), "3/3/1");
  EXPECT_THAT(Cells(kId), ElementsAre("143"));
  // Row 3 brings its note of 5,000 bytes and row 77 its null name and pay, so neither may suffer
  // from the way through the grid.
  EXPECT_EQ(Copy("select name, pay, hired, note from emp where id > 1000 order by id"),
            Source("select name, pay, hired, note from emp where id in (3, 77)"));
  // The flag stays while row 143 is still in the grid, and goes once the last row has been
  // repaired.
  EXPECT_EQ(pipe_->flags, kDpErrorRowsWaiting);

  Set(1, kId, "1143");
  EXPECT_EQ(Repair(), kDpSuccess);
  EXPECT_EQ(CopiedRows(), 253);
  EXPECT_EQ(pipe_->flags, 0);
  EXPECT_EQ(Repair(), kDpSuccess);
  EXPECT_THAT(events_, ElementsAre()) << "nothing is left to do";
}

TEST_F(ErrorGrid, TheLimitEndsTheRunAndTheIntervalDecidesWhatStays) {
  EXPECT_EQ(Run(Define("type=append,errors=2,commit=0")), kDpErrorLimitReached);
  EXPECT_STREQ(pipe_->message, "Maximum error limit has been reached.");
  // The second rejection comes at row 77, when a block of 100 has already been read.
  EXPECT_EQ(Counts(), "100/77/2");
  EXPECT_THAT(Cells(kId), ElementsAre("3", "77"));
  EXPECT_EQ(CopiedRows(), 3);
  DP_GFCLOSEERROR(pipe_);

  EXPECT_EQ(Run(Define("type=append,errors=2,commit=100")), kDpErrorLimitReached);
  // The 77 rows tried less 2 rejected give 75, which are committed and join the first 3. With
  // commit=0 they were rolled back.
  EXPECT_EQ(CopiedRows(), 78);
}

TEST_F(ErrorGrid, ClosingItStopsTheRunEvenInTheLastBlock) {
  // Blocks of 100 make three of 250 rows, so 3 is the last. Rows 3 and 77 fail in the first, so
  // the grid is open by the time either action closes it.
  for (const int block : {1, 3}) {
    At(kDpDetailBlockWritten, block, [&] { support::CloseWindow(Grid()); });
    EXPECT_EQ(Run(Define("type=append,commit=0")), kDpErrorGridClosed);
    EXPECT_EQ(events_.back(), "2/52");
    EXPECT_EQ(CopiedRows(), 3);
  }
  EXPECT_EQ(Repair(), kDpErrorGridClosed);
}

TEST_F(ErrorGrid, RowsComeBackWhenTheirRepairIsRolledBack) {
  Run(Define("type=append,commit=0"));
  // With the old keys gone, all three rows could now be repaired unedited.
  Copy("delete from emp");
  At(kDpDetailBlockWritten, 2, [&] { DP_RTCANCELPIPE(pipe_); });
  EXPECT_EQ(Repair(), kDpSuccess);
  // Rows 3 and 77 had been written when the second block was reported. The rollback puts them back
  // behind 143, which was not yet tried.
  EXPECT_THAT(Cells(kId), ElementsAre("143", "3", "77"));

  // The action set by At has fired and can't fire again. Rows 143 and 3 fill the first commit,
  // which passes; the commit for 77 fails, so only that row returns.
  pipe_->commitInterval = 2;
  int commits = 0;
  driver_.On(DbiRequest::Commit, [&](DbiContext& context) {
    ++commits == 1 ? driver_.PassOn(context) : SetError(context, -3, "disk full");
  });
  EXPECT_EQ(Repair(), kDpDestinationError);
  EXPECT_THAT(Cells(kId), ElementsAre("77"));
  EXPECT_THAT(Copy("select id from emp order by id"), ElementsAre("3", "143"));
}

TEST_F(ErrorGrid, TheUsersCellStaysOnItsRowWhenARepairStopsHalfway) {
  Run(Define("type=append"));
  support::PressKey(Grid(), user::VK_DOWN);
  At(kDpDetailBlockWritten, 1, [&] { DP_RTCANCELPIPE(pipe_); });
  EXPECT_EQ(Repair(), kDpSuccess);
  ASSERT_THAT(Cells(kId), ElementsAre("77", "143", "3")) << "3 failed again";

  // Row 3 went to the end, so 77 moved from row 2 to row 1. The typed key must land there and not
  // on 143, which is now in row 2.
  support::TypeText(Grid(), "1077");
  EXPECT_EQ(kxgrid::Send(Grid(), kxgrid::GridMessage::AcceptText), 1);
  EXPECT_THAT(Cells(kId), ElementsAre("1077", "143", "3"));
}

TEST_F(ErrorGrid, BadCellsNeverReachOtherRows) {
  Copy("create trigger no before update on emp begin select raise(abort, 'two\r\nlines'); end");
  Run(Define("type=update"));
  // The carriage return and the line feed each become a space.
  EXPECT_THAT(Cells(kMessage), ElementsAre("two  lines", "two  lines", "two  lines"));
  Copy("drop trigger no");

  // Put into a statement unquoted, this would comment out the WHERE clause and change the pay of
  // every row.
  Set(1, kPay, "0 --");
  Set(2, kHired, "31 February");
  Set(3, kPay, " ");
  Set(3, kName, "");
  EXPECT_EQ(Repair(), kDpSuccess);
  EXPECT_THAT(Cells(kHired), ElementsAre("31 February"));
  EXPECT_THAT(Copy("select id from emp where pay in (0, '0 --')"), ElementsAre("3"));
  // A blank decimal cell is written as null, but an emptied name as an empty string.
  EXPECT_THAT(Copy("select name, pay from emp where id = 143"), ElementsAre("'',NULL"));
}

TEST_F(ErrorGrid, ARefusedEditHoldsTheRepairBack) {
  Run(Define("type=append"));
  Set(2, kId, "1077");
  // This edit isn't accepted, and the repair then doesn't start: even row 2, whose new key is
  // free, stays where it is.
  support::TypeText(Grid(), std::string(41, '9'));
  Repair();
  EXPECT_THAT(events_, ElementsAre());
  EXPECT_THAT(Cells(kId), ElementsAre("3", "1077", "143"));
}

TEST_F(ErrorGrid, AnEmptiedCellTakesTheDefaultOfItsColumn) {
  std::string definition = Define("type=append");
  // rfind picks the last match, which lies in the DESTINATION block, where the default has to
  // stand.
  definition.insert(definition.rfind("nulls_allowed=no"), "initial_value=5000,");
  Run(definition);
  Set(1, kId, "");
  Repair();
  EXPECT_THAT(Copy("select max(id) from emp"), ElementsAre("5000"));
}

}  // namespace
}  // namespace kxdata
