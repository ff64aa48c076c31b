/*
 * Shows the ready-made dialogs (messages, files, fonts, page setup, printing and preview) with Qt
 * widgets, and turns their results into the program's own types. A call goes through a public
 * function at the end, then a seam, to the function that does the work. Each dialog first checks
 * for an unattended run, where it gives a fixed answer without opening anything, and then builds a
 * DialogScope that lasts as long as the dialog. Page setup, printing and preview share one
 * printer, so settings made in one are found by the next.
 */
#include "user/common_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "kernel/user_folders.h"
#include "platform/os/user/cursor.h"
#include "platform/os/user/line_ends.h"
#include "platform/os/user/qt/widgets.h"
#include "platform/os/user/window_table.h"
#include "user/unattended.h"

namespace user {
namespace {

using gdi::qt::ToQString;

constexpr QSize kPreviewSize(760, 900);
constexpr double kPreviewShareOfScreen = 0.9;
constexpr char kFontTitle[] = "Font";

/// What every ready-made dialog needs around it: Qt, an arrow, and a parent that stays alive.
class DialogScope {
 public:
  // The members are built before this body runs, so for the first dialog the arrow can be set
  // while Qt is not yet running. SetCursor copes with that by recording the cursor without showing
  // it.
  explicit DialogScope(HWND owner) : owner_(GetTopLevelWindow(owner)) { StartToolkit(); }

  // Looks the widget up from the handle at each call instead of keeping a pointer to it.
  QWidget* parent() const { return qt::WidgetOf(owner_); }

