/*
 * Connects a view's print and preview commands to one printing loop, and passes on commands that
 * the view does not serve. Both commands end in Print, which runs PrintPages over the job and
 * shows the user any failure with its errno. OnCommand tries the view's own table first and then
 * sends the command to the main window.
 */
#include "framework/view.h"

#include "framework/application.h"
#include "gdi/printer.h"
#include "kernel/scope.h"
#include "user/icon.h"

namespace framework {

View::View(Document& document) : document_(document) {
  const auto preview = [this] {
    user::PreviewPrint(handle(), [this](const user::PrintJob& job) { Print(job); });
  };
  const auto print = [this] {
    if (const auto job = user::ChoosePrintJob(handle())) Print(*job);
  };
  AddCommands({{kPrint, print}, {kPrintPreview, preview}});
}

bool View::OnCommand(const user::Command& command) {
  if (command.source != nullptr) return false;
  return Window::OnCommand(command) ||
         user::SendCommand(Application::Current()->mainWindow(), command) != 0;
}

void View::Print(const user::PrintJob& job) {
  int error = 0;
  if (PrintPages(job, error)) return;
  Application::Current()->ShowFailure("Could not print the document", error);
}

bool View::PrintPages(const user::PrintJob& job, int& error) {
  HDC printer = job.printer.get();
  const user::WaitCursor wait;
  const auto step = [&error](bool done) {
    if (!done && error == 0) error = errno;
    return done;
  };
  if (!step(gdi::StartDoc(printer, document_.title()))) return false;
  OnBeginPrinting(printer);
  const kernel::ScopeExit ending([this] { OnEndPrinting(); });
  bool more = true;
  bool sound = true;
  // Pages before firstPage still go through OnPrint, because each call draws the next page: with
  // firstPage 3, the first two calls run without StartPage.
  for (int page = 1; more && sound && page <= job.lastPage.value_or(page); ++page) {
    const bool wanted = page >= job.firstPage;
    if (wanted && !step(gdi::StartPage(printer))) sound = false;
    more = OnPrint(printer);
    if (wanted && !step(gdi::EndPage(printer))) sound = false;
  }
  // EndDoc stands first so that it runs even after a failed page. OnEndPrinting comes later still,
  // when `ending` leaves scope.
  return step(gdi::EndDoc(printer)) && sound;
}

}  // namespace framework
