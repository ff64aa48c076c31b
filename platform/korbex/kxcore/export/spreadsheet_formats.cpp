// XLS (BIFF2), WKS and SYLK: sheets of cells that are labels or numbers with a look.

#include <cstdint>

#include "kernel/bytes.h"
#include "kernel/format.h"
#include "kxcore/date_time.h"
#include "platform/korbex/kxcore/export/table.h"

namespace kxcore {
namespace {

using kernel::ByteWriter;

enum class Look : uint8_t { General, Date, Time, DateTime };

// By Look.
constexpr std::string_view kLookPictures[] = {"General", "yyyy-mm-dd", "hh:mm:ss",
                                              "yyyy-mm-dd hh:mm:ss"};

struct SheetCell {
  uint16_t row;
  uint16_t column;
  std::variant<std::string, double> value;
  Look look = Look::General;
};

struct Sheet {
  uint16_t rowCount;
  uint16_t columnCount;
  std::vector<SheetCell> cells;
};

/// A sheet counts days from the end of 1899 and takes 1900 for a leap year, so it cannot be trusted
/// with dates before March 1900; those become labels.
void StoreDateTime(const DateTimeValue& value, SheetCell& cell) {
  constexpr int32_t kSerialOfDayZero = 2;
  constexpr int32_t kFirstTrueSerial = 61;
  const int32_t serial = HasDate(value) ? DayNumber(value) + kSerialOfDayZero : 0;
  if (HasDate(value) && serial < kFirstTrueSerial) {
    cell.value = FieldText(value);
    return;
  }
  const double fraction =
      HasTime(value) ? double{1} * value.microseconds / kMicrosecondsPerSecond : 0;
  cell.value = serial + (SecondOfDay(value) + fraction) / kSecondsPerDay;
  cell.look = !HasDate(value) ? Look::Time : HasTime(value) ? Look::DateTime : Look::Date;
}

std::optional<Sheet> MakeSheet(const ExportTable& table, size_t maxRows, size_t maxLabel) {
  constexpr size_t kMaxColumns = 256;
  const std::vector<ExportRow> rows = SheetRows(table);
  if (rows.size() > maxRows || table.columns.size() > kMaxColumns) return std::nullopt;

  Sheet sheet{static_cast<uint16_t>(rows.size()), static_cast<uint16_t>(table.columns.size())};
  for (uint16_t row = 0; row < sheet.rowCount; ++row) {
    for (uint16_t column = 0; column < sheet.columnCount; ++column) {
      const ExportField& field = rows[row][column];
      SheetCell& cell = sheet.cells.emplace_back(SheetCell{row, column});
      if (const auto* value = std::get_if<DateTimeValue>(&field)) {
        StoreDateTime(*value, cell);
      } else if (const auto* number = std::get_if<double>(&field)) {
        cell.value = *number;
      } else if (const auto& label = std::get<std::string>(field); label.size() <= maxLabel) {
        cell.value = label;
      } else {
        return std::nullopt;
      }
    }
  }
  return sheet;
}

/// Both binary formats are runs of records: a code, a length and a body.
class RecordWriter {
 public:
  template <typename Code, typename BodyWriter>
  void Record(Code code, BodyWriter writeBody) {
    ByteWriter body;
    writeBody(body);
    out_.Put<Code>(code);
    out_.Put<uint16_t>(static_cast<uint16_t>(body.Size()));
    out_.PutBytes(body.Bytes());
  }

  template <typename Code>
  void Words(Code code, std::initializer_list<uint16_t> words) {
    Record(code, [&](ByteWriter& body) {
      for (const uint16_t word : words) body.Put<uint16_t>(word);
    });
  }

  std::string Take() { return out_.Take(); }

