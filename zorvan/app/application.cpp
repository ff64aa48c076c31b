/*
 * Runs the browser from its start page to its editors, and holds the one current page together
 * with its address and history. Commands end in OpenPage, ReopenPage or OpenAsStartPage, which all
 * go through ReplacePage; that sets the new address, opens the file, and then either closes the
 * old document or puts the old state back. PageFile chooses the file to read, so a user's copy
 * takes the place of an installed page while the address stays the same. The editing commands make
 * that copy first and then start an external program on it.
 */
#include "zorvan/app/application.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "gdi/color.h"
#include "kernel/ascii.h"
#include "kernel/dos_path.h"
#include "kernel/file.h"
#include "kernel/format.h"
#include "kernel/launch.h"
#include "kernel/scope.h"
#include "user/common_dialogs.h"
#include "user/paint.h"
#include "zorvan/app/about_dialog.h"
#include "zorvan/app/address.h"
#include "zorvan/app/document.h"
#include "zorvan/app/hot_list.h"
#include "zorvan/app/local_files.h"
#include "zorvan/app/main_frame.h"
#include "zorvan/app/site_dialogs.h"
#include "zorvan/app/view.h"
#include "zorvan/html/image_file.h"
#include "zorvan/res/commands.h"
#include "zorvan/res/menus.h"
#include "zorvan/res/pictures.h"
#include "zorvan/res/texts.h"

namespace zorvan {
namespace {

constexpr std::string_view kTextEditor = "notepad.exe";
constexpr std::string_view kFallBackPage = "homepage.htm";

/// In DOS form, without a final separator.
std::string DosFolder(const std::filesystem::path& folder) {
  return std::string(kernel::TrimRight(kernel::ToDosPath(folder), "\\"));
}

// Reports failure by its result, as the overload with an error code does not throw.
bool ChangeDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::current_path(directory, error);
  return !error;
}

// A user's file in the place of an installed page is its copy: the page keeps the installed name,
// by which it is shown from the copy and its links and images are found beside the installed one.
std::string ShownName(const UserFile& file) {
  const bool isInstalled = !file.installed.empty() && FindRegularFile(ExistingName(file.installed));
  return isInstalled ? file.installed : file.path;
}

}  // namespace

CDorvelApp::CDorvelApp(ProgramFolders folders, std::string commandLine)
    : Application(std::string(kProgramName), StringModule()),
      folders_(std::move(folders)),
      commandLine_(std::move(commandLine)) {
  // These folders have no final separator, so a name is joined to them with '\\', as
  // TakeCommandLine does.
  state.ProgramDirectory = DosFolder(folders_.settings);
  state.CacheDirectory = DosFolder(folders_.cache);
  state.DataDirectory = DosFolder(folders_.data);
  // Shared by the home and back commands. GoTo does not check its index, so these conditions
  // matter: with nothing to go back to, current() - 1 would lie before the first entry.
  const auto canGoBack = [this] { return m_history.CanGoBack(); };
  AddCommands({
      {framework::kFileNew, [this] { OpenStartPage(); }},
      {framework::kFileOpen, [this] { OpenLocalFile(); }},
      {kGoHome, [this] { GoTo(0); }, canGoBack},
      {kGoBack, [this] { GoTo(m_history.current() - 1); }, canGoBack},
      {kGoForward, [this] { GoTo(m_history.current() + 1); },
       [this] { return m_history.CanGoForward(); }},
      {kOpenSite, [this] { OpenSiteDialog(*this).DoModal(); }},
      {kEditSource, [this] { EditSource(); }},
      {kEditSettings, [this] { EditSettings(); }},
      {kEditHotList, [this] { EditHotList(); }},
      {kNextWindow, [this] { docTemplate()->ActivateNext(); }},
      {framework::kAbout, [] { AboutDialog().DoModal(); }},
  });
}

// Shutdown runs in the destructor's body, while the state, history and dialog members still exist.
CDorvelApp::~CDorvelApp() { Shutdown(); }

