/*
 * Builds dialogs from templates, runs modal ones until they have a result, and reads and writes
 * the texts of their controls. OpenDialog does the work common to both kinds: it creates the
 * window, registers its state, adds the controls and sends WM_INITDIALOG. From then on
 * DialogWindowProc finds the state by window handle and offers each message to the dialog's own
 * procedure first. EndDialog stores a result and hides the window; for a modal dialog this ends
 * the loop in DialogBoxParam, which then destroys the window.
 */
#include "user/dialog.h"

#include <QFontMetrics>
#include <charconv>
#include <map>

#include "gdi/shapes.h"
#include "kernel/ascii.h"
#include "kernel/module.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/cursor.h"
#include "platform/os/user/dialog_keys.h"
#include "platform/os/user/input.h"
#include "platform/os/user/qt/widgets.h"
#include "user/message_loop.h"
#include "user/unattended.h"

namespace user {
namespace {

constexpr std::string_view kDialogClass = "DIALOG";
constexpr int kDialogFailed = -1;
constexpr int kDialogFontPixels = 11;

struct DialogState {
  WindowProc procedure = nullptr;
  // Empty until EndDialog is called, so any integer can be a result, 0 included.
  std::optional<int> result;
  bool modal = false;
};

struct Dialogs {
  // Shared ownership lets DialogBoxParam read the result after the window is destroyed and its
  // entry is gone.
  std::map<HWND, std::shared_ptr<DialogState>> open;
  COLORREF background = gdi::GetSysColor(gdi::SysColor::ButtonFace);
  COLORREF text = gdi::GetSysColor(gdi::SysColor::ButtonText);
};

std::shared_ptr<DialogState> FindDialog(HWND window) {
  const auto& open = Lasting<Dialogs>().open;
  const auto found = open.find(window);
  return found != open.end() ? found->second : nullptr;
}

LRESULT DialogWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  // This copy keeps the state alive through the call below, even if the entry is erased meanwhile.
  // Messages sent before the dialog is registered find no state and get the default treatment.
  const auto dialog = FindDialog(window);
  if (!dialog) return DefWindowProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) Lasting<Dialogs>().open.erase(window);
  // A modal dialog that has its result ignores further commands, so a second press of a button
  // does not run its action again.
  if (message == WM_COMMAND && dialog->modal && dialog->result) return 0;
  // A nonzero answer means the procedure has dealt with the message; zero passes it on.
  if (const LRESULT answer = CallWindowProc(dialog->procedure, window, message, wParam, lParam)) {
    return answer;
  }
  // Closing the window counts as pressing Cancel, which leaves it to the procedure whether the
  // dialog ends.
  if (message == WM_CLOSE) return SendCommand(window, {IDCANCEL});
  return DefWindowProc(window, message, wParam, lParam);
}

/// Converts dialog units. They are rounded up from the real font, so that texts which fit their
/// controls in the template fit them on the screen.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, cut to an integer and raised by one: an advance of 320
    // pixels gives 6 + 1 = 7.
    characterWidth_ = metrics.horizontalAdvance(letters) / static_cast<int>(letters.size()) + 1;
    characterHeight_ = metrics.height() + 2;
  }

  gdi::Rect ToPixels(const DialogBounds& bounds) const {
    return gdi::Rect::At({X(bounds.x), Y(bounds.y)}, {X(bounds.width), Y(bounds.height)});
  }

 private:
  // Four horizontal units make one character width and eight vertical units one height.
  // Multiplying first keeps precision: 50 units at a width of 7 are 350 / 4 = 87 pixels.
  int X(int units) const { return units * characterWidth_ / 4; }
  int Y(int units) const { return units * characterHeight_ / 8; }

  int characterWidth_;
  int characterHeight_;
};

bool CreateControls(HWND dialog, std::span<const DialogControl> rows, const DialogUnits& units) {
  for (const DialogControl& row : rows) {
    const gdi::Rect rect = units.ToPixels(row.bounds);
    const uint32_t style = row.style | WS_CHILD | (row.hidden ? 0U : uint32_t{WS_VISIBLE});
    if (CreateWindow({row.className, row.text, style, rect, dialog, row.id}) == nullptr) {
      // The controls made so far are left to the caller, which destroys the whole dialog.
      return false;
    }
  }
  return true;
}

