#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kernel/launch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_driver.h"
#include "zorvan/app/application.h"
#include "zorvan/app/document.h"
#include "zorvan/app/main_frame.h"
#include "zorvan/app/view.h"
#include "zorvan/res/commands.h"

namespace zorvan {

/// Runs the whole browser in a temporary folder, with a scripted user.
class BrowserTest : public testing::Test {
 protected:
  ~BrowserTest() override;

  /// Ends a running browser and starts another on that file of the folder, or on its home page.
  void Start(std::string_view page = {});
  void StartWith(std::string_view html);
  void Exit() { app_.reset(); }

  CDorvelDoc& Document() const { return *app_->state.CurrentDocument; }
  CDorvelView& View() const { return *Document().m_view; }
  HWND Page() const { return View().handle(); }
  const std::string& Title() const { return Document().m_title; }
  const std::string& Status() const { return app_->frame().m_wndStatusBar.text(); }

  /// The middle of the first link with that address or fragment, in the view's client area.
  gdi::Point LinkPoint(std::string_view target) const;
  void ClickLink(std::string_view target) const { support::ClickAt(Page(), LinkPoint(target)); }
  void ClickButton(int command) const;
  bool ChooseMenuItem(const std::vector<std::string>& path) const;

  /// Chooses the menu item, and that file of the folder in the dialog which it opens.
  user::FileRequest ChooseWithFile(const std::vector<std::string>& path,
                                   std::string_view name) const;

  /// The colour on show at a point of the view.
  COLORREF PixelAt(gdi::Point point) const;

  /// Writes a picture of one colour, in the format of its extension.
  void WriteImage(std::string_view name, COLORREF color) const;

  /// A file of the folder that passes for a program.
  std::string InstallProgram(std::string_view name) const;

  support::TempFolder folder_;
  /// The user's folders are the folder itself; the installed data lies in its folder "share".
  ProgramFolders folders_{
      .settings = folder_.Root(), .cache = folder_.Root(), .data = folder_.Root() / "share"};
  support::MessageBoxLog messages_;
  support::DialogScript dialogs_;
  std::vector<std::vector<std::string>> started_;
  std::optional<CDorvelApp> app_;

 private:
  std::filesystem::path savedDirectory_ = std::filesystem::current_path();
  std::string savedPath_ = std::getenv("PATH");
  decltype(kernel::spawnSeam)::Scope recorder_ =
      kernel::spawnSeam.Override([this](const std::vector<std::string>& arguments) {
        started_.push_back(arguments);
        return true;
      });
};

/// A titled page with enough lines to scroll.
std::string LongPage(std::string_view title, std::string_view top, std::string_view bottom = "");

}  // namespace zorvan
