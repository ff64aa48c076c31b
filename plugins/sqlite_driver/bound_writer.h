#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/sqlite_driver/database.h"
#include "plugins/sqlite_driver/values.h"

namespace sqlite_driver {

/// Runs statements with placeholders, row after row.
///
/// The rows of an INSERT that ends in one list of "?" are gathered, once the caller has shown that
/// it ends its blocks of rows and unless every statement commits, and a block is written in few
/// statements: one statement of many rows costs SQLite far less than many of one. A block that
/// fails is undone and dropped whole, and the rows up to the next end of a block are then written
/// at once, so that the caller can send them again and learn which of them fail, and why.
class BoundWriter {
 public:
  /// Texts are remembered, since an update changes between two statements at any row.
  void Prepare(Database& database, std::string_view sql);

  /// Whether the prepared statement changes the file.
  bool Writes() const { return current_ && current_->Writes(); }

  /// Takes a list of DpBoundParam in the order of the placeholders.
  void Bind(const KxList* parameters);

  /// Returns the number of rows changed; a gathered row counts as changed.
  int64_t Execute(Database& database);

  /// The rows gathered and not yet written.
  size_t GatheredRows() const {
    return gathered_.empty() ? 0 : gathered_.size() / dateTexts_.size();
  }

  /// Writes the gathered rows. When that fails, none of them is written and all are dropped.
  void EndBlock(Database& database);

  /// Writes the gathered rows; on a rollback they are only dropped.
  void Settle(Database& database, bool rollback);

 private:
  /// A gathered text lies in `texts_`, at `textAt`.
  struct GatheredValue {
    SqlValue value;
    size_t textAt = 0;
  };

  /// The parts of the current statement that a statement of many rows repeats.
  struct RowForm {
    std::string head;   ///< Up to the list of values.
    std::string tuple;  ///< The list of values of one row.
  };

  void Gather();
  void WriteGathered(Database& database);
  Statement& StatementFor(Database& database, size_t rows);

  std::map<std::string, Statement, std::less<>> statements_;
  Statement* current_ = nullptr;
  std::string currentText_;
  std::vector<DateText> dateTexts_;  ///< One for each placeholder of the current statement.
  std::vector<SqlValue> row_;        ///< The bound row.
  bool bound_ = false;

  std::optional<RowForm> rowForm_;  ///< When the current statement's rows can be gathered.
  bool blocksEnd_ = false;          ///< The caller has ended a block.
  bool writesAtOnce_ = false;       ///< Until the next end of a block, after one that failed.
  std::vector<GatheredValue> gathered_;
  std::string texts_;
  std::map<size_t, Statement> blockStatements_;  ///< By their number of rows.
};

}  // namespace sqlite_driver