// Finds the colour of the brush that the dialog answers to WM_CTLCOLOR with, by painting one pixel
// with it and reading that back.
void AskForBackground(HWND dialog) {
  const auto pixel = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
  const gdi::Owned dc(gdi::qt::CreateImageDC(pixel, {}));
  // Starts from the present background, so that a brush which paints nothing leaves the colour as
  // it is.
  pixel->fill(qt::WidgetOf(dialog)->palette().color(QPalette::Window));
  const LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, ToWParam(dc.get()), ToParam(dialog));
  if (brush == 0) return;
  gdi::FillRect(dc.get(), {0, 0, 1, 1}, FromParam<HBRUSH>(brush));
  SetDialogBackground(dialog, gdi::qt::FromColor(pixel->pixelColor(0, 0)));
}

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, COLORREF color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Active, role, gdi::qt::ToColor(color));
  palette.setColor(QPalette::Inactive, role, gdi::qt::ToColor(color));
  // The style's own grey for disabled text vanishes on the grey of a dialog.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, gdi::qt::ToColor(gdi::kGray));
  widget.setPalette(palette);
}

/// Makes the dialog, initialises it and, unless that ended it, shows it. Null on failure.
HWND OpenDialog(const DialogTemplate& layout, HWND owner, const std::shared_ptr<DialogState>& state,
                LPARAM parameter) {
  RegisterClass({.name = kDialogClass, .procedure = DialogWindowProc});
  StartToolkit();
  const DialogUnits units(gdi::qt::ToFont(*gdi::GetLogFont(DialogFont())));
  owner = GetTopLevelWindow(owner);
  const gdi::Point origin = ClientToScreen(owner, {});
  // The template's position is relative to the client area of the owner's top-level window.
  const gdi::Rect rect = units.ToPixels(layout.bounds).Moved(origin.x, origin.y);
  HWND dialog = CreateWindow({kDialogClass, layout.caption, WS_POPUP, rect, owner});
  if (dialog == nullptr) return nullptr;

  QWidget& widget = *qt::WidgetOf(dialog);
  widget.setFixedSize(widget.size());
  // Qt applies a change of modality when a window is shown, so this has to come before ShowWindow.
  if (state->modal) widget.setWindowModality(Qt::ApplicationModal);
  SetWindowFont(dialog, DialogFont());
  SetPaletteColor(widget, QPalette::WindowText, Lasting<Dialogs>().text);
  SetDialogBackground(dialog, Lasting<Dialogs>().background);
  // Registered before the controls are created, so that messages they cause already reach the
  // procedure.
  Lasting<Dialogs>().open.emplace(dialog, state);
  if (!CreateControls(dialog, layout.controls, units)) {
    // Erased first, so that the procedure gets no destruction messages for a dialog that was not
    // initialised.
    Lasting<Dialogs>().open.erase(dialog);
    DestroyWindow(dialog);
    return nullptr;
  }

  const bool wantsDefaultFocus = SendMessage(dialog, WM_INITDIALOG, 0, parameter) != 0;
  // The procedure may have destroyed the dialog while initialising it.
  if (!IsWindow(dialog)) return nullptr;
  // A dialog ended during initialisation is returned without being shown; the caller finds the
  // result in the state.
  if (state->result) return dialog;
  // The first control gets the focus if the procedure asks for it with a nonzero answer, or if it
  // left the focus outside the dialog.
  if (wantsDefaultFocus || !IsWithin(GetFocus(), dialog)) FocusFirstControl(dialog);
  // Comes after WM_INITDIALOG, so the procedure can answer with a brush it made there.
  AskForBackground(dialog);
  ShowWindow(dialog, SW_SHOW);
  return dialog;
}

}  // namespace

kernel::Seam<void(HWND)> modalDialogSeam([](HWND /*dialog*/) {});

bool IsDialog(HWND window) { return FindDialog(window) != nullptr; }

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id) {
  return static_cast<const DialogTemplate*>(
      kernel::FindObjectResource(module, kDialogResourceType, id));
}

