#include <sys/mman.h>
#include <unistd.h>

#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <utility>

#include "gdi/printer.h"
#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/profile.h"
#include "kernel/scope.h"
#include "platform/os/gdi/context.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/gdi/qt/painter_device.h"

namespace gdi {
namespace {

class PrinterDevice final : public qt::PainterDevice {
 public:
  explicit PrinterDevice(std::shared_ptr<QPrinter> printer)
      : PainterDevice(Medium::Paper), printer_(std::move(printer)) {
    printer_->setResolution(kPrinterDpi);
  }

  DeviceCaps Caps() const override {
    return {
        .dpiX = kPrinterDpi, .dpiY = kPrinterDpi, .size = {printer_->width(), printer_->height()}};
  }

  ~PrinterDevice() override {
    if (painter_.isActive()) painter_.end();
    Deliver();
  }

  bool StartDoc(std::string_view title) {
    errno = 0;
    if (stage_ != Stage::Idle) return false;
    printer_->setDocName(qt::ToQString(title));
    if (!Redirect()) return false;
    if (painter_.begin(printer_.get())) return Enter(Stage::BeforeFirstPage);
    Deliver();
    errno = 0;
    return false;
  }

  bool StartPage() {
    errno = 0;
    const bool ready =
        stage_ == Stage::BeforeFirstPage || (stage_ == Stage::AfterPage && printer_->newPage());
    PainterRestarted();
    return ready && Enter(Stage::InPage);
  }

  bool EndPage() {
    errno = 0;
    return stage_ == Stage::InPage && Enter(Stage::AfterPage);
  }

  bool EndDoc() {
    const bool printed = stage_ != Stage::Idle && Enter(Stage::Idle) && painter_.end() &&
                         printer_->printerState() != QPrinter::Error;
    if (!printed) errno = 0;
    return Deliver(printed) && printed;
  }

 private:
  // The printer's writer says nothing when its file cannot be written, so the pages of a file are
  // written to memory first and the file is then made from them all at once: a file that cannot be
  // written leaves nothing behind, and the failure has its reason.
  bool Redirect() {
    target_ = printer_->outputFileName().toStdString();
    if (target_.empty() || IsPreview()) return true;
    pages_ = memfd_create("pages", MFD_CLOEXEC);
    if (pages_ < 0) return false;
    printer_->setOutputFileName(QString::fromStdString(PagesPath()));
    return true;
  }

  // A preview draws its pages as pictures and writes no file.
  bool IsPreview() const { return printer_->paintEngine()->type() == QPaintEngine::Picture; }

  std::string PagesPath() const { return "/proc/self/fd/" + std::to_string(pages_); }

  /// Writes the file from what was printed, when `printed`, and puts the printer back.
  bool Deliver(bool printed = false) {
    if (pages_ < 0) return true;
    const kernel::ScopeExit closer([this] { close(std::exchange(pages_, -1)); });
    printer_->setOutputFileName(QString::fromStdString(target_));
    if (!printed) return false;
    const auto bytes = kernel::ReadFile(PagesPath());
    if (!bytes || !IsWhole(*bytes)) {
      errno = 0;
      return false;
    }
    return kernel::ReplaceFile(target_, *bytes);
  }

  // Memory can run short too, and the writer would not say so either; a whole file ends with the
  // document's end marker.
  static bool IsWhole(std::string_view bytes) {
    constexpr std::string_view kEnd = "%%EOF";
    const size_t end = bytes.find_last_not_of(" \r\n");
    return end != std::string_view::npos && bytes.substr(0, end + 1).ends_with(kEnd);
  }

  enum class Stage { Idle, BeforeFirstPage, InPage, AfterPage };

  bool Enter(Stage stage) {
    stage_ = stage;
    return true;
  }

  QPainter* Painter() override { return stage_ == Stage::InPage ? &painter_ : nullptr; }

  std::shared_ptr<QPrinter> printer_;
  QPainter painter_;
  Stage stage_ = Stage::Idle;
  std::filesystem::path target_;  ///< The file that the pages go to, if any.
  int pages_ = -1;                ///< Holds the file's bytes while it is printed.
};

}  // namespace

HDC qt::CreatePrinterDC(std::shared_ptr<QPrinter> printer) {
  return printer ? CreateDeviceDC(std::make_shared<PrinterDevice>(std::move(printer))) : nullptr;
}

std::string DefaultPrinterName() {
  if (const auto entry = kernel::GetProfileString("windows", "device")) {
    std::string_view fields = *entry;
    return std::string(kernel::TakeUntil(fields, ','));
  }
  qt::EnsureApplication();
  return QPrinterInfo::defaultPrinterName().toStdString();
}

HDC CreatePrinterDC(std::string_view printerName) {
  if (printerName.empty()) return nullptr;
  qt::EnsureApplication();
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromUtf8(printerName));
  return info.isNull() ? nullptr : qt::CreatePrinterDC(std::make_shared<QPrinter>(info));
}

HDC CreatePdfDC(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  qt::EnsureApplication();
  auto printer = std::make_shared<QPrinter>();
  printer->setOutputFileName(QString::fromStdString(file.string()));
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageSize(QPageSize(QPageSize::Letter));
  return qt::CreatePrinterDC(std::move(printer));
}

namespace {

// Another kind of context has no reason to give.
PrinterDevice* PrinterOf(HDC dc) {
  auto* printer = DeviceOf<PrinterDevice>(dc);
  if (printer == nullptr) errno = 0;
  return printer;
}

}  // namespace

bool StartDoc(HDC dc, std::string_view title) {
  auto* printer = PrinterOf(dc);
  return printer && printer->StartDoc(title);
}

bool StartPage(HDC dc) {
  auto* printer = PrinterOf(dc);
  return printer && printer->StartPage();
}

bool EndPage(HDC dc) {
  auto* printer = PrinterOf(dc);
  return printer && printer->EndPage();
}

bool EndDoc(HDC dc) {
  auto* printer = PrinterOf(dc);
  return printer && printer->EndDoc();
}

}  // namespace gdi
