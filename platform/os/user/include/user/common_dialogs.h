// The desktop's ready-made dialogs. Each waits for a person, so each has a seam.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/objects.h"
#include "kernel/seam.h"
#include "user/messages.h"

namespace user {

enum MessageBoxButtons : uint8_t { MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL };

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  MessageBoxButtons buttons = MB_OK;
};

extern kernel::Seam<StandardId(const MessageBoxRequest&)> messageBoxSeam;

/// Returns the button pressed.
StandardId MessageBox(HWND owner, std::string_view text, std::string_view caption,
                      MessageBoxButtons buttons = MB_OK);

extern kernel::Seam<void()> beepSeam;

void MessageBeep();

struct FileFilter {
  std::string description;  ///< "Text files"
  std::string patterns;     ///< "*.txt *.csv"
};

enum class FilePurpose : uint8_t {
  Open,    ///< The file must exist.
  Save,    ///< Its folder must exist; replacing a file is confirmed.
  Choose,  ///< Its folder must exist.
};

struct FileRequest {
  HWND owner = nullptr;
  FilePurpose purpose = FilePurpose::Open;
  std::string title{};
  std::filesystem::path initial{};  ///< The folder to start in, or the file to propose.
  std::vector<FileFilter> filters{};
  size_t filterIndex = 0;          ///< The filter to start with.
  std::string defaultExtension{};  ///< "txt": added to a name that is typed without one.
};

struct FileChoice {
  std::filesystem::path path;  ///< An absolute path of the host.
  size_t filterIndex = 0;
};

extern kernel::Seam<std::optional<FileChoice>(const FileRequest&)> fileDialogSeam;

/// Nothing when the user cancels.
std::optional<FileChoice> ChooseFile(const FileRequest& request);

struct FontChoice {
  LOGFONT font{};
  int tenthsOfPoints = 0;
};

extern kernel::Seam<std::optional<FontChoice>(HWND owner, const LOGFONT& initial)> fontDialogSeam;

/// Offers the screen's fonts. Nothing when the user cancels.
std::optional<FontChoice> ChooseFont(HWND owner, const LOGFONT& initial);

struct PrintJob {
  gdi::Owned<HDC> printer;
  int firstPage = 1;
  std::optional<int> lastPage{};  ///< Nothing: to the end.
};

/// Draws the job's pages of a document, from StartDoc to EndDoc.
using DocumentPrinter = std::function<void(const PrintJob& job)>;

extern kernel::Seam<void(HWND owner)> printSetupSeam;
extern kernel::Seam<std::optional<PrintJob>(HWND owner)> printDialogSeam;
extern kernel::Seam<void(HWND owner, const DocumentPrinter& print)> printPreviewSeam;

/// The three share one printer, with its paper and options, for the life of the process.
void SetUpPrinter(HWND owner);
std::optional<PrintJob> ChoosePrintJob(HWND owner);
void PreviewPrint(HWND owner, const DocumentPrinter& print);

}  // namespace user