 private:
  HWND owner_;
  DispatchScope dispatch_;
  ArrowCursor arrow_;
};

QMessageBox::StandardButtons ToButtons(MessageBoxButtons buttons) {
  switch (buttons) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // MB_OK ends here, and so does a value not listed above.
    default: return QMessageBox::Ok;
  }
}

/// The button that Enter presses: the first.
StandardId DefaultButton(MessageBoxButtons buttons) {
  // This is also the answer in an unattended run: MB_YESNOCANCEL gives IDYES there, and
  // MB_OKCANCEL gives IDOK.
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

StandardId ShowMessageBox(const MessageBoxRequest& request) {
  if (IsUnattended()) {
    TellStandardError(request.caption, request.text);
    return DefaultButton(request.buttons);
  }
  const DialogScope scope(request.owner);
  QMessageBox box(QMessageBox::NoIcon, ToQString(request.caption), ToQtLines(request.text),
                  ToButtons(request.buttons), scope.parent());
  // By default Qt guesses whether a text is rich text, so a message that contains something like a
  // tag would lose it to formatting.
  box.setTextFormat(Qt::PlainText);
  switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Whatever is not Ok, Yes or No counts as Cancel.
    default: return IDCANCEL;
  }
}

void Beep() {
  StartToolkit();
  QApplication::beep();
}

std::optional<FileChoice> ShowFileDialog(const FileRequest& request) {
  const std::string_view standardTitle = request.purpose == FilePurpose::Save ? "Save As" : "Open";
  // The standard title serves to name the dialog in an unattended run. The dialog itself gets the
  // requested title, even an empty one.
  if (CancelUnattended(request.title.empty() ? standardTitle : request.title)) return std::nullopt;
  const DialogScope scope(request.owner);
  QFileDialog dialog(scope.parent(), ToQString(request.title),
                     QFile::decodeName(request.initial.c_str()));
  // Opening demands a file that exists; other purposes accept a name that is not there yet.
  dialog.setFileMode(request.purpose == FilePurpose::Open ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
  if (request.purpose == FilePurpose::Save) dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  QStringList filters;
  for (const FileFilter& filter : request.filters) {
    // Qt reads the patterns from the parentheses, so the description "Text" with the patterns
    // "*.txt" becomes "Text (*.txt)".
    filters.append(ToQString(filter.description + " (" + filter.patterns + ")"));
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index past the end yields an empty string from value() instead of a failed access.
    dialog.selectNameFilter(filters.value(static_cast<qsizetype>(request.filterIndex)));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The choice comes back as text and is searched for in the list, so of two identical filters the
  // first is reported. Without a match, as when there are no filters, indexOf gives -1, which
  // becomes 0.
  const qsizetype filter = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
  return FileChoice{QFile::encodeName(dialog.selectedFiles().front()).toStdString(),
                    static_cast<size_t>(filter)};
}

std::optional<FontChoice> ShowFontDialog(HWND owner, const LOGFONT& initial) {
  if (CancelUnattended(kFontTitle)) return std::nullopt;
  const DialogScope scope(owner);
  const QFont screenFont = gdi::qt::ToFont(initial);
  // The requested face may not be installed. QFontInfo tells which font Qt really uses in its
  // place, and the dialog is opened on that one.
  const QFontInfo installed(screenFont);
  QFont offered(installed.family(),
                qRound(installed.pixelSize() * double{gdi::kPointsPerInch} / gdi::kScreenDpi),
                screenFont.weight(), screenFont.italic());
  offered.setUnderline(initial.lfUnderline != 0);
  offered.setStrikeOut(initial.lfStrikeOut != 0);
  bool accepted = false;
  QFont chosen = QFontDialog::getFont(&accepted, offered, scope.parent(), kFontTitle);
  if (!accepted) return std::nullopt;

  // Must be read before setPixelSize, after which Qt reports a point size of -1.
  const double points = chosen.pointSizeF();
  chosen.setPixelSize(
      std::max(1, static_cast<int>(points * gdi::kScreenDpi / gdi::kPointsPerInch)));
  // The second member is in tenths of a point, so 12 points are stored as 120.
  FontChoice choice{gdi::qt::ToLogFont(chosen), qRound(points * 10)};
  // A classic face keeps its name as long as the user keeps the font that stands for it.
  if (chosen.family() == offered.family()) gdi::SetFaceName(choice.font, gdi::FaceName(initial));
  return choice;
}

struct SharedPrinter {
  // Shared, because the device contexts made for print jobs are handed the printer too.
  std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
};

const std::shared_ptr<QPrinter>& Printer() { return Lasting<SharedPrinter>().printer; }

// The print dialog would propose a file of that name, which may be stale or no file name at all.
void ForgetDocumentName() { Printer()->setDocName({}); }

enum class Pages : bool { All, Chosen };

PrintJob MakePrintJob(Pages pages) {
  PrintJob job{gdi::Owned(gdi::qt::CreatePrinterDC(Printer()))};
  // Qt counts pages from 1 and uses 0 for a page that was not set, so a range without a first page
  // is no range. The job then keeps its default pages.
  const bool hasRange = Printer()->printRange() == QPrinter::PageRange && Printer()->fromPage() > 0;
  if (pages == Pages::Chosen && hasRange) {
    job.firstPage = Printer()->fromPage();
    job.lastPage = Printer()->toPage();
  }
  return job;
}

void ShowPrintSetup(HWND owner) {
  if (CancelUnattended("Page Setup")) return;
  const DialogScope scope(owner);
  // The result is not needed, since the dialog writes accepted settings into the shared printer
  // itself.
  QPageSetupDialog(Printer().get(), scope.parent()).exec();
}

// A print dialog proposes a file in the current directory, which is the program's own folder; the
// user's documents folder is where a user looks for what was printed to a file. So the documents
// folder is the current directory while a print dialog is made.
class InDocumentsFolder {
 public:
  InDocumentsFolder() {
    std::error_code error;
    // The error_code overload does not throw. If the folder cannot be entered, the current
    // directory stays as it was.
    std::filesystem::current_path(kernel::UserDocumentsDirectory(), error);
  }
  InDocumentsFolder(const InDocumentsFolder&) = delete;
  InDocumentsFolder& operator=(const InDocumentsFolder&) = delete;
  ~InDocumentsFolder() {
    std::error_code error;
    // Empty when the directory could not be read at the start; there is nothing to go back to
    // then.
    if (!program_.empty()) std::filesystem::current_path(program_, error);
  }

 private:
  // Initialised before the constructor's body changes the directory, so it holds the old one.
  std::filesystem::path program_ = CurrentPath();

  static std::filesystem::path CurrentPath() {
    std::error_code error;
    return std::filesystem::current_path(error);
  }
};

std::unique_ptr<QPrintDialog> MakePrintDialog(QWidget* parent) {
  // Ends when this function returns, so the program's directory is current again before the dialog
  // is run.
  const InDocumentsFolder documents;
  return std::make_unique<QPrintDialog>(Printer().get(), parent);
}

std::optional<PrintJob> ShowPrintDialog(HWND owner) {
  if (CancelUnattended("Print")) return std::nullopt;
  const DialogScope scope(owner);
  ForgetDocumentName();
  // The name has to be forgotten before the dialog is made, because the dialog takes its proposal
  // from the printer at that time.
  if (MakePrintDialog(scope.parent())->exec() != QDialog::Accepted) return std::nullopt;
  return MakePrintJob(Pages::Chosen);
}

void ShowPrintPreview(HWND owner, const DocumentPrinter& print) {
  if (CancelUnattended("Print Preview")) return;
  const DialogScope scope(owner);
  QPrintPreviewDialog dialog(Printer().get(), scope.parent());
  // Each dimension is limited by itself: on a screen with 1280 by 800 available, the limit is 1152
  // by 720 and the window becomes 760 by 720.
  dialog.resize(kPreviewSize.boundedTo(dialog.screen()->availableSize() * kPreviewShareOfScreen));
  // Holding print by reference works because exec() below does not return until the preview is
  // closed.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&print] {
    // The dialog asks for pictures to show, and again for the pages when the user prints from it.
    const bool isPreview = Printer()->paintEngine()->type() == QPaintEngine::Picture;
    // The shared printer may still hold a range from an earlier print. The preview ignores it and
    // shows the whole document.
    print(MakePrintJob(isPreview ? Pages::All : Pages::Chosen));
    // Printing may have named the document, and the next print dialog opened from this preview
    // would propose that name.
    ForgetDocumentName();
  });
  // The preview makes its print dialog when the user asks to print, and it is modal meanwhile.
  const InDocumentsFolder documents;
  dialog.exec();
}

}  // namespace

