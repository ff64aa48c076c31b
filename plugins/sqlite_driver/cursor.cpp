/*
 * Runs a caller's statement and hands its rows to the caller's buffers, either straight from
 * SQLite or from a spooled copy. Cursor::Execute takes the first step and sets the state that
 * FetchNext moves on from; a fetch by number goes through Spooled, which makes the copy if there
 * is none. Both ways end in Deliver, which fills the targets that Bind collected.
 */
#include "plugins/sqlite_driver/cursor.h"

#include <algorithm>
#include <string>

#include "driver_kit/blocks.h"
#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/saturate.h"
#include "kernel/scope.h"
#include "plugins/sqlite_driver/types.h"

namespace sqlite_driver {
namespace {

/// Whether a result column is a table's, and its declaration does not tell what it holds.
bool IsUntyped(sqlite3_stmt* statement, int column) {
  return sqlite3_column_origin_name(statement, column) &&
         !ParseDeclaredType(kernel::View(sqlite3_column_decltype(statement, column)));
}

}  // namespace

Spool::Spool(Statement& source, bool atRow) {
  // Columns without a type keep every value exactly as it comes.
  std::string names = "c0";
  std::string markers = "?";
  for (int column = 1; column < source.ColumnCount(); ++column) {
    names += kernel::Format(",c%d", column);
    markers += ",?";
  }
  storage_.Query("CREATE TABLE spool(" + names + ")").Step();

  Statement insert = storage_.Query("INSERT INTO spool VALUES(" + markers + ")");
  // The source already stands on its first row, so each row is copied before the next Step. The
  // table starts empty, so its rowids run 1, 2, 3 and match rowCount_, which Row relies on.
  for (; atRow; atRow = source.Step(), ++rowCount_) {
    for (int column = 0; column < source.ColumnCount(); ++column) {
      insert.Check(sqlite3_bind_value(insert.Handle(), column + 1,
                                      sqlite3_column_value(source.Handle(), column)));
    }
    storage_.Start(insert);
  }
  storage_.Commit();
  reader_ = storage_.Query("SELECT * FROM spool WHERE rowid >= ? ORDER BY rowid");
}

sqlite3_stmt* Spool::Row(int64_t number) {
  if (number < 1 || number > rowCount_) return nullptr;
  // After row 5, row 6 is just the reader's next step; row 5 again or row 9 needs a new search.
  // readerRow_ is 0 during the step, so a failed one forces a search too.
  if (readerRow_ == 0 || number != readerRow_ + 1) {
    reader_.Reset();
    reader_.Bind(1, number);
  }
  readerRow_ = 0;
  if (!reader_.Step()) return nullptr;
  readerRow_ = number;
  return reader_.Handle();
}

void Cursor::Bind(const KxList* columns) {
  targets_.clear();
  const auto blocks = kxdata::Items<DbiColumnBlock>(columns);
  for (int i = 0; i < statement_.ColumnCount() && i < std::ssize(blocks); ++i) {
    const DbiColumnBlock& block = *blocks[i];
    if (!block.value) continue;
    const bool onlyText = Type{block.dbmsType} == Type::Text && IsUntyped(statement_.Handle(), i);
    targets_.push_back(
        {i, block.dataType, block.length, block.scale, block.value, block.indicator, onlyText});
  }
}

void Cursor::Execute(bool spooled) {
  Cancel();
  position_ = rowCount_ = 0;
  const bool atRow = database_.Start(statement_);
  if (statement_.ColumnCount() == 0) {
    rowCount_ = database_.ChangedRows();
    return;
  }
  // A statement that writes and returns rows is copied at once: otherwise Spooled would run it
  // again for scrolling and make its changes twice.
  if (spooled || statement_.Writes()) {
    const kernel::ScopeExit unlock([&] { statement_.Reset(); });
    spool_.emplace(statement_, atRow);
  }
  state_ = atRow ? State::BeforeFirstRow : State::Finished;
}

void Cursor::Cancel() {
  statement_.Reset();
  spool_.reset();
  state_ = State::Idle;
}

bool Cursor::FetchNext() {
  if (spool_) return FetchRelative(1);
  if (state_ == State::Idle || state_ == State::Finished) return false;
  // A step that fails has reset the statement; one more would start it again.
  const bool needsStep = std::exchange(state_, State::Finished) == State::OnRow;
  // Counted even when no row follows: after the last of 3 rows position_ becomes 4, and
  // FetchRelative(-1) finds row 3 again.
  ++position_;
  if (needsStep && !statement_.Step()) return false;
  state_ = State::OnRow;
  Deliver(statement_.Handle());
  return true;
}

bool Cursor::FetchRow(int64_t number) {
  if (state_ == State::Idle) return false;
  Spool& spool = Spooled();
  // The position may stand one place outside the rows: with 10 rows, asking for 50 leaves it at
  // 11, and one step back gives row 10.
  position_ = std::clamp<int64_t>(number, 0, spool.RowCount() + 1);
  sqlite3_stmt* row = spool.Row(position_);
  if (row) Deliver(row);
  return row != nullptr;
}

bool Cursor::FetchRelative(int64_t distance) {
  return FetchRow(position_ + kernel::Saturate<int32_t>(distance));
}

bool Cursor::FetchLast() { return state_ != State::Idle && FetchRow(Spooled().RowCount()); }

Spool& Cursor::Spooled() {
  if (!spool_) {
    const int64_t position = position_;
    Execute(true);
    position_ = position;
  }
  return *spool_;
}

void Cursor::Deliver(sqlite3_stmt* row) {
  rowCount_ = std::max(rowCount_, position_);
  for (const FetchTarget& target : targets_) {
    if (FetchValue(row, target)) continue;
    // The name comes from statement_, since the columns of a spooled row are only called c0, c1
    // and so on.
    throw Error(SQLITE_MISMATCH,
                kernel::Format("the value of column %s in row %s does not fit the column's type",
                               sqlite3_column_name(statement_.Handle(), target.column),
                               std::to_string(position_)));
  }
}

}  // namespace sqlite_driver
