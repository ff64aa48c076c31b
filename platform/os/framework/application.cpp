#include "framework/application.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "kernel/resource.h"
#include "kernel/scope.h"
#include "user/common_dialogs.h"
#include "user/unattended.h"

namespace framework {
namespace {

Application* current = nullptr;

}  // namespace

Application::Application(std::string name, HINSTANCE resources)
    : name_(std::move(name)), resources_(resources), filter_([this](const user::MSG& message) {
        return mainFrame() != nullptr && frame_->PreTranslateMessage(message);
      }) {
  current = this;
  const auto help = [this] { ShowMessage("No help is available."); };
  AddCommands({
      {kPrintSetup, [this] { user::SetUpPrinter(mainWindow()); }},
      {kExit, [this] { user::SendMessage(mainWindow(), user::WM_CLOSE); }},
      {kHelp, help},
      {kHelpIndex, help},
      {kHelpUsing, help},
  });
}

Application::~Application() {
  Shutdown();
  current = nullptr;
}

Application* Application::Current() { return current; }

std::string_view Application::LoadString(int id) const {
  return kernel::LoadString(resources_, static_cast<uint16_t>(id));
}

int Application::Run() {
  const kernel::ScopedValue running(running_, true);
  // Asked before the instance starts, since starting may already write the user's files.
  if (user::CannotShowWindows()) return EXIT_FAILURE;
  return InitInstance() ? user::RunMessageLoop() : EXIT_FAILURE;
}

MdiFrame* Application::mainFrame() const {
  return mainWindow() != nullptr ? frame_.get() : nullptr;
}

Document* Application::OpenDocumentFile(std::string_view path) {
  if (!template_) return nullptr;
  Document* open = template_->ActivateFile(path);
  return open != nullptr ? open : template_->OpenDocumentFile(path);
}

void Application::ShowMessage(std::string_view text) const {
  // The focus goes back to the owner, which is a dialog if the user was working in one.
  HWND active = user::GetTopLevelWindow(user::GetFocus());
  user::MessageBox(user::IsWindowVisible(active) ? active : mainWindow(), text, name_);
}

void Application::ShowFailure(std::string_view text, int error) const {
  ShowMessage(FailureText(text, error));
}

void Application::OnIdle() {
  if (template_) template_->DeleteClosed();
  if (MdiFrame* frame = mainFrame()) frame->UpdateBars();
}

void Application::OnMainWindowDestroyed() const {
  if (running_) user::PostQuitMessage(EXIT_SUCCESS);
}

void Application::SetDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
  template_ = std::move(docTemplate);
}

bool Application::LoadMainFrame(std::unique_ptr<MdiFrame> frame, const FrameResources& resources) {
  frame_ = std::move(frame);
  return frame_->LoadFrame(resources);
}

void Application::Shutdown() {
  user::SendMessage(mainWindow(), user::WM_CLOSE);
  template_.reset();
  frame_.reset();
}

std::string FailureText(std::string_view text, int error) {
  std::string sentence(text);
  if (error != 0) sentence.append(": ").append(std::strerror(error));
  return sentence += '.';
}

}  // namespace framework