// The public functions below call through these seams, which start out with the functions above.
kernel::Seam<StandardId(const MessageBoxRequest&)> messageBoxSeam(ShowMessageBox);
kernel::Seam<void()> beepSeam(Beep);
kernel::Seam<std::optional<FileChoice>(const FileRequest&)> fileDialogSeam(ShowFileDialog);
kernel::Seam<std::optional<FontChoice>(HWND, const LOGFONT&)> fontDialogSeam(ShowFontDialog);
kernel::Seam<void(HWND)> printSetupSeam(ShowPrintSetup);
kernel::Seam<std::optional<PrintJob>(HWND)> printDialogSeam(ShowPrintDialog);
kernel::Seam<void(HWND, const DocumentPrinter&)> printPreviewSeam(ShowPrintPreview);

StandardId MessageBox(HWND owner, std::string_view text, std::string_view caption,
                      MessageBoxButtons buttons) {
  return messageBoxSeam({owner, std::string(text), std::string(caption), buttons});
}

void MessageBeep() { beepSeam(); }

std::optional<FileChoice> ChooseFile(const FileRequest& request) { return fileDialogSeam(request); }

std::optional<FontChoice> ChooseFont(HWND owner, const LOGFONT& initial) {
  return fontDialogSeam(owner, initial);
}

void SetUpPrinter(HWND owner) { printSetupSeam(owner); }

std::optional<PrintJob> ChoosePrintJob(HWND owner) { return printDialogSeam(owner); }

void PreviewPrint(HWND owner, const DocumentPrinter& print) { printPreviewSeam(owner, print); }

}  // namespace user
