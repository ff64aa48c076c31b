#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "plugins/sqlite_driver/database.h"
#include "plugins/sqlite_driver/values.h"

namespace sqlite_driver {

/// A copy of a statement's rows in temporary storage, which holds no lock on their file.
class Spool {
 public:
  /// Takes all rows of a statement; `atRow` says that it stands on its first.
  Spool(Statement& source, bool atRow);

  int64_t RowCount() const { return rowCount_; }

  /// A statement that stands on that row, counted from 1; null when there is no such row.
  sqlite3_stmt* Row(int64_t number);

 private:
  Database storage_{"", Database::Missing::Create};
  Statement reader_;
  int64_t rowCount_ = 0;
  int64_t readerRow_ = 0;
};

/// A caller's statement from its preparation to its last row.
class Cursor {
 public:
  Cursor(Database& database, std::string_view sql)
      : database_(database), statement_(database.Handle(), sql) {}

  const Statement& Prepared() const { return statement_; }

  /// Takes up the forms and buffers of a list of DbiColumnBlock; those without a buffer are
  /// skipped.
  void Bind(const KxList* columns);

  /// Rows stream from the file, whose lock they hold meanwhile, unless they are to be `spooled`.
  void Execute(bool spooled);
  void Cancel();

  /// Each is false when there is no such row. Rows count from 1.
  bool FetchNext();
  bool FetchRow(int64_t number);
  bool FetchRelative(int64_t distance);
  bool FetchLast();

  /// The rows changed, or those fetched so far.
  int64_t RowCount() const { return rowCount_; }

 private:
  enum class State : uint8_t { Idle, BeforeFirstRow, OnRow, Finished };

  /// The rows for scrolling; a statement that has been streaming is run again for them.
  Spool& Spooled();
  void Deliver(sqlite3_stmt* row);

  Database& database_;
  Statement statement_;
  std::vector<FetchTarget> targets_;
  std::optional<Spool> spool_;
  State state_ = State::Idle;
  int64_t position_ = 0;
  int64_t rowCount_ = 0;
};

}  // namespace sqlite_driver
