// KXCONTROL, loaded by name: the dialogs and combo boxes that the Korbex components share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "gdi/types.h"
#include "kxcore/color.h"
#include "user/common_dialogs.h"
#include "user/controls.h"

namespace kxcontrol {

/// How a caller customises a common dialog. The hook gets WM_INITDIALOG, with the dialog's record
/// as its parameter, after the standard controls have been filled. It gets every other message
/// first, and keeps one from the dialog by answering nonzero. The window's data pointer is the
/// hook's.
struct Customization {
  HWND owner = nullptr;
  HINSTANCE module = nullptr;
  int templateId = 0;
  user::WindowProc hook = nullptr;
  void* customData = nullptr;
};

/// The standard controls of a font dialog's template.
enum FontControlId : int {
  kApplyButton = 1026,
  kFontHelpButton = 1038,
  kStrikeOutBox = 1040,
  kUnderlineBox = 1041,
  kSampleGroup = 1073,
  kFaceLabel = 1088,
  kStyleLabel = 1089,
  kSizeLabel = 1090,
  kColorLabel = 1091,
  kFontSample = 1092,
  kFontRemark = 1093,
  kFaceList = 1136,
  kStyleList = 1137,  ///< Regular, Italic, Bold and Bold Italic, in that order.
  kSizeList = 1138,
  kFontColorList = 1139,
};

/// To a font dialog. lParam: a LOGFONT* that receives the font as the dialog shows it.
inline constexpr unsigned WM_CHOOSEFONT_GETLOGFONT = user::WM_USER + 1;

struct CHOOSEFONT : Customization {
  HDC printer = nullptr;    ///< May be null. Printers have the same faces as the screen.
  LOGFONT* font = nullptr;  ///< Shown at first; takes face, style, size and effects on OK.
};

/// The standard controls of a file dialog's template.
enum FileControlId : int {
  kFileHelpButton = 1038,
  kReadOnlyBox = 1040,
  kFolderName = 1088,
  kFileList = 1120,
  kFolderList = 1121,
  kFileTypeList = 1136,
  kDriveList = 1137,
  kFileNameEdit = 1152,
};

struct OPENFILENAME : Customization {
  std::string_view title;
  std::vector<user::FileFilter> filters;  ///< Each has one pattern, of the form "*.ext".
  int filterIndex = 1;                    ///< From 1; takes the user's choice on OK.
  std::filesystem::path file;             ///< Takes the whole path on OK.
};

}  // namespace kxcontrol

KX_BEGIN_EXPORTS

/// Runs a modal dialog from a template of the module, and answers what it gave to EndDialog.
int16_t KXC_DialogBoxParam(HINSTANCE module, int16_t templateId, HWND owner,
                           user::WindowProc procedure, LPARAM parameter);

/// Fills an owner-drawn combo box with the pen styles, each with its code as item data, and selects
/// `style`. The flags ask for the list to be emptied first, and for the style that draws nothing.
void KXC_InitLineStyleCombo(void* host, HWND combo, int16_t emptyFirst, int16_t style,
                            int16_t withNone);
void KXC_DrawLineStyleCombo(const user::DRAWITEMSTRUCT* item);

/// Fills an owner-drawn combo box with colours, each with its ColorValue as item data, and selects
/// `color`, which is added when it is none of them. A list of backgrounds also offers transparency.
void KXC_InitColorCombo(void* host, HWND combo, ColorValue color, int16_t forBackground);
void KXC_DrawColorCombo(const user::DRAWITEMSTRUCT* item);
void KXC_MeasureColorCombo(HWND dialog, user::MEASUREITEMSTRUCT* item);

/// Each answers nonzero when its dialog ended with OK.
int16_t KXC_ChooseFont(kxcontrol::CHOOSEFONT* request);

/// The file's folder exists, the file can be written, and replacing it has been confirmed.
int16_t KXC_GetSaveFileName(kxcontrol::OPENFILENAME* request);

KX_END_EXPORTS
