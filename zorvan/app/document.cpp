#include "zorvan/app/document.h"

#include <cerrno>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "kernel/dos_path.h"
#include "kernel/scope.h"
#include "user/icon.h"
#include "zorvan/app/application.h"
#include "zorvan/app/html_export.h"
#include "zorvan/app/image_loader.h"
#include "zorvan/app/local_files.h"
#include "zorvan/app/main_frame.h"
#include "zorvan/app/text_export.h"
#include "zorvan/app/view.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/image_file.h"
#include "zorvan/html/reader.h"
#include "zorvan/res/commands.h"

namespace zorvan {

user::FileFilter HtmlFileFilter() { return {"HTML Document", "*.htm *.html"}; }

user::FileFilter AnyFileFilter() { return {"All Files", "*"}; }

CDorvelDoc::CDorvelDoc(CDorvelApp& app) : app_(app) {
  AddCommands({{kSaveAsHtml, [this] { SaveAs(SaveMode::Html); }},
               {kSaveAsText, [this] { SaveAs(SaveMode::Text); }}});
}

CDorvelDoc::~CDorvelDoc() { SharedPalette() = {}; }

bool CDorvelDoc::OnOpenDocument(const std::string& path) {
  ProgramState& state = app_.state;
  FreeDocumentElements();
  m_baseDirectory = DirectoryOf(path);
  if (const HistoryEntry* visited = app_.m_history.FindPath(path)) {
    state.CurrentAddress = visited->address;
  }
  if (state.CurrentAddress.empty()) state.CurrentAddress = path;
  app_.frame().SetStatusText("Reading file: " + path + " ... ");

  if (!OpenFile(path)) {
    app_.frame().ShowPrompt(0);
    return false;
  }
  titledByPage_ = !m_title.empty();
  if (!titledByPage_) m_title = state.CurrentAddress;
  if (!state.ReloadRequested) app_.PushHistory(path, m_title);
  return true;
}

std::string CDorvelDoc::ShownTitle() const {
  return titledByPage_ && m_readAsUtf8 ? m_title : ReadableName(m_title);
}

std::string CDorvelDoc::HostTitle() const {
  return titledByPage_ && m_readAsUtf8 ? kernel::AnsiToUtf8(m_title) : m_title;
}

bool CDorvelDoc::OpenFile(const std::string& path) {
  // The file system may spell the extension in a mixed case that the link did not.
  const std::string imageName = NamesImageFile(path) ? path : kernel::ToLower(path);
  isImagePage_ = NamesImageFile(imageName);
  if (!isImagePage_) return Document::OnOpenDocument(path);
  if (!FindRegularFile(path)) {
    app_.ShowMessage(ReadableName(path) + " doesn't exist.");
    return false;
  }
  OpenImageDocument(imageName, *this);
  return true;
}

bool CDorvelDoc::Serialize(framework::Archive& archive) {
  if (archive.storing) return Store(archive.bytes);
  Load(archive.bytes);
  return true;
}

void CDorvelDoc::Load(std::string_view bytes) {
  ParseHtmlFile(bytes, *this);
  ImageLoader loader(*this, app_.state.CurrentAddress);
  m_backgroundImage = loader.Load(m_backgroundName);
  for (HtmlImage& image : m_images) loader.Complete(image);

  user::SendCommand(m_view->handle(), {kCreateFormControls});
  if (app_.state.AlwaysLoadImages) user::PostCommand(m_view->handle(), {kLoadImages});
}

void CDorvelDoc::RunImagePass() {
  ProgramState& state = app_.state;
  if (state.Busy) return;
  const kernel::ScopedValue busy(state.Busy, true);
  const kernel::ScopeExit showResult([this] { m_view->LayOutAnew(); });
  ImageLoader loader(*this, state.CurrentAddress);
  for (HtmlImage& image : m_images) {
    if (std::exchange(state.StopRequested, false)) return;
    loader.Complete(image);
  }
  app_.frame().SetStatusText("Document Done.");
}

void CDorvelDoc::SaveAs(SaveMode mode) {
  saveMode_ = mode;
  if (DoSave()) return;
  app_.ShowFailure(mode == SaveMode::Html ? "Save as HTML failed" : "Save as ASCII failed", errno);
}

bool CDorvelDoc::DoSave() {
  const bool asText = saveMode_ == SaveMode::Text;
  std::filesystem::path proposal = ProposedSavePath();
  if (asText) proposal.replace_extension("txt");
  const auto choice = user::ChooseFile(
      {.owner = app_.mainWindow(),
       .purpose = user::FilePurpose::Save,
       .title = std::string(app_.LoadString(framework::kFileSaveTitle)),
       .initial = proposal,
       .filters = {asText ? user::FileFilter{"Text", "*.txt"} : HtmlFileFilter(), AnyFileFilter()},
       .defaultExtension = asText ? "txt" : "htm"});
  // Neither a cancel nor a refusal has a reason from the system.
  errno = 0;
  if (!choice) return false;
  SaveTargetPath = kernel::ToDosPath(choice->path);
  // A page file is never written over, nor anything that is installed.
  if (kernel::IsSameFile(SaveTargetPath, pathName()) ||
      PlaceInFolder(SaveTargetPath, app_.state.DataDirectory)) {
    errno = 0;
    return false;
  }
  bool saved = false;
  int error = 0;
  {
    const user::WaitCursor wait;
    saved = OnSaveDocument(SaveTargetPath);
    error = errno;
  }
  errno = error;
  return saved;
}

// The page's own path, but in the user's folder for an installed page, which cannot be written.
std::filesystem::path CDorvelDoc::ProposedSavePath() const {
  const ProgramState& state = app_.state;
  std::filesystem::path page = kernel::ResolveDosPath(pathName()).value_or("");
  if (!PlaceInFolder(pathName(), state.DataDirectory)) return page;
  return kernel::ResolveDosPath(state.ProgramDirectory).value_or("") / page.filename();
}

bool CDorvelDoc::Store(std::string& bytes) {
  const std::string& address = app_.state.CurrentAddress;
  if (saveMode_ == SaveMode::Text) {
    bytes = ExportText(*this, address, m_view->m_controls);
    return true;
  }
  auto source = ReadBytes(pathName());
  if (!source) return false;
  bytes = std::move(*source);
  return isImagePage_ || CopyImages(bytes, address, SaveTargetPath);
}

std::unique_ptr<framework::Document> HtmlDocTemplate::MakeDocument() {
  return std::make_unique<CDorvelDoc>(app_);
}

std::unique_ptr<framework::View> HtmlDocTemplate::MakeView(framework::Document& document) {
  return std::make_unique<CDorvelView>(app_, static_cast<CDorvelDoc&>(document));
}

std::unique_ptr<framework::MdiChild> HtmlDocTemplate::MakeChild() {
  return std::make_unique<CHtmlChildWnd>();
}

}  // namespace zorvan
