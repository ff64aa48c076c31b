#include "framework/frames.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/application.h"
#include "user/icon.h"

namespace framework {
namespace {

constexpr std::string_view kFrameClass = "MdiFrame";
constexpr std::string_view kChildClass = "MdiChild";

/// Where the frame stands when it is not maximised: in the middle, with a margin all round.
gdi::Rect NormalPlace() {
  constexpr int kMarginsPerScreen = 10;
  const gdi::Size screen = user::GetScreenSize();
  return gdi::Rect::At({}, screen)
      .Inflated(-screen.width / kMarginsPerScreen, -screen.height / kMarginsPerScreen);
}

}  // namespace

MdiFrame::MdiFrame() {
  AddCommands({{kContextHelp, [this] { SetContextHelp(true); }}});
}

MdiFrame::~MdiFrame() {
  Destroy();
  user::DestroyMenu(resources_.menu);
}

bool MdiFrame::LoadFrame(const FrameResources& resources) {
  resources_ = resources;
  user::RegisterClass({.name = kFrameClass, .icon = resources.icon});
  return Create(
      {kFrameClass, Application::Current()->name(), user::WS_OVERLAPPEDWINDOW, NormalPlace()});
}

bool MdiFrame::OnCreate() {
  client_ = user::CreateWindow(
      {user::kMdiClientClass, "", user::WS_CHILD | user::WS_VISIBLE, {}, handle()});
  return client_ != nullptr && user::SetMenu(handle(), resources_.menu);
}

void MdiFrame::SetBars(ToolBar& toolBar, StatusBar& statusBar) {
  toolBar_ = &toolBar;
  statusBar_ = &statusBar;
  AddBarToggle(kViewToolBar, toolBar);
  AddBarToggle(kViewStatusBar, statusBar);
  ShowPrompt(0);
}

// A bar shows when it has not been hidden, whether or not the frame does.
void MdiFrame::AddBarToggle(int command, const Window& bar) {
  const auto isShown = [&bar] { return user::IsWindowShown(bar.handle()); };
  const auto toggle = [this, &bar, isShown] {
    user::ShowWindow(bar.handle(), isShown() ? user::SW_HIDE : user::SW_SHOW);
    OnSize();
  };
  AddCommands({{command, toggle, {}, isShown}});
}

void MdiFrame::OnSize() {
  gdi::Rect rest = user::GetClientRect(handle());
  if (toolBar_ != nullptr && user::IsWindowShown(toolBar_->handle())) {
    rest.top = toolBar_->Height();
    user::MoveWindow(toolBar_->handle(), {0, 0, rest.right, rest.top});
  }
  if (statusBar_ != nullptr && user::IsWindowShown(statusBar_->handle())) {
    rest.bottom = std::max(rest.top, rest.bottom - StatusBar::kHeight);
    user::MoveWindow(statusBar_->handle(),
                     {0, rest.bottom, rest.right, rest.bottom + StatusBar::kHeight});
  }
  user::MoveWindow(client_, rest);
  if (activeChild_ != nullptr) {
    user::MoveWindow(activeChild_->handle(), user::GetClientRect(client_));
  }
}

void MdiFrame::OnSetFocus() {
  if (activeChild_ != nullptr) user::SetFocus(activeChild_->view().handle());
}

void MdiFrame::OnClose() {
  if (DocTemplate* documents = Application::Current()->docTemplate()) documents->CloseAll();
  Destroy();
}

void MdiFrame::OnDestroy() {
  toolBar_ = nullptr;
  statusBar_ = nullptr;
  Application::Current()->OnMainWindowDestroyed();
}

void MdiFrame::Activate(MdiChild* child) {
  const MdiChild* previous = std::exchange(activeChild_, child);
  if (previous == child) return;
  if (child != nullptr) {
    user::MoveWindow(child->handle(), user::GetClientRect(client_));
    user::ShowWindow(child->handle(), user::SW_SHOW);
    user::SetFocus(child->view().handle());
    child->view().OnActivateView();
  }
  if (previous != nullptr) user::ShowWindow(previous->handle(), user::SW_HIDE);
  UpdateCaption();
}

void MdiFrame::UpdateCaption() {
  std::string caption = Application::Current()->name();
  if (activeChild_ != nullptr) caption += " - [" + activeChild_->view().document().title() + "]";
  user::SetWindowText(handle(), caption);
}

void MdiFrame::UpdateBars() {
  if (toolBar_ != nullptr) toolBar_->UpdateButtons();
  if (statusBar_ != nullptr) statusBar_->UpdateIndicators();
}

void MdiFrame::ShowPrompt(int command) {
  if (statusBar_ == nullptr) return;
  statusBar_->SetText(Application::Current()->LoadString(command != 0 ? command : kIdleText));
}

RoutedCommand MdiFrame::Route(int command) const {
  const View* view = activeChild_ != nullptr ? &activeChild_->view() : nullptr;
  const std::array<const CommandTarget*, 5> route = {view,
                                                     view != nullptr ? &view->document() : nullptr,
                                                     activeChild_, this, Application::Current()};
  return {command, route};
}

bool MdiFrame::OnCommand(const user::Command& command) {
  if (command.source != nullptr) return false;
  // In the context-help mode a command is asked about, not given.
  const bool asksForHelp = contextHelp_;
  if (asksForHelp) SetContextHelp(false);
  return Route(asksForHelp ? kHelp : command.id).Run();
}

LRESULT MdiFrame::OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == user::WM_INITMENUPOPUP) UpdateMenu(user::FromParam<HMENU>(wParam));
  if (message == user::WM_MENUSELECT) ShowPrompt(static_cast<int>(wParam));
  return Window::OnMessage(message, wParam, lParam);
}

