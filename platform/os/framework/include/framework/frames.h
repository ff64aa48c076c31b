// The main window and the document windows inside it.
#pragma once

#include <span>
#include <string_view>

#include "framework/bars.h"
#include "user/menu.h"

namespace framework {

class Document;
class MdiChild;
class View;

struct FrameResources {
  HICON icon = nullptr;
  HMENU menu = nullptr;  ///< The frame takes it over.
  std::span<const user::Accelerator> accelerators;
};

/// The main window. It routes each command to the active view, its document and its window, then to
/// itself and the application.
class MdiFrame : public Window {
 public:
  MdiFrame();
  ~MdiFrame() override;

  bool LoadFrame(const FrameResources& resources);

  RoutedCommand Route(int command) const;

  /// Serves accelerators and the context-help mode. True when the message is used up.
  bool PreTranslateMessage(const user::MSG& message);

  HWND client() const { return client_; }
  MdiChild* activeChild() const { return activeChild_; }

  /// Shows the child in place of the one that was active; null shows none.
  void Activate(MdiChild* child);

  /// The application's name, followed by the active document's title.
  void UpdateCaption();
  void UpdateBars();

  /// Shows the command's prompt in the status bar, or for 0 the idle text.
  void ShowPrompt(int command);

  bool InContextHelp() const { return contextHelp_; }

 protected:
  /// The bars, which belong to the derived class. Call once both have their windows.
  void SetBars(ToolBar& toolBar, StatusBar& statusBar);

  bool OnCreate() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize() override;
  void OnSetFocus() override;
  bool OnCommand(const user::Command& command) override;
  LRESULT OnMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AddBarToggle(int command, const Window& bar);
  void UpdateMenu(HMENU menu) const;
  void SetContextHelp(bool on);

  FrameResources resources_;
  HWND client_ = nullptr;
  ToolBar* toolBar_ = nullptr;
  StatusBar* statusBar_ = nullptr;
  MdiChild* activeChild_ = nullptr;
  bool contextHelp_ = false;
};

/// The window of one document. It is always maximised: it fills the frame's client, and its view
/// fills it.
class MdiChild : public Window {
 public:
  MdiChild();

  /// Makes the window, hidden, and in it that of the view.
  bool Create(const MdiFrame& frame, View& view);

  View& view() const { return *view_; }

 protected:
  virtual std::string_view WindowClassName() const;

  void OnClose() override;
  void OnSize() override;

 private:
  View* view_ = nullptr;
};

}  // namespace framework
