#pragma once

#include "kxdata/pipeline/fetch_block.h"

namespace kxdata {

/// Says what each column of the destination gets from a row of a block. Columns pair by position.
class RowValues {
 public:
  /// `rows` is the source table, or in a repair the table that stands in for it.
  RowValues(const DPINFO& pipe, const DPTABLE& rows) : pipe_(pipe), rows_(ColumnsOf(rows)) {}

  void MoveTo(int32_t row) { row_ = row; }

  /// Null past the last column of the source.
  const DpColumn* SourceColumn(size_t column) const {
    return column < rows_.size() ? &rows_[column] : nullptr;
  }

  /// The row's own value.
  Value Given(size_t column) const {
    return column < rows_.size() ? ValueAt(rows_[column], row_) : Value{};
  }

  /// That, or in place of null the column's default.
  Value GivenOrDefault(size_t column) {
    const Value given = Given(column);
    return given.IsNull() ? Default(column) : given;
  }

  /// What a key column is searched for: the default only where the source has no such column.
  Value KeyValue(size_t column) { return column < rows_.size() ? Given(column) : Default(column); }

 private:
  /// Valid until the next call.
  Value Default(size_t column);

  const DPINFO& pipe_;
  std::span<const DpColumn> rows_;
  int32_t row_ = 0;
  DateTimeValue now_{};
};

}  // namespace kxdata