 private:
  ByteWriter out_;
};

enum class XlsRecord : uint16_t {
  Dimensions = 0x00,
  Number = 0x03,
  Label = 0x04,
  Begin = 0x09,
  End = 0x0A,
  Format = 0x1E,
  Font = 0x31,
  CodePage = 0x42,
  CellStyle = 0x43,
};

void PutCounted(ByteWriter& out, std::string_view text) {
  out.Put<uint8_t>(static_cast<uint8_t>(text.size()));
  out.PutBytes(text);
}

/// One font, and for each Look a format and a cell style of the same number.
void WriteXlsStyles(RecordWriter& out) {
  constexpr uint16_t kFontTwips = 200;
  out.Record(XlsRecord::Font, [](ByteWriter& body) {
    body.Put<uint16_t>(kFontTwips);
    body.Put<uint16_t>(0);
    PutCounted(body, "Arial");
  });
  for (const std::string_view picture : kLookPictures) {
    out.Record(XlsRecord::Format, [&](ByteWriter& body) { PutCounted(body, picture); });
  }
  for (uint16_t format = 0; format < std::size(kLookPictures); ++format) {
    out.Words(XlsRecord::CellStyle, {0, format});
  }
}

void WriteXlsCell(RecordWriter& out, const SheetCell& cell) {
  const auto* label = std::get_if<std::string>(&cell.value);
  out.Record(label ? XlsRecord::Label : XlsRecord::Number, [&](ByteWriter& body) {
    body.Put<uint16_t>(cell.row);
    body.Put<uint16_t>(cell.column);
    body.Put<Look>(cell.look);  // as cell style
    body.Put<Look>(cell.look);  // as format
    body.Put<uint8_t>(0);
    label ? PutCounted(body, *label) : body.Put<double>(std::get<double>(cell.value));
  });
}

enum class WksRecord : uint16_t {
  Begin = 0x00,
  End = 0x01,
  Range = 0x06,
  Number = 0x0E,
  Label = 0x0F
};

void WriteWksCell(RecordWriter& out, const SheetCell& cell) {
  // By Look. The format has none for a date with its time.
  constexpr uint8_t kFormats[] = {0xFF, 0xF2, 0xF7, 0xF2};
  const auto* label = std::get_if<std::string>(&cell.value);
  out.Record(label ? WksRecord::Label : WksRecord::Number, [&](ByteWriter& body) {
    body.Put<uint8_t>(kFormats[static_cast<size_t>(cell.look)]);
    body.Put<uint16_t>(cell.column);
    body.Put<uint16_t>(cell.row);
    label ? body.PutBytes('\'' + *label + '\0') : body.Put<double>(std::get<double>(cell.value));
  });
}

std::string SylkValue(const SheetCell& cell) {
  const auto* label = std::get_if<std::string>(&cell.value);
  if (!label) return FieldText(std::get<double>(cell.value));
  std::string text = "\"";
  for (const char c : OnOneLine(*label)) text.append(c == ';' ? 2 : 1, c);
  return text + '"';
}

uint16_t LastOf(uint16_t count) { return count > 0 ? count - 1 : 0; }

}  // namespace

Encoding EncodeXls(const ExportTable& table) {
  constexpr uint16_t kVersion = 2;
  constexpr uint16_t kWorksheet = 0x10;
  constexpr uint16_t kCodePage = 1252;
  const std::optional<Sheet> sheet = MakeSheet(table, /*maxRows=*/16384, /*maxLabel=*/255);
  if (!sheet) return std::nullopt;

  RecordWriter out;
  out.Words(XlsRecord::Begin, {kVersion, kWorksheet});
  out.Words(XlsRecord::CodePage, {kCodePage});
  WriteXlsStyles(out);
  out.Words(XlsRecord::Dimensions, {0, sheet->rowCount, 0, sheet->columnCount});
  for (const SheetCell& cell : sheet->cells) WriteXlsCell(out, cell);
  out.Words(XlsRecord::End, {});
  return out.Take();
}

Encoding EncodeWks(const ExportTable& table) {
  constexpr uint16_t kVersion = 0x0404;
  const std::optional<Sheet> sheet = MakeSheet(table, /*maxRows=*/8192, /*maxLabel=*/255);
  if (!sheet) return std::nullopt;

  RecordWriter out;
  out.Words(WksRecord::Begin, {kVersion});
  out.Words(WksRecord::Range, {0, 0, LastOf(sheet->columnCount), LastOf(sheet->rowCount)});
  for (const SheetCell& cell : sheet->cells) WriteWksCell(out, cell);
  out.Words(WksRecord::End, {});
  return out.Take();
}

Encoding EncodeSylk(const ExportTable& table) {
  const std::optional<Sheet> sheet =
      MakeSheet(table, /*maxRows=*/UINT16_MAX, /*maxLabel=*/SIZE_MAX);
  if (!sheet) return std::nullopt;

  std::string text = "ID;PKORBEX\r\n";
  for (const std::string_view picture : kLookPictures) text += kernel::Format("P;P%s\r\n", picture);
  text += kernel::Format("B;Y%u;X%u\r\n", sheet->rowCount, sheet->columnCount);
  for (const SheetCell& cell : sheet->cells) {
    const std::string place = kernel::Format("Y%u;X%u", cell.row + 1, cell.column + 1);
    if (cell.look != Look::General) text += kernel::Format("F;P%u;%s\r\n", cell.look, place);
    text += "C;" + place + ";K" + SylkValue(cell) + "\r\n";
  }
  return text + "E\r\n";
}

}  // namespace kxcore
