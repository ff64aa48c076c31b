#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/frames.h"
#include "zorvan/app/program_state.h"

namespace zorvan {

class CDorvelApp;

class CHtmlToolbar : public framework::ToolBar {
 public:
  explicit CHtmlToolbar(ProgramState& state) : state_(state) {}

 protected:
  void OnMouseMove(gdi::Point point) override;

 private:
  ProgramState& state_;
};

/// The main window, with the toolbar, the address box and the status bar. Making it reads the
/// settings, and destroying it writes them.
class CMainFrame : public framework::MdiFrame {
 public:
  explicit CMainFrame(CDorvelApp& app);
  ~CMainFrame() override;

  /// Selects the address in the box, adding it first if it is new.
  void AddAddress(std::string_view address);
  void RemoveAddress(std::string_view address);
  void ClearAddresses();

  void SetStatusText(std::string_view text);

  /// Gives the toolbar the buttons for a page.
  void ShowPageButtons();

  framework::StatusBar m_wndStatusBar;
  CHtmlToolbar m_wndToolBar;
  HWND m_wndAddressCombo = nullptr;

 protected:
  bool OnCreate() override;
  void OnClose() override;
  bool OnSetCursor(HWND hovered) override;
  bool OnCommand(const user::Command& command) override;

 private:
  void ShowButtons(std::span<const int> commands);
  bool ShowHoveredLink(HWND hovered);

  CDorvelApp& app_;
  ProgramState& state_;
  std::vector<std::string> addresses_;  ///< One for each item of the box, which shows it readably.
  int m_lastComboSelection = 0;         ///< The item that the program selected last.
};

/// The window of a page, which the user cannot close.
class CHtmlChildWnd : public framework::MdiChild {
 public:
  /// The class of a page's window and of its view.
  static std::string_view RegisteredClass();

 protected:
  std::string_view WindowClassName() const override { return RegisteredClass(); }
  void OnClose() override;
};

}  // namespace zorvan
