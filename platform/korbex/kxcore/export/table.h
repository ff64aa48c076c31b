// A table that is ready to be written, and what the encoders share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kxcore/export_writer.h"

namespace kxcore {

struct ExportColumn {
  std::string title;
  size_t width = 0;
  ExportType type = ExportType::Text;
};

using ExportRow = std::vector<ExportField>;

/// After SettleTypes, every field is of its column's type and every number is finite.
struct ExportTable {
  std::string name;
  bool headers = false;
  std::vector<ExportColumn> columns;
  std::vector<ExportRow> rows;
};

/// Converts fields to their column's type. A column that has one which cannot be becomes text.
void SettleTypes(ExportTable& table);

/// The rows as a sheet shows them: under a row of titles if headers are wanted.
std::vector<ExportRow> SheetRows(const ExportTable& table);

/// Text that reads back as the same value.
std::string FieldText(const ExportField& field);

/// `text` with blanks for the tabs and line breaks that a line-oriented format cannot hold.
std::string OnOneLine(std::string text);

/// Letters, digits and '_', beginning with a letter; `fallback` if nothing of `text` is left.
std::string Identifier(std::string_view text, std::string_view fallback);

/// The titles as distinct identifiers of at most `maxLength` characters.
std::vector<std::string> ColumnNames(const ExportTable& table, size_t maxLength);

/// Each gives the bytes of a file, or nothing when the table exceeds the format's limits.
using Encoding = std::optional<std::string>;
Encoding EncodeTabText(const ExportTable& table);
Encoding EncodeCsv(const ExportTable& table);
Encoding EncodeDif(const ExportTable& table);
Encoding EncodeSql(const ExportTable& table);
Encoding EncodeXls(const ExportTable& table);
Encoding EncodeWks(const ExportTable& table);
Encoding EncodeSylk(const ExportTable& table);
Encoding EncodeDBase2(const ExportTable& table);
Encoding EncodeDBase3(const ExportTable& table);

}  // namespace kxcore