// The user's folder stands for the program's own: names in the settings are relative to it. It is
// made only once the main window exists, so that a run which cannot show one leaves nothing.
bool CDorvelApp::InitInstance() {
  user::SetDialogColors(gdi::kLightGray, gdi::kBlack);
  SetDocTemplate(std::make_unique<HtmlDocTemplate>(*this));
  if (!LoadMainFrame(std::make_unique<CMainFrame>(*this),
                     {ProgramIcon(), CreateMainMenu(), Accelerators()})) {
    return false;
  }
  kernel::MakeFolders(folders_.settings);
  ChangeDirectory(folders_.settings);
  // Must come before OpenStartPage, which reads the home page that this may replace.
  TakeCommandLine();
  OpenStartPage();
  frame().ShowPrompt(0);
  user::ShowWindow(mainWindow(), user::SW_SHOWMAXIMIZED);
  user::UpdateWindow(mainWindow());
  m_linkCursor = LinkCursor();
  m_helpCursor = HelpCursor();
  return true;
}

// The cast holds because InitInstance passes a CMainFrame to LoadMainFrame.
CMainFrame& CDorvelApp::frame() const { return static_cast<CMainFrame&>(*mainFrame()); }

void CDorvelApp::TakeCommandLine() {
  if (commandLine_.empty()) return;
  // "a.htm" becomes a path in the program directory, while "c:\\web\\a.htm" is kept. Either way
  // the home page now has a folder, so OpenStartPage does not look it up among the user's files.
  const bool isPath = commandLine_.find_first_of(":\\/") != std::string::npos;
  state.settings.HomePage = isPath ? commandLine_ : state.ProgramDirectory + '\\' + commandLine_;
}

// The new view makes its document the current one as soon as it exists, whether or not the file
// can then be read.
template <typename Open>
Opened CDorvelApp::ReplacePage(std::string_view address, Open open) {
  CDorvelDoc* previous = state.CurrentDocument;
  // The address is set before the file is opened, because PushHistory records state.CurrentAddress
  // for the page being opened. ReopenPage passes a view of this same string, which works because
  // the copy is made before the old value is moved out.
  std::string previousAddress = std::exchange(state.CurrentAddress, std::string(address));
  const framework::Document* opened = open();
  if (opened != nullptr && opened != previous) {
    // The old document is closed only after the new one has opened, so a failed open still leaves
    // a page to show.
    docTemplate()->Close(previous);
    return Opened::NewDocument;
  }
  // Needed even when nothing opened, since a view that was created for the failed file has already
  // changed the current document.
  state.CurrentDocument = previous;
  state.CurrentAddress = std::move(previousAddress);
  return opened != nullptr ? Opened::SameDocument : Opened::Nothing;
}

std::string CDorvelApp::PageFile(std::string_view path) const {
  const std::string name = ExistingName(path);
  const std::string copy = state.UserCopyOf(name).path;
  return FindRegularFile(copy) ? copy : name;
}

Opened CDorvelApp::OpenPage(std::string_view path, std::string_view address) {
  return ReplacePage(address, [&] { return OpenDocumentFile(PageFile(path)); });
}

Opened CDorvelApp::ReopenPage(std::string_view path) {
  // Asks the template directly, whereas OpenPage goes through the application's OpenDocumentFile,
  // which may hand back the document that is already open.
  const Opened opened = ReplacePage(
      state.CurrentAddress, [&] { return docTemplate()->OpenDocumentFile(PageFile(path)); });
  if (opened == Opened::NewDocument) {
    // The command is posted, so it is handled from the message queue and not inside this call.
    user::PostCommand(state.CurrentDocument->m_view->handle(), {kLoadImages});
  }
  return opened;
}

void CDorvelApp::OpenStartPage() {
  const std::string& home = state.settings.HomePage;
  std::string name = DirectoryOf(home).empty() ? ShownName(state.UserFileNamed(home)) : home;
  // Where two files differ only in case, the lower-cased name may stand for the other one.
  if (!FindRegularFile(name) || kernel::IsSameFile(name, kernel::ToLower(name))) {
    MakeLowerAscii(name);
  }

  // Only a new document counts as success. Otherwise the fallback page is tried, and it is first
  // created with a single line end where no readable one exists.
  if (!OpenAsStartPage(name)) {
    const UserFile fallBack = state.UserFileNamed(kFallBackPage);
    if (!FindRegularFile(fallBack.Readable())) WriteFile(fallBack.path, "\n");
    if (!OpenAsStartPage(ShownName(fallBack))) {
      ShowMessage("Couldn't find homepage.  Program exits.");
      // The close is posted, so InitInstance can finish before the window handles it.
      user::PostMessage(mainWindow(), user::WM_CLOSE);
    }
  }
  if (m_history.count() == 2) m_history.Restart(m_history[1]);
}

