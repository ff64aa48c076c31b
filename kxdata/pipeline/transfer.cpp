// Moves the rows of a started retrieval to the destination, block by block.

#include "kxdata/pipeline/activity.h"
#include "kxdata/pipeline/error_grid.h"
#include "kxdata/pipeline/write_context.h"

namespace kxdata {
namespace {

// One object serves one transfer. The reader fills the fetch blocks of the source table and the
// writer takes its rows from the same table, so a block must be written before the next fetch. The
// constructor dereferences both connections and both tables; DP_TRANSFERDATA checks them first.
class Transfer {
 public:
  Transfer(DPINFO& pipe, DpCallback callback, bool useTransactions)
      : pipe_(pipe),
        status_(*pipe.status),
        source_(*pipe.source),
        destination_(*pipe.destination),
        activity_(pipe, callback, useTransactions),
        reader_(PoolOf(pipe), source_, *pipe.sourceTable),
        writer_(pipe, *pipe.sourceTable, DpWriteContext::Style::DriversChoice) {}

  void Run() {
    if (!reader_.IsBound()) {
      Fail(pipe_, kDpColumnMismatch, kDpStatePipeline, TextOf(Text::ColumnMismatch));
      return;
    }
    // A refresh starts with an empty destination; if that fails, no row is read, but the end event
    // is still sent.
    if (pipe_.type != kDpRefresh || EmptyDestination()) {
      activity_.Start();
      while (activity_.GoesOn() && !atEnd_) MoveBlock();
      // Nothing is left to settle if the last block ended in a commit. A later read, even of no
      // rows, resets the flag.
      if (!justCommitted_) activity_.SettleTransaction();
    }
    activity_.Notify(kDpEventEnd, activity_.IsStopped() ? kDpDetailStopped : kDpDetailEnd);
  }

 private:
  bool EmptyDestination() {
    writer_.DeleteAll();
    if (!Succeeded(destination_)) {
      FailWith(pipe_, kDpStateDestination, destination_);
      if (activity_.UsesTransactions()) RollBackAndBegin(destination_);
    } else if (activity_.CommitInterval() > 0) {
      // With a commit interval the deletion is committed by itself, so a later rollback cannot
      // bring the old rows back.
      CommitAndBegin(pipe_, destination_);
    }
    return pipe_.result == kDpSuccess;
  }

  void MoveBlock() {
    justCommitted_ = false;
    const int32_t rows = ReadBlock();
    // When the transfer is stopped after a read, the block is dropped unwritten, though rowsRead
    // has counted it.
    if (rows == 0 || !activity_.GoesOn()) return;

    const bool hadGrid = grid_ != nullptr;
    DpWriteBlock(rows);
    if (grid_ && !hadGrid) activity_.Notify(kDpEventFirstErrorRow, kDpDetailFirstErrorRow);
    activity_.Notify(kDpEventProgress, kDpDetailBlockWritten);
    activity_.DispatchMessages();
    if (pipe_.result != kDpSuccess) return;

    // The grid is watched after each read, and no read follows the last block.
    if (atEnd_) activity_.WatchGrid(grid_);
    CommitIfDue();
  }

  int32_t ReadBlock() {
    const int32_t rows = reader_.Fetch();
    // The end may be reported together with rows. MoveBlock still writes them, and the loop ends
    // afterwards.
    atEnd_ = source_.errorCode == kDbiEndOfData;
    if (Failed(source_)) FailWith(pipe_, kDpStateSource, source_);
    status_.rowsRead += rows;
    activity_.Notify(kDpEventProgress, kDpDetailBlockRead);
    activity_.DispatchMessages();
    activity_.WatchGrid(grid_);
    return rows;
  }

