#include "framework/view.h"

#include <limits>

#include "framework/application.h"
#include "gdi/printer.h"
#include "kernel/scope.h"
#include "user/common_dialogs.h"
#include "user/icon.h"

namespace framework {
namespace {

constexpr int kToTheEnd = std::numeric_limits<int>::max();

}  // namespace

View::View(Document& document) : document_(document) {
  const auto preview = [this] {
    user::PreviewPrint(handle(), [this](HDC printer) { PrintPages(printer, 1, kToTheEnd); });
  };
  AddCommands({{kPrint, [this] { Print(); }}, {kPrintPreview, preview}});
}

bool View::OnCommand(const user::Command& command) {
  if (command.source != nullptr) return false;
  return Window::OnCommand(command) ||
         user::SendCommand(Application::Current()->mainWindow(), command) != 0;
}

void View::Print() {
  const auto job = user::ChoosePrintJob(handle());
  if (job && !PrintPages(job->printer.get(), job->firstPage, job->lastPage.value_or(kToTheEnd))) {
    Application::Current()->ShowMessage("Could not print the document.");
  }
}

bool View::PrintPages(HDC printer, int firstPage, int lastPage) {
  const user::WaitCursor wait;
  if (!gdi::StartDoc(printer, document_.title())) return false;
  OnBeginPrinting(printer);
  const kernel::ScopeExit ending([this] { OnEndPrinting(); });
  bool more = true;
  bool sound = true;
  for (int page = 1; more && sound && page <= lastPage; ++page) {
    const bool wanted = page >= firstPage;
    if (wanted && !gdi::StartPage(printer)) sound = false;
    more = OnPrint(printer);
    if (wanted && !gdi::EndPage(printer)) sound = false;
  }
  return gdi::EndDoc(printer) && sound;
}

}  // namespace framework
