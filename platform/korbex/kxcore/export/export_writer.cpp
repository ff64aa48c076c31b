#include "kxcore/export_writer.h"

#include <utility>

#include "kernel/file.h"
#include "platform/korbex/kxcore/export/table.h"
#include "user/clipboard.h"

namespace kxcore {
namespace {

Encoding Encode(ExportFormat format, const ExportTable& table) {
  switch (format) {
    case ExportFormat::TabText:
    case ExportFormat::Clipboard: return EncodeTabText(table);
    case ExportFormat::Csv: return EncodeCsv(table);
    case ExportFormat::Sylk: return EncodeSylk(table);
    case ExportFormat::Wks:
    case ExportFormat::Wk1: return EncodeWks(table);
    case ExportFormat::Dif: return EncodeDif(table);
    case ExportFormat::DBase2: return EncodeDBase2(table);
    case ExportFormat::DBase3: return EncodeDBase3(table);
    case ExportFormat::Sql: return EncodeSql(table);
    case ExportFormat::Xls: break;
  }
  return EncodeXls(table);
}

/// Most formats begin with counts and widths, so the table is gathered first and encoded whole.
class TableWriter final : public ExportWriter {
 public:
  TableWriter(ExportFormat format, const std::filesystem::path& path, bool headers)
      : format_(format),
        table_{.name = Identifier(path.stem().string(), "data"), .headers = headers} {
    if (format != ExportFormat::Clipboard) file_.emplace(path);
  }

  bool CanWrite() const { return !file_ || file_->Ok(); }

  void DefineColumn(std::string_view title, size_t width, ExportType type) override {
    table_.columns.push_back({std::string(title), width, type});
  }

  void WriteField(ExportField field) override {
    row_.push_back(std::move(field));
    if (row_.size() == table_.columns.size()) table_.rows.push_back(std::exchange(row_, {}));
  }

  ExportResult Close() override {
    const bool whole = row_.empty() &&
                       (table_.rows.empty() || table_.rows.front().size() == table_.columns.size());
    if (!whole) return ExportResult::WriteFailed;
    SettleTypes(table_);
    const Encoding bytes = Encode(format_, table_);
    if (!bytes) return ExportResult::TooLarge;
    return Deliver(*bytes) ? ExportResult::Done : ExportResult::WriteFailed;
  }

 private:
  bool Deliver(std::string_view bytes) {
    if (file_) return file_->Write(bytes) && file_->Commit();
    user::Clipboard clipboard;
    return clipboard.Empty() && clipboard.SetText(bytes);
  }

  ExportFormat format_;
  ExportTable table_;
  ExportRow row_;
  std::optional<kernel::ReplacementFile> file_;
};

}  // namespace

std::unique_ptr<ExportWriter> ExportWriter::Open(ExportFormat format,
                                                 const std::filesystem::path& path, bool headers) {
  auto writer = std::make_unique<TableWriter>(format, path, headers);
  if (!writer->CanWrite()) return nullptr;
  return writer;
}

}  // namespace kxcore