bool CDorvelApp::OpenAsStartPage(std::string_view path) {
  const std::string name = PageFile(path);
  const auto open = [&] { return docTemplate()->OpenDocumentFile(name); };
  // The address comes from the given path and the content from PageFile, so a page read from the
  // user's copy keeps its installed address, and its relative links resolve there.
  return FindRegularFile(name) &&
         ReplacePage(FileAddress(AbsolutePath(path)), open) == Opened::NewDocument;
}

std::optional<std::string> CDorvelApp::ChoosePageFile() {
  const CDorvelDoc* current = state.CurrentDocument;
  const auto folder =
      kernel::ResolveDosPath(current != nullptr ? DirectoryOf(current->pathName()) : "");
  const auto choice = user::ChooseFile({.owner = mainWindow(),
                                        .title = std::string(LoadString(framework::kFileOpenTitle)),
                                        .initial = folder.value_or(folders_.settings),
                                        .filters = {HtmlFileFilter(), AnyFileFilter()}});
  return choice ? std::optional(kernel::ToDosPath(choice->path)) : std::nullopt;
}

void CDorvelApp::OpenLocalFile() {
  const auto path = ChoosePageFile();
  if (!path) return;
  OpenPage(*path, FileAddress(*path));
  // Names in the settings are relative to the current directory, so it is set back to the settings
  // folder whether or not the page opened.
  if (!ChangeDirectory(folders_.settings)) ShowMessage("Can't find program's cache directory !");
}

void CDorvelApp::PushHistory(std::string_view path, std::string_view title) {
  const auto forgotten =
      m_history.Push({std::string(path), std::string(title), state.CurrentAddress});
  // The removal comes before the addition: if the forgotten address is also the current one, it
  // still ends up in the frame's list.
  if (forgotten) frame().RemoveAddress(*forgotten);
  if (!state.CurrentAddress.empty()) frame().AddAddress(state.CurrentAddress);
}

void CDorvelApp::GoTo(int index) {
  // The cache setting holds for this step only and gets its earlier value back on every way out.
  const kernel::ScopedValue fromCache(state.UseLocalCache, true);
  const PageHistory::Step step = m_history.PlanStep(index);
  const Opened opened = Revisit(step.entry);
  // The history position moves only if the page could be shown, so a missing file leaves the user
  // at the same entry.
  if (opened != Opened::Nothing) m_history.FinishStep(step, opened == Opened::NewDocument);
}

void CDorvelApp::OpenFromHistory(std::string_view address) {
  const HistoryEntry* entry = m_history.FindAddress(address);
  // Revisit gets a copy of the entry, because opening the page can change the history that the
  // pointer refers to. If nothing opens, the frame is given the address of the page still shown.
  if (entry == nullptr || Revisit(HistoryEntry(*entry)) == Opened::Nothing) {
    frame().AddAddress(state.CurrentAddress);
  }
}

Opened CDorvelApp::Revisit(const HistoryEntry& entry) {
  state.StopRequested = true;
  const Opened opened = OpenPage(entry.path, entry.address);
  // Only a new document has a fresh view to scroll; by now it is the current document.
  if (opened == Opened::NewDocument) state.CurrentDocument->m_view->RestoreScrollPosition(entry);
  return opened;
}

void CDorvelApp::SetHomePage(const std::string& path) {
  state.settings.HomePage = path;
  std::optional<HistoryEntry> shown;
  // Copied before the history is emptied, to be put back if the new home page does not open. The
  // home page setting keeps the new path even then.
  if (m_history.count() > 0) shown = m_history[m_history.count() - 1];
  m_history.Restart();
  frame().ClearAddresses();
  if (OpenPage(path, FileAddress(path)) == Opened::NewDocument || !shown) return;
  m_history.Restart(shown);
  frame().AddAddress(shown->address);
}

