// Tab text, CSV, DIF and SQL.

#include <algorithm>
#include <utility>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "platform/korbex/kxcore/export/table.h"

namespace kxcore {
namespace {

constexpr size_t kMaxSqlNameLength = 30;

template <typename Range, typename Writer>
std::string Joined(const Range& items, std::string_view separator, Writer write) {
  std::string text;
  for (std::string_view before; const auto& item : items) {
    text.append(std::exchange(before, separator)).append(write(item));
  }
  return text;
}

template <typename Writer>
std::string Delimited(const ExportTable& table, std::string_view separator, Writer write) {
  std::string text;
  for (const ExportRow& row : SheetRows(table)) text += Joined(row, separator, write) + "\r\n";
  return text;
}

std::string SqlType(const ExportTable& table, size_t index) {
  switch (table.columns[index].type) {
    case ExportType::Number: return "DOUBLE PRECISION";
    case ExportType::DateTime: return "TIMESTAMP";
    case ExportType::Date: return "DATE";
    case ExportType::Time: return "TIME";
    case ExportType::Text: break;
  }
  size_t width = std::max<size_t>(table.columns[index].width, 1);
  for (const ExportRow& row : table.rows) width = std::max(width, FieldText(row[index]).size());
  return kernel::Format("VARCHAR(%lu)", width);
}

std::string SqlLiteral(const ExportField& field) {
  const std::string text = FieldText(field);
  return std::holds_alternative<double>(field) ? text : kernel::Quoted(text, '\'');
}

}  // namespace

// Its readers, the graph import among them, know no quoting.
Encoding EncodeTabText(const ExportTable& table) {
  return Delimited(table, "\t",
                   [](const ExportField& field) { return OnOneLine(FieldText(field)); });
}

Encoding EncodeCsv(const ExportTable& table) {
  return Delimited(table, ",", [](const ExportField& field) {
    const std::string text = FieldText(field);
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : kernel::Quoted(text, '"');
  });
}

Encoding EncodeDif(const ExportTable& table) {
  const std::vector<ExportRow> rows = SheetRows(table);
  std::string text = kernel::Format(
      "TABLE\r\n0,1\r\n\"%s\"\r\nVECTORS\r\n0,%lu\r\n\"\"\r\nTUPLES\r\n0,%lu\r\n\"\"\r\n"
      "DATA\r\n0,0\r\n\"\"\r\n",
      table.name, table.columns.size(), rows.size());
  for (const ExportRow& row : rows) {
    text += "-1,0\r\nBOT\r\n";
    for (const ExportField& field : row) {
      text += std::holds_alternative<double>(field)
                  ? "0," + FieldText(field) + "\r\nV\r\n"
                  : "1,0\r\n" + kernel::Quoted(OnOneLine(FieldText(field)), '"') + "\r\n";
    }
  }
  return text + "-1,0\r\nEOD\r\n";
}

// Names are delimited, since a title may be a reserved word.
Encoding EncodeSql(const ExportTable& table) {
  const std::string name = kernel::Quoted(table.name, '"');
  size_t index = 0;
  const std::string columns =
      Joined(ColumnNames(table, kMaxSqlNameLength), ", ", [&](const std::string& column) {
        return kernel::Quoted(column, '"') + " " + SqlType(table, index++);
      });
  std::string text = "CREATE TABLE " + name + " (" + columns + ");\r\n";
  for (const ExportRow& row : table.rows) {
    text += "INSERT INTO " + name + " VALUES (" + Joined(row, ", ", SqlLiteral) + ");\r\n";
  }
  return text;
}

}  // namespace kxcore
