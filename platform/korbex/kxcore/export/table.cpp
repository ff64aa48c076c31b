#include "platform/korbex/kxcore/export/table.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxcore/display_format.h"

namespace kxcore {
namespace {

std::optional<ExportField> AsNumber(const ExportField& field) {
  if (const auto* text = std::get_if<std::string>(&field)) return kernel::ParseDouble(*text);
  const auto* number = std::get_if<double>(&field);
  return number && std::isfinite(*number) ? std::optional(field) : std::nullopt;
}

std::optional<ExportField> AsDateTime(const ExportField& field, DateTextKind kind) {
  if (const auto* text = std::get_if<std::string>(&field)) return ParseDateTime(*text, kind);
  const auto* value = std::get_if<DateTimeValue>(&field);
  if (!value || !(kind == DateTextKind::Time ? HasTime(*value) : HasDate(*value))) {
    return std::nullopt;
  }
  if (kind == DateTextKind::Time) return TimeOnly(*value);
  return kind == DateTextKind::Date ? DateOnly(*value) : *value;
}

std::optional<ExportField> Converted(const ExportField& field, ExportType type) {
  switch (type) {
    case ExportType::Number: return AsNumber(field);
    case ExportType::DateTime: return AsDateTime(field, DateTextKind::DateTime);
    case ExportType::Date: return AsDateTime(field, DateTextKind::Date);
    case ExportType::Time: return AsDateTime(field, DateTextKind::Time);
    case ExportType::Text: return FieldText(field);
  }
  return std::nullopt;
}

}  // namespace

void SettleTypes(ExportTable& table) {
  for (size_t index = 0; index < table.columns.size(); ++index) {
    ExportType& type = table.columns[index].type;
    const auto converts = [&](const ExportRow& row) {
      return Converted(row[index], type).has_value();
    };
    if (!std::ranges::all_of(table.rows, converts)) type = ExportType::Text;
    for (ExportRow& row : table.rows) row[index] = *Converted(row[index], type);
  }
}

std::vector<ExportRow> SheetRows(const ExportTable& table) {
  std::vector<ExportRow> rows;
  if (table.headers) {
    ExportRow& titles = rows.emplace_back();
    for (const ExportColumn& column : table.columns) titles.emplace_back(column.title);
  }
  rows.insert(rows.end(), table.rows.begin(), table.rows.end());
  return rows;
}

std::string FieldText(const ExportField& field) {
  constexpr std::string_view kGeneral = "[General]";
  static const std::string kExact = *DeriveExactFormat(FormatKind::Number, kGeneral);
  if (const auto* number = std::get_if<double>(&field)) return FormatNumber(kExact, *number).text;
  if (const auto* value = std::get_if<DateTimeValue>(&field)) {
    return FormatDateTime(kGeneral, *value).text;
  }
  return std::get<std::string>(field);
}

std::string OnOneLine(std::string text) {
  std::ranges::replace_if(text, kernel::IsSpace, ' ');
  return text;
}

std::string Identifier(std::string_view text, std::string_view fallback) {
  std::string name(std::ranges::find_if(text, kernel::IsAlpha), text.end());
  std::ranges::replace_if(name, std::not_fn(kernel::IsAlnum), '_');
  return std::string(name.empty() ? fallback : kernel::TrimRight(name, "_"));
}

std::vector<std::string> ColumnNames(const ExportTable& table, size_t maxLength) {
  std::vector<std::string> names;
  std::set<std::string, kernel::LessIgnoringCase> taken;
  for (const ExportColumn& column : table.columns) {
    const std::string stem = Identifier(column.title, "field");
    std::string name = stem.substr(0, maxLength);
    for (int count = 2; !taken.insert(name).second; ++count) {
      const std::string suffix = "_" + std::to_string(count);
      name = stem.substr(0, maxLength - suffix.size()) + suffix;
    }
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace kxcore