void CDorvelApp::ShowBatchDownloadDialog() {
  if (BatchDialog) {
    user::ShowWindow(BatchDialog->handle(), user::SW_SHOW);
    return;
  }
  BatchDialog = std::make_unique<BatchDownloadDialog>(*this);
  // A dialog that fails to open is discarded, or the next call would take the branch above and
  // show a window that does not exist.
  if (!BatchDialog->Open()) BatchDialog.reset();
}

void CDorvelApp::EditSource() {
  if (state.CurrentDocument == nullptr) return;
  const UserFile file = state.UserCopyOf(state.CurrentDocument->pathName());
  if (!MakeUserCopy(file)) {
    if (!file.installed.empty()) {
      ReportUnsaved("a copy of the page", file.path, errno);
    } else if (!ReadBytes(file.path)) {
      ShowFailure("Failed to open " + ReadableName(file.path), errno);
    }
    return;
  }
  // Image files keep their bytes, which a change of line ends would damage. The name is
  // lower-cased for the test, so "A.GIF" is meant as well.
  if (!NamesImageFile(kernel::ToLower(file.path))) ConvertLineEnds(file.path);
  const auto settings = kernel::ResolveDosPath(state.SettingsFile().path);
  Edit(file.path, {.command = state.settings.SourceEditor,
                   .kind = "source editor",
                   .namedBy = kernel::Format("[HTML Source File Editor] names in %s",
                                             ReadableName(settings ? settings->string() : ""))});
}

void CDorvelApp::Edit(std::string_view path, const Editor& editor) const {
  const auto file = FindRegularFile(path);
  // A file that is not there has been reported where it was to be made.
  if (!file || kernel::StartProgram(editor.command, *file, editor.opener)) return;
  // Kept at once, because building the message may change errno.
  const int why = errno;
  std::string text = kernel::Format("Couldn't start the %s \"%s\"", editor.kind, editor.command);
  if (!editor.namedBy.empty()) text.append(" that ").append(editor.namedBy);
  ShowFailure(text, why);
}

void CDorvelApp::SaveSettings() {
  const UserFile file = state.SettingsFile();
  // With saving switched off, only the switch itself is recorded in the file, and other changed
  // settings are not written.
  const bool saved = state.settings.SaveSettingsOnExit ? WriteSettings(state.settings, file.path)
                                                       : PatchSaveSettings(file);
  if (!saved) ReportUnsaved("the settings", file.path, errno);
}

void CDorvelApp::ReportUnsaved(std::string_view what, std::string_view path, int error) {
  // The insertion fails for a path already in the set, so a save that keeps failing is reported
  // once in a run. The path is recorded before the message is shown.
  if (!unsavedFiles_.emplace(path).second) return;
  const auto file = kernel::ResolveDosPath(path);
  const std::string name = ReadableName(file ? file->string() : std::string(path));
  ShowFailure(kernel::Format("Couldn't save %s in %s", what, name), error);
}

void CDorvelApp::EditSettings() {
  // What the user may have saved since an earlier edit is not to be written over. Where there is
  // no file yet, one is made for the editor, with the switch as it is.
  const bool hasFile = FindRegularFile(state.SettingsFile().Readable()).has_value();
  if ((state.settings.SaveSettingsOnExit || !hasFile) && !state.SettingsEdited) SaveSettings();
  ShowMessage(
      "You will need to restart this program after editing the configuration file in order to "
      "implement your new changes.");
  const UserFile file = state.SettingsFile();
  const bool copied = MakeUserCopy(file);
  // Kept before FindRegularFile, which may change errno.
  const int why = errno;
  // Without an installed file there was nothing to copy, so a failed copy is no loss to report.
  if (!copied && FindRegularFile(file.installed)) ReportUnsaved("the settings", file.path, why);
  Edit(file.path, {.command = kTextEditor, .opener = kernel::DesktopOpener::Allowed});
  // From now on this method no longer saves before editing, even if the editor could not be
  // started.
  state.SettingsEdited = true;
}

void CDorvelApp::EditHotList() {
  const UserFile file = HotListFileOf(state);
  const std::string path = ExistingName(file.path);
  // Where there is no list to copy, an empty file is made, as Edit does nothing for a file that is
  // not there.
  if (!MakeUserCopy({path, file.installed}) && !WriteFile(path, "")) {
    ReportUnsaved("the hot list", path, errno);
  }
  Edit(path, {.command = kTextEditor});
}

}  // namespace zorvan
