// Writes a table in the formats of other programs. Link kxcore_desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "kxcore/types.h"

namespace kxcore {

enum class ExportFormat : int16_t {
  Xls = 1,
  TabText,
  Csv,
  Sylk,
  Wks,
  Wk1,  ///< The same bytes as Wks.
  Dif,
  DBase2,
  DBase3,
  Sql,
  Clipboard,  ///< Tab text on the clipboard; no file is written.
};

enum class ExportType : int16_t { Text = 1, Number, DateTime, Date, Time };

/// One value. A field that is not of its column's type is converted where it can be.
using ExportField = std::variant<std::string, double, DateTimeValue>;

enum class ExportResult : int16_t { Done = 0, WriteFailed = -1, TooLarge = -2 };

/// Takes the columns, then the fields row by row. The target changes only in a Close that succeeds.
class ExportWriter {
 public:
  /// Null when the file cannot be written. A value outside ExportFormat means Xls.
  static std::unique_ptr<ExportWriter> Open(ExportFormat format, const std::filesystem::path& path,
                                            bool headers);

  virtual ~ExportWriter() = default;

  /// `width` is the room that a text column asks for; longer texts are kept where the format can.
  virtual void DefineColumn(std::string_view title, size_t width, ExportType type) = 0;

  /// A row ends after as many fields as there are columns.
  virtual void WriteField(ExportField field) = 0;

  [[nodiscard]] virtual ExportResult Close() = 0;
};

}  // namespace kxcore
