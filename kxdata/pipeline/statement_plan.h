// Which columns of the destination stand where in its statements, for literal and bound ones alike.
#pragma once

#include <string>
#include <vector>

#include "kxdata/pipeline/row_values.h"

namespace kxdata {

/// Positions of columns.
using ColumnSet = std::vector<size_t>;

class StatementPlan {
 public:
  StatementPlan(const DPTABLE& table, const RowValues& values) : table_(table) {
    for (size_t i = 0; i < ColumnsOf(table).size(); ++i) {
      const DpColumn& column = table.columns[i];
      if (IsKey(column)) keys.push_back(i);
      if (column.dataType == kDbiTypeTimestamp) continue;  // the DBMS stamps these itself
      inserted.push_back(i);
      if (!IsKey(column) && values.SourceColumn(i)) updated.push_back(i);
    }
  }

  const DpColumn& Column(size_t position) const { return table_.columns[position]; }

  /// `valueOf` gives what stands for a column's value.
  template <typename ValueOf>
  std::string InsertText(const ColumnSet& columns, ValueOf valueOf) const {
    std::string text = std::string("INSERT INTO ") + table_.givenName + " ( ";
    AppendEach(text, columns, ", ", [&](size_t i) { return Column(i).writtenName; });
    text += " ) VALUES ( ";
    AppendEach(text, columns, ", ", valueOf);
    return text += " )";
  }

  /// `testOf` gives what follows a key column's name.
  template <typename ValueOf, typename TestOf>
  std::string UpdateText(ValueOf valueOf, TestOf testOf) const {
    const auto name = [&](size_t i) { return std::string(Column(i).writtenName); };
    std::string text = std::string("UPDATE ") + table_.givenName + " SET ";
    AppendEach(text, updated, ", ", [&](size_t i) { return name(i) + " = " + valueOf(i); });
    // With nothing to change, the statement must still tell whether the row exists.
    if (updated.empty() && !keys.empty()) text += name(keys[0]) + " = " + name(keys[0]);
    text += " WHERE ";
    AppendEach(text, keys, " AND ", [&](size_t i) { return name(i) + testOf(i); });
    return text;
  }

  ColumnSet inserted;
  ColumnSet updated;
  ColumnSet keys;

 private:
  template <typename TextOf>
  static void AppendEach(std::string& text, const ColumnSet& columns, std::string_view separator,
                         TextOf textOf) {
    for (const size_t column : columns) {
      if (column != columns.front()) text += separator;
      text += textOf(column);
    }
  }

  const DPTABLE& table_;
};

}  // namespace kxdata
