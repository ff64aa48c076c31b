/*
 * Runs one prepared statement for row after row, and joins the rows of a simple INSERT into
 * statements of many rows. Prepare finds or compiles the statement, Bind converts a row, and
 * Execute uses that row up, either by running the statement or by copying the row to the gathered
 * ones. EndBlock and Settle write what has been gathered, and so does Prepare before it turns to
 * another statement.
 */
#include "plugins/sqlite_driver/bound_writer.h"

#include <algorithm>
#include <utility>

#include "driver_kit/sql_text.h"
#include "kxcore/list.h"

namespace sqlite_driver {
namespace {

/// The head and the list of values of "INSERT ... VALUES ( ?, ... )", or nothing for another
/// statement.
std::optional<std::pair<std::string_view, std::string_view>> SplitInsert(std::string_view sql,
                                                                         int parameters) {
  if (!kxdata::WordAt(sql, kxdata::SkipSpaceAndComments(sql, 0), "insert")) return std::nullopt;
  const std::optional<size_t> values = kxdata::BehindWord(sql, "values");
  if (!values || parameters == 0) return std::nullopt;
  const size_t start = kxdata::SkipSpace(sql, *values);
  const std::string_view tuple = kernel::TrimRight(sql.substr(start), kxdata::kSqlSpace);
  // The rest of the statement must be one list of plain markers, as many as SQLite counted.
  // "INSERT INTO t VALUES (?, ?)" splits into "INSERT INTO t VALUES " and "(?, ?)", while "(?,
  // 1)", "(?), (?)" or a clause behind the list is refused.
  const bool onlyMarkers =
      tuple.size() >= 2 && tuple.front() == '(' && tuple.back() == ')' &&
      tuple.substr(1, tuple.size() - 2).find_first_not_of("?, \t\r\n") == std::string_view::npos &&
      std::ranges::count(tuple, '?') == parameters;
  if (!onlyMarkers) return std::nullopt;
  return std::pair{sql.substr(0, start), tuple};
}

}  // namespace

void BoundWriter::Prepare(Database& database, std::string_view sql) {
  constexpr size_t kMostStatements = 8;
  // The same text keeps the statement and the rows gathered for it; a row bound but not executed
  // is dropped.
  if (current_ && sql == currentText_) {
    bound_ = false;
    return;
  }
  // Must come before the resets, since writing needs the old rowForm_ and takes the number of
  // columns from dateTexts_. If it throws, the old statement stays current.
  Settle(database, false);
  current_ = nullptr;
  bound_ = false;
  rowForm_.reset();
  blockStatements_.clear();
  auto known = statements_.find(sql);
  if (known == statements_.end()) {
    // The ninth text empties the whole cache. That is possible because current_ is null by now; it
    // may point into the map later, since a std::map does not move its elements when others are
    // added.
    if (statements_.size() == kMostStatements) statements_.clear();
    known = statements_.emplace(sql, Statement(database.Handle(), sql)).first;
  }
  const int parameters = sqlite3_bind_parameter_count(known->second.Handle());
  dateTexts_.resize(parameters);
  current_ = &known->second;
  currentText_ = sql;
  if (const auto parts = SplitInsert(sql, parameters)) {
    rowForm_ = RowForm{std::string(parts->first), std::string(parts->second)};
  }
}

void BoundWriter::Bind(const KxList* parameters) {
  // Stays false until the whole row is converted, so that a failure midway leaves nothing to
  // execute.
  bound_ = false;
  if (!current_ || !parameters || parameters->Count() != dateTexts_.size()) {
    throw Error(SQLITE_RANGE, "the values do not match the placeholders of the statement");
  }
  row_.clear();
  size_t index = 0;
  for (const void* parameter : *parameters) {
    row_.push_back(ValueOf(*static_cast<const DpBoundParam*>(parameter), dateTexts_[index++]));
  }
  bound_ = true;
}

int64_t BoundWriter::Execute(Database& database) {
  // The row is used up even if the statement then fails, so the next Execute needs another Bind.
  if (!std::exchange(bound_, false)) throw Error(SQLITE_MISUSE, "no row has been bound");
  // A file that commits every statement keeps every row as soon as it is written.
  if (rowForm_ && blocksEnd_ && !writesAtOnce_ && !database.AutoCommits()) {
    Gather();
    return 1;
  }
  for (int index = 0; index < std::ssize(row_); ++index) {
    current_->Check(BindValue(current_->Handle(), index + 1, row_[index]));
  }
  for (bool hasRow = database.Start(*current_); hasRow;) hasRow = current_->Step();
  return database.ChangedRows();
}

void BoundWriter::EndBlock(Database& database) {
  blocksEnd_ = true;
  // Cleared before Settle, which sets it again if this write fails.
  writesAtOnce_ = false;
  Settle(database, false);
}

void BoundWriter::Settle(Database& database, bool rollback) {
  if (gathered_.empty()) return;
  if (!rollback) {
    try {
      WriteGathered(database);
    } catch (...) {  // an error of the database or of memory: the block is written again by rows
      writesAtOnce_ = true;
      gathered_.clear();
      texts_.clear();
      throw;
    }
  }
  gathered_.clear();
  texts_.clear();
}

void BoundWriter::Gather() {
  // A row is gathered whole or not at all, so that the rows after it keep their columns.
  const size_t values = gathered_.size();
  const size_t textLength = texts_.size();
  try {
    for (const SqlValue& value : row_) {
      // The view in the kept value still points to the bound text, and later only its length
      // counts. The copy is found by offset, because texts_ may move as it grows: after "ab" and
      // "cde" the offsets are 0 and 2.
      GatheredValue& kept = gathered_.emplace_back(GatheredValue{.value = value});
      if (const auto* text = std::get_if<std::string_view>(&value)) {
        kept.textAt = texts_.size();
        texts_.append(*text);
      }
    }
  } catch (...) {
    gathered_.erase(gathered_.begin() + static_cast<std::ptrdiff_t>(values), gathered_.end());
    texts_.resize(textLength);
    throw;
  }
}

void BoundWriter::WriteGathered(Database& database) {
  const size_t columns = dateTexts_.size();
  const size_t rows = gathered_.size() / columns;
  const auto mostParameters =
      static_cast<size_t>(sqlite3_limit(database.Handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
  // With a limit of 999 parameters and 4 columns a statement takes 249 rows, so 600 rows go out as
  // 249, 249 and 102. The number of columns is not zero, since SplitInsert refuses a statement
  // without parameters.
  const size_t rowsPerStatement = std::max<size_t>(1, mostParameters / columns);

  Database::AllOrNothing block(database);
  for (size_t first = 0; first < rows; first += rowsPerStatement) {
    const size_t count = std::min(rowsPerStatement, rows - first);
    Statement& statement = StatementFor(database, count);
    for (size_t i = 0; i < count * columns; ++i) {
      const GatheredValue& kept = gathered_[first * columns + i];
      SqlValue value = kept.value;
      if (auto* text = std::get_if<std::string_view>(&value)) {
        *text = std::string_view(texts_).substr(kept.textAt, text->size());
      }
      statement.Check(BindValue(statement.Handle(), static_cast<int>(i + 1), value));
    }
    for (bool hasRow = database.Start(statement); hasRow;) hasRow = statement.Step();
  }
  // Reached when the last statement has succeeded; an exception before it leaves the block unkept.
  block.Keep();
}

// A block needs at most two sizes, the full one and that of the remainder, so later blocks of the
// same length compile nothing. Prepare clears these statements, as they are built from the current
// rowForm_.
Statement& BoundWriter::StatementFor(Database& database, size_t rows) {
  auto known = blockStatements_.find(rows);
  if (known != blockStatements_.end()) return known->second;
  std::string sql = rowForm_->head;
  for (size_t row = 0; row < rows; ++row) (sql += row == 0 ? "" : ", ") += rowForm_->tuple;
  return blockStatements_.emplace(rows, Statement(database.Handle(), sql)).first->second;
}

}  // namespace sqlite_driver
