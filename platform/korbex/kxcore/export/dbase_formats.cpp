// dBase II and dBase III: two headers over the same fixed-width records.

#include <algorithm>
#include <cstdint>

#include "kernel/ascii.h"
#include "kernel/bytes.h"
#include "kxcore/date_time.h"
#include "kxcore/display_format.h"
#include "platform/korbex/kxcore/export/table.h"

namespace kxcore {
namespace {

using kernel::ByteWriter;

constexpr size_t kMaxNameLength = 10;
constexpr size_t kMaxTextWidth = 254;
constexpr size_t kMaxNumberWidth = 19;
constexpr size_t kMaxDecimals = 15;
constexpr char kEndOfFields = '\r';
constexpr char kEndOfFile = '\x1A';
constexpr char kLiveRecord = ' ';

enum class FieldType : char { Text = 'C', Number = 'N', Date = 'D' };

struct Field {
  std::string name;
  FieldType type = FieldType::Text;
  size_t width = 1;
  size_t decimals = 0;
  std::vector<std::string> values;
};

/// Fills the field with the column's values as `write` gives them.
template <typename Writer>
void Fill(Field& field, const ExportTable& table, size_t index, Writer write) {
  field.values.clear();
  field.width = 1;
  for (const ExportRow& row : table.rows) {
    field.width = std::max(field.width, field.values.emplace_back(write(row[index])).size());
  }
}

size_t DecimalsOf(std::string_view number) {
  kernel::TakeUntil(number, '.');
  return number.size();
}

/// Fails when a number needs an exponent or more room than a numeric field has.
bool FillNumbers(Field& field, const ExportTable& table, size_t index) {
  Fill(field, table, index, [](const ExportField& value) {
    return FormatNumber("[General]", std::get<double>(value)).text;
  });
  for (const std::string& number : field.values) {
    if (number.size() > kMaxNumberWidth || number.find('e') != std::string::npos) return false;
  }
  for (const std::string& number : field.values) {
    field.decimals = std::min(std::max(field.decimals, DecimalsOf(number)), kMaxDecimals);
  }
  for (std::string& number : field.values) {
    while (DecimalsOf(number) < field.decimals && number.size() + 2 <= kMaxNumberWidth) {
      number += DecimalsOf(number) == 0 ? ".0" : "0";
    }
    field.width = std::max(field.width, number.size());
  }
  field.type = FieldType::Number;
  return true;
}

bool FillDates(Field& field, const ExportTable& table, size_t index) {
  constexpr std::string_view kPicture = "yyyymmdd";
  Fill(field, table, index, [&](const ExportField& value) {
    return FormatDateTime(kPicture, std::get<DateTimeValue>(value)).text;
  });
  if (field.width > kPicture.size()) return false;
  field.width = kPicture.size();
  field.type = FieldType::Date;
  return true;
}

/// What the format has no type for becomes text. Nothing when a text is too long for a field.
std::optional<std::vector<Field>> MakeFields(const ExportTable& table, bool hasDates) {
  std::vector<Field> fields;
  for (const std::string& name : ColumnNames(table, kMaxNameLength)) {
    const size_t index = fields.size();
    const ExportColumn& column = table.columns[index];
    Field& field = fields.emplace_back(Field{kernel::ToUpper(name)});
    if (column.type == ExportType::Number && FillNumbers(field, table, index)) continue;
    if (column.type == ExportType::Date && hasDates && FillDates(field, table, index)) continue;
    Fill(field, table, index, FieldText);
    if (field.width > kMaxTextWidth) return std::nullopt;
    if (column.type == ExportType::Text) {
      field.width = std::clamp(column.width, field.width, kMaxTextWidth);
    }
  }
  return fields;
}

size_t RecordSize(const std::vector<Field>& fields) {
  size_t size = sizeof kLiveRecord;
  for (const Field& field : fields) size += field.width;
  return size;
}

void PutNameAndType(ByteWriter& out, const Field& field) {
  out.PutBytes(field.name);
  out.Fill(kMaxNameLength + 1 - field.name.size());
  out.Put<FieldType>(field.type);
}

void PutBytes(ByteWriter& out, std::initializer_list<size_t> values) {
  for (const size_t value : values) out.Put<uint8_t>(static_cast<uint8_t>(value));
}

std::string WithRecords(ByteWriter out, const std::vector<Field>& fields, size_t rowCount) {
  for (size_t row = 0; row < rowCount; ++row) {
    out.Put<char>(kLiveRecord);
    for (const Field& field : fields) {
      std::string value = field.values[row];
      const size_t padAt = field.type == FieldType::Number ? 0 : value.size();
      out.PutBytes(value.insert(padAt, field.width - value.size(), ' '));
    }
  }
  out.Put<char>(kEndOfFile);
  return out.Take();
}

}  // namespace

Encoding EncodeDBase2(const ExportTable& table) {
  constexpr uint8_t kVersion = 2;
  constexpr size_t kMaxFields = 32;
  constexpr size_t kMaxRecordSize = 1000;
  constexpr size_t kHeaderSize = 521;
  const auto fields = MakeFields(table, /*hasDates=*/false);
  if (!fields || fields->size() > kMaxFields || RecordSize(*fields) > kMaxRecordSize ||
      table.rows.size() > UINT16_MAX) {
    return std::nullopt;
  }

  const DateTimeValue today = Now();
  ByteWriter out;
  out.Put<uint8_t>(kVersion);
  out.Put<uint16_t>(static_cast<uint16_t>(table.rows.size()));
  PutBytes(out, {today.month + 1u, today.day, today.year % 100u});
  out.Put<uint16_t>(static_cast<uint16_t>(RecordSize(*fields)));
  for (const Field& field : *fields) {
    PutNameAndType(out, field);
    PutBytes(out, {field.width, 0, 0, field.decimals});
  }
  out.Put<char>(kEndOfFields);
  out.Fill(kHeaderSize - out.Size());
  return WithRecords(std::move(out), *fields, table.rows.size());
}

Encoding EncodeDBase3(const ExportTable& table) {
  constexpr uint8_t kVersion = 3;
  constexpr size_t kMaxFields = 128;
  constexpr size_t kMaxRecordSize = 4000;
  constexpr size_t kEntrySize = 32;  // of the file's header and of each field's
  constexpr size_t kCodePageOffset = 29;
  constexpr uint8_t kCodePage1252 = 3;
  const auto fields = MakeFields(table, /*hasDates=*/true);
  if (!fields || fields->size() > kMaxFields || RecordSize(*fields) > kMaxRecordSize) {
    return std::nullopt;
  }

  const DateTimeValue today = Now();
  ByteWriter out;
  const auto endEntry = [&] { out.Fill(kEntrySize - out.Size() % kEntrySize); };
  PutBytes(out, {kVersion, static_cast<size_t>(today.year), today.month + 1u, today.day});
  out.Put<uint32_t>(static_cast<uint32_t>(table.rows.size()));
  out.Put<uint16_t>(static_cast<uint16_t>(kEntrySize * (fields->size() + 1) + sizeof kEndOfFields));
  out.Put<uint16_t>(static_cast<uint16_t>(RecordSize(*fields)));
  endEntry();
  out.Patch<uint8_t>(kCodePageOffset, kCodePage1252);
  for (const Field& field : *fields) {
    PutNameAndType(out, field);
    PutBytes(out, {0, 0, 0, 0, field.width, field.decimals});
    endEntry();
  }
  out.Put<char>(kEndOfFields);
  return WithRecords(std::move(out), *fields, table.rows.size());
}

}  // namespace kxcore