int DialogBoxParam(const DialogTemplate& layout, HWND owner, WindowProc procedure,
                   LPARAM parameter) {
  const auto state = std::make_shared<DialogState>(DialogState{procedure, std::nullopt, true});
  HWND previousFocus = GetFocus();
  HWND dialog = OpenDialog(layout, owner, state, parameter);
  if (dialog == nullptr) return kDialogFailed;
  if (!state->result && CancelUnattended(GetWindowText(dialog))) {
    // As Escape would, so that the dialog frees what it holds; one that ignores it ends anyway.
    SendCommand(dialog, {IDCANCEL});
    if (!state->result && IsWindow(dialog)) EndDialog(dialog, IDCANCEL);
  }
  if (!state->result) {
    const ArrowCursor arrow;
    modalDialogSeam(dialog);
    // Checks the window as well, since a dialog destroyed without EndDialog would have no result
    // to wait for.
    RunModalLoop([&] { return state->result.has_value() || !IsWindow(dialog); });
  }
  DestroyWindow(dialog);
  // Focus that has meanwhile gone to another window is left there.
  if (GetFocus() == nullptr) SetFocus(previousFocus);
  return state->result.value_or(kDialogFailed);
}

int DialogBoxParam(HINSTANCE module, int templateId, HWND owner, WindowProc procedure,
                   LPARAM parameter) {
  const DialogTemplate* layout = FindDialogTemplate(module, templateId);
  return layout != nullptr ? DialogBoxParam(*layout, owner, procedure, parameter) : kDialogFailed;
}

HWND CreateDialogParam(const DialogTemplate& layout, HWND owner, WindowProc procedure,
                       LPARAM parameter) {
  const auto state = std::make_shared<DialogState>(DialogState{procedure, std::nullopt, false});
  return OpenDialog(layout, owner, state, parameter);
}

// Does not destroy the window. A dialog made by CreateDialogParam stays hidden until its owner
// destroys it.
void EndDialog(HWND dialog, int result) {
  const auto state = FindDialog(dialog);
  if (!state) return;
  state->result = result;
  ForgetFocusWithin(dialog);
  ShowWindow(dialog, SW_HIDE);
}

// Applies to dialogs opened afterwards; those already open keep their colours.
void SetDialogColors(COLORREF background, COLORREF text) {
  Lasting<Dialogs>().background = background;
  Lasting<Dialogs>().text = text;
}

void SetDialogBackground(HWND dialog, COLORREF background) {
  auto* canvas = FindPeer<Canvas>(dialog);
  if (canvas == nullptr) return;
  canvas->SetBackground(background);
  SetPaletteColor(*canvas->widget(), QPalette::Window, background);
}

HFONT DialogFont() {
  // Created once and shared by the dialogs, so callers must not delete it.
  static const HFONT font =
      gdi::CreateFontIndirect(gdi::MakeLogFont("MS Sans Serif", -kDialogFontPixels));
  return font;
}

std::string GetDlgItemText(HWND dialog, int id) { return GetWindowText(GetDlgItem(dialog, id)); }

void SetDlgItemText(HWND dialog, int id, std::string_view text) {
  SetWindowText(GetDlgItem(dialog, id), text);
}

void EnableDlgItem(HWND dialog, int id, bool enable) {
  EnableWindow(GetDlgItem(dialog, id), enable);
}

std::optional<int> GetDlgItemInt(HWND dialog, int id, Sign sign) {
  const std::string text = GetDlgItemText(dialog, id);
  const std::string_view digits = kernel::Trim(text);
  // The type of the argument sets the range: "40000" is read as unsigned but refused as signed,
  // and "-1" the other way round. Empty text and trailing characters, as in "12a", give no number.
  const auto read = [digits](auto value) -> std::optional<int> {
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end ? std::optional<int>(value) : std::nullopt;
  };
  return sign == Sign::Signed ? read(int16_t{}) : read(uint16_t{});
}

void SetDlgItemInt(HWND dialog, int id, int value) {
  SetDlgItemText(dialog, id, std::to_string(value));
}

}  // namespace user
