#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "framework/application.h"
#include "kernel/launch.h"
#include "zorvan/app/page_history.h"
#include "zorvan/app/program_folders.h"
#include "zorvan/app/program_state.h"

namespace zorvan {

class BatchDownloadDialog;
class CMainFrame;

enum class Opened { Nothing, SameDocument, NewDocument };

/// The browser: starts it, replaces one page by the next, and keeps the history.
class CDorvelApp : public framework::Application {
 public:
  /// `commandLine` names the start page in DOS form, which becomes the home page; when empty, the
  /// settings do.
  CDorvelApp(ProgramFolders folders, std::string commandLine);
  ~CDorvelApp() override;

  bool InitInstance() override;

  /// Only while the main window exists.
  CMainFrame& frame() const;

  /// Shows the file in place of the current page, under `address` unless the history knows it by
  /// another. When no new document results, the current page and address stay.
  Opened OpenPage(std::string_view path, std::string_view address);

  /// Reads the file into a new document although it is the current page's.
  Opened ReopenPage(std::string_view path);

  /// Logs the visit of the page that has just been opened.
  void PushHistory(std::string_view path, std::string_view title);

  /// Goes back to a page of the history, at the place where it was left.
  void OpenFromHistory(std::string_view address);

  /// Makes the file the home page, and the only page of the history.
  void SetHomePage(const std::string& path);

  /// Asks for a page or an image; nothing when the user cancels.
  std::optional<std::string> ChoosePageFile();

  void ShowBatchDownloadDialog();

  /// Writes the settings file, or records in it that the settings are not to be written.
  void SaveSettings();

  /// Says, once for each file, that `what` could not be written there and is lost, and why: the
  /// system's error code `error`, where it is not 0.
  void ReportUnsaved(std::string_view what, std::string_view path, int error);

  ProgramState state;
  PageHistory m_history;
  HCURSOR m_linkCursor = nullptr;
  HCURSOR m_helpCursor = nullptr;

 private:
  /// A program that edits one of the user's files, as a message names it.
  struct Editor {
    std::string_view command;
    std::string_view kind = "text editor";
    std::string namedBy;  ///< What names the command, where a setting does.
    kernel::DesktopOpener opener = kernel::DesktopOpener::Forbidden;
  };

  template <typename Open>
  Opened ReplacePage(std::string_view address, Open open);

  /// The file that shows the page: the user's copy of an installed page, once there is one.
  std::string PageFile(std::string_view path) const;
  void TakeCommandLine();
  void OpenStartPage();
  bool OpenAsStartPage(std::string_view path);
  void OpenLocalFile();
  void GoTo(int index);
  Opened Revisit(const HistoryEntry& entry);
  void EditSource();
  void EditSettings();
  void EditHotList();
  /// Starts the editor on the file, which is there, or says that it cannot be started, and why.
  void Edit(std::string_view path, const Editor& editor) const;

  ProgramFolders folders_;
  std::string commandLine_;
  std::set<std::string, std::less<>> unsavedFiles_;
  std::unique_ptr<BatchDownloadDialog> BatchDialog;
};

}  // namespace zorvan