  /// A driver that gathers the rows of a block may want them again, to be written one at a time;
  /// rows are kept as rejected only once the block is settled.
  void DpWriteBlock(int32_t rows) {
    // Both counters go back if the block is written again: with 200 rows before and a block of
    // 100, the total is 300, not 400.
    const uint32_t writtenBefore = status_.rowsWritten;
    const uint32_t errorsBefore = errorCount_;
    std::vector<ErrorRow> rejected = WriteRows(rows);
    if (writer_.EndBlock()) {
      status_.rowsWritten = writtenBefore;
      errorCount_ = errorsBefore;
      rejected = WriteRows(rows);
      // Ends the row by row writing that the driver was asked for; the block is not tried a third
      // time.
      writer_.EndBlock();
    }
    for (ErrorRow& row : rejected) KeepRejectedRow(row);

    if (ReachedErrorLimit()) {
      Fail(pipe_, kDpErrorLimitReached, kDpStatePipeline, TextOf(Text::ErrorLimitReached));
    } else if (Failed(destination_)) {
      FailWith(pipe_, kDpStateDestination, destination_);
    }
  }

  /// Returns the rows that the destination rejected, which count against the error limit.
  std::vector<ErrorRow> WriteRows(int32_t rows) {
    std::vector<ErrorRow> rejected;
    for (int32_t row = 0; row < rows && !ReachedErrorLimit(); ++row) {
      const DpWriteContext::Outcome outcome = writer_.WriteRow(row);
      // The error stays in the destination for DpWriteBlock to report. A rejected row's error is
      // cleared instead, after its message is copied, or the next row would look rejected too.
      if (outcome == DpWriteContext::Outcome::Failed) break;
      if (outcome == DpWriteContext::Outcome::Rejected) {
        rejected.push_back(
            {std::string(kernel::FieldText(destination_.message)), writer_.CellTexts()});
        ClearError(destination_);
        ++errorCount_;
      }
      // Rejected rows count as written too, so they also bring the next commit nearer.
      ++status_.rowsWritten;
    }
    return rejected;
  }

  bool ReachedErrorLimit() const {
    // A limit of 0 or less means none; with 3, writing stops at the third rejected row. The
    // comparison is by value, though one side may be signed.
    return pipe_.errorLimit > 0 && std::cmp_greater_equal(errorCount_, pipe_.errorLimit);
  }

  void KeepRejectedRow(const ErrorRow& row) {
    // The grid is attempted for the first error row alone. If it cannot be made, later rows are
    // just counted.
    if (++status_.errorRows == 1) {
      if (ErrorGridRecord* record = MakeErrorGrid(pipe_)) {
        status_.errorGrid = record;
        status_.errorWindow = grid_ = record->window;
      }
    }
    if (grid_) AddErrorRow(grid_, row);
  }

  void CommitIfDue() {
    const uint32_t interval = activity_.CommitInterval();
    // Commits fall at block ends. With an interval of 100, 250 rows make 2 intervals and commit
    // once; 280 rows are still 2 and wait; 310 make 3 and commit again.
    if (interval == 0 || status_.rowsWritten / interval <= intervalsCommitted_) return;
    intervalsCommitted_ = status_.rowsWritten / interval;
    CommitAndBegin(pipe_, destination_);
    writer_.PrepareAgain();
    justCommitted_ = true;
  }

  DPINFO& pipe_;
  DpStatus& status_;
  DbiContext& source_;
  DbiContext& destination_;
  Activity activity_;
  BlockReader reader_;
  DpWriteContext writer_;
  HWND grid_ = nullptr;
  uint32_t errorCount_ = 0;
  uint32_t intervalsCommitted_ = 0;
  bool atEnd_ = false;
  bool justCommitted_ = false;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

intptr_t DP_TRANSFERDATA(DPINFO* pipe, DpCallback callback, int16_t useTransactions) {
  if (!pipe || !pipe->source) return 0;
  Export(pipe, [&] {
    ClearResult(*pipe);
    if (pipe->destination && pipe->sourceTable && pipe->destinationTable) {
      Transfer(*pipe, callback, useTransactions).Run();
    } else {
      Fail(*pipe, kDpConnectionMissing);
    }
  });
  // Runs after a failed transfer too, so the source is free for another retrieval. The return
  // value is the answer to this cancel; the transfer's own outcome is in the pipeline.
  const intptr_t cancelled = DBI_CANCEL(pipe->source);
  pipe->source->transferState = 0;
  return cancelled;
}
