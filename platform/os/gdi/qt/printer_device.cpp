#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "gdi/printer.h"
#include "kernel/ascii.h"
#include "kernel/profile.h"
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

  bool StartDoc(std::string_view title) {
    if (stage_ != Stage::Idle) return false;
    printer_->setDocName(qt::ToQString(title));
    return painter_.begin(printer_.get()) && Enter(Stage::BeforeFirstPage);
  }

  bool StartPage() {
    const bool ready =
        stage_ == Stage::BeforeFirstPage || (stage_ == Stage::AfterPage && printer_->newPage());
    PainterRestarted();
    return ready && Enter(Stage::InPage);
  }

  bool EndPage() { return stage_ == Stage::InPage && Enter(Stage::AfterPage); }

  bool EndDoc() {
    return stage_ != Stage::Idle && Enter(Stage::Idle) && painter_.end() &&
           printer_->printerState() != QPrinter::Error;
  }

 private:
  enum class Stage { Idle, BeforeFirstPage, InPage, AfterPage };

  bool Enter(Stage stage) {
    stage_ = stage;
    return true;
  }

  QPainter* Painter() override { return stage_ == Stage::InPage ? &painter_ : nullptr; }

  std::shared_ptr<QPrinter> printer_;
  QPainter painter_;
  Stage stage_ = Stage::Idle;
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

bool StartDoc(HDC dc, std::string_view title) {
  auto* printer = DeviceOf<PrinterDevice>(dc);
  return printer && printer->StartDoc(title);
}

bool StartPage(HDC dc) {
  auto* printer = DeviceOf<PrinterDevice>(dc);
  return printer && printer->StartPage();
}

bool EndPage(HDC dc) {
  auto* printer = DeviceOf<PrinterDevice>(dc);
  return printer && printer->EndPage();
}

bool EndDoc(HDC dc) {
  auto* printer = DeviceOf<PrinterDevice>(dc);
  return printer && printer->EndDoc();
}

}  // namespace gdi