void MdiFrame::UpdateMenu(HMENU menu) const {
  for (const user::MenuItem& item : user::GetMenuItems(menu)) {
    if (item.command == 0) continue;
    const RoutedCommand command = Route(item.command);
    user::EnableMenuItem(menu, item.command, command.IsEnabled());
    user::CheckMenuItem(menu, item.command, command.IsChecked());
  }
}

bool MdiFrame::PreTranslateMessage(const user::MSG& message) {
  if (user::GetTopLevelWindow(message.window) != handle()) return false;
  if (message.message == user::WM_KEYUP) UpdateBars();
  if (contextHelp_ && message.message == user::WM_LBUTTONDOWN) {
    user::SendCommand(handle(), {kHelp});
    return true;
  }
  if (contextHelp_ && message.message == user::WM_KEYDOWN && message.wParam == user::VK_ESCAPE) {
    SetContextHelp(false);
    return true;
  }
  return user::TranslateAccelerator(handle(), resources_.accelerators, message);
}

void MdiFrame::SetContextHelp(bool on) {
  contextHelp_ = on;
  user::SendMessage(handle(), user::WM_SETCURSOR, user::ToWParam(handle()));
}

MdiChild::MdiChild() {
  AddCommands({{kFileClose, [this] { OnClose(); }}});
}

bool MdiChild::Create(const MdiFrame& frame, View& view) {
  view_ = &view;
  const gdi::Rect area = user::GetClientRect(frame.client());
  if (!Window::Create({WindowClassName(), "", user::WS_CHILD, area, frame.client()})) return false;
  user::WindowSpec spec{.style = user::WS_CHILD | user::WS_VISIBLE | user::WS_TABSTOP,
                        .rect = area,
                        .parent = handle()};
  view.PreCreateWindow(spec);
  return view.Create(spec);
}

std::string_view MdiChild::WindowClassName() const {
  user::RegisterClass({.name = kChildClass});
  return kChildClass;
}

void MdiChild::OnClose() { Application::Current()->docTemplate()->Close(&view_->document()); }

void MdiChild::OnSize() { user::MoveWindow(view_->handle(), user::GetClientRect(handle())); }

}  // namespace framework
