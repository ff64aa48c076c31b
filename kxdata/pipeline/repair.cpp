// Writes the rows of the error grid again.

#include <algorithm>
#include <vector>

#include "kernel/format.h"
#include "kxdata/pipeline/activity.h"
#include "kxdata/pipeline/defaults.h"
#include "kxdata/pipeline/error_grid.h"
#include "kxdata/pipeline/write_context.h"
#include "window_part/window_part.h"

namespace kxdata {
namespace {

using kxgrid::GridMessage;

/// A table of one row that holds dates as dates and all else as the texts of the cells.
DPTABLE* NewErrorRowTable(Pool pool, const DPTABLE& destination) {
  DPTABLE* table = NewTable(pool, ColumnsOf(destination).size());
  table->rowsPerBlock = 1;
  DpColumn* column = table->columns;
  for (const DpColumn& target : ColumnsOf(destination)) {
    *column = {.name = CopyOrNull(pool, target.name),
               .size = std::max(target.size, kNumberFieldSize),
               .length = target.length,
               .scale = target.scale,
               .dataType = target.dataType,
               .typeClass = IsDateType(target.typeClass) ? target.typeClass : kDbiTypeChar,
               .nullRule = target.nullRule};
    MakeFetchBlock(pool, *column, column->size, table->rowsPerBlock);
    ++column;
  }
  return table;
}

/// False when the cell of a date column holds no date.
bool LoadCell(Pool pool, DpColumn& column, const std::optional<std::string>& cell) {
  if (!cell || (!IsTextType(column.dataType) && kernel::Trim(*cell).empty())) {
    StoreNull(column, 0);
  } else if (!IsDateType(column.typeClass)) {
    StoreText(pool, column, 0, *cell);
  } else {
    // The cell shows the source's value, which may have both parts where the column has one.
    auto date = ParseDateOfType(*cell, column.typeClass);
    if (!date) date = ParseDateOfType(*cell, kDbiTypeDateTime);
    if (!date) return false;
    StoreDate(column, 0, *date);
  }
  return true;
}

class Repair {
 public:
  Repair(DPINFO& pipe, DpCallback callback, bool useTransactions)
      : pipe_(pipe),
        status_(*pipe.status),
        destination_(*pipe.destination),
        grid_(status_.errorWindow),
        activity_(pipe, callback, useTransactions),
        writer_(pipe, *pipe.errorRowTable, DpWriteContext::Style::Literal) {}

  /// Rows that fail again go to the end of the grid, behind the `rowCount` that are taken.
  void Run(int32_t rowCount) {
    SetFlag(status_.runFlags, kDpRunIsRepair);
    SetFlag(pipe_.flags, kDpRepairing);
    activity_.Start();
    for (; rowCount > 0 && activity_.GoesOn(); --rowCount) {
      std::optional<ErrorRow> row = TakeErrorRow(grid_, ColumnsOf(*pipe_.errorRowTable).size());
      if (!row) break;
      RepairRow(std::move(*row));
      const uint32_t interval = activity_.CommitInterval();
      if (interval > 0 && status_.rowsWritten % interval == 0) {
        Settled(CommitAndBegin(pipe_, destination_));
      }
      activity_.DispatchMessages();
      activity_.WatchGrid(grid_);
    }
    SetFlag(pipe_.flags, kDpRepairing, false);
    Settled(activity_.SettleTransaction());
    ClearError(destination_);
    activity_.Notify(kDpEventEnd, kDpDetailEnd);
  }

 private:
  void RepairRow(ErrorRow row) {
    ++status_.rowsRead;
    activity_.Notify(kDpEventProgress, kDpDetailBlockRead);
    if (std::optional<std::string> complaint = Write(row)) {
      row.message = std::move(*complaint);
      AddErrorRow(grid_, row);
      ++status_.errorRows;
    } else if (activity_.UsesTransactions()) {
      uncommitted_.push_back(std::move(row));
    }
    ++status_.rowsWritten;
    activity_.Notify(kDpEventProgress, kDpDetailBlockWritten);
  }

  /// Returns why the row was not written.
  std::optional<std::string> Write(const ErrorRow& row) {
    auto cell = row.cells.begin();
    for (DpColumn& column : ColumnsOf(*pipe_.errorRowTable)) {
      if (!LoadCell(PoolOf(pipe_), column, *cell++)) {
        return kernel::Format("The value of %s is not a valid date or time.", column.name);
      }
    }
    if (writer_.WriteRow(0) == DpWriteContext::Outcome::Written) return std::nullopt;
    return std::string(kernel::FieldText(destination_.message));
  }

  /// Rows whose transaction was not kept go back into the grid.
  void Settled(bool kept) {
    for (const ErrorRow& row : std::exchange(uncommitted_, {})) {
      if (!kept) AddErrorRow(grid_, row);
    }
  }

  DPINFO& pipe_;
  DpStatus& status_;
  DbiContext& destination_;
  HWND grid_;
  Activity activity_;
  DpWriteContext writer_;
  std::vector<ErrorRow> uncommitted_;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int32_t DP_EXECUTEERROR(DPINFO* pipe, DpCallback callback, int16_t useTransactions) {
  return Export(pipe, [&] {
    if (!pipe->destination || !pipe->destinationTable) return 0;
    ClearResult(*pipe);
    HWND grid = pipe->status->errorWindow;
    if (!window_part::IsWindow(grid)) return 0;
    const window_part::Operations& windows = window_part::Load();
    const bool editRefused = windows.Send(grid, GridMessage::AcceptText) < 0;
    const int32_t rowCount = windows.Send(grid, GridMessage::RowCount);
    if (editRefused || rowCount == 0) return rowCount;

    DPTABLE* rows = NewErrorRowTable(PoolOf(*pipe), *pipe->destinationTable);
    DP_DESTROYDPTABLE(pipe, std::exchange(pipe->errorRowTable, rows));
    Repair(*pipe, callback, useTransactions).Run(rowCount);

    const int32_t rowsLeft = windows.Send(grid, GridMessage::RowsLeft);
    if (rowsLeft == 0) SetFlag(pipe->flags, kDpErrorRowsWaiting, false);
    return rowsLeft;
  });
}
