/*
 * Puts a control on the screen in a frame window and runs the message loop until the user closes
 * it. Window messages reach Procedure, which has the control paint, activate or deactivate; the
 * control in turn calls Notify to ask for windows, rectangles, the menu and room for its tools.
 * Both work on the one global `viewer`, which ShowInWindow fills before it sets the callback, so
 * one control is shown at a time.
 */
#include "examples/embed_note/viewer.h"

#include "user/controls.h"
#include "user/menu.h"
#include "user/paint.h"
#include "user/unattended.h"

namespace {

using namespace user;

constexpr std::string_view kClassName = "EmbedNote";
constexpr int kExitCommand = 1;
constexpr int kStatusHeight = 20;

/// The frame holds the document window and the status line; the document holds the control's.
struct Viewer {
  HROICONTROL control = nullptr;
  HWND frame = nullptr;
  HWND document = nullptr;
  HWND site = nullptr;
  HWND status = nullptr;
  HMENU fileMenu = nullptr;
  int toolHeight = 0;
} viewer;

// The record's coordinates have 16 bits, so an edge must lie between -32768 and 32767 to come
// through unchanged.
RECT ToRecord(const gdi::Rect& rect) {
  return {int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom)};
}

// The document gets what lies between the tools and the status line: in a client area 300 high
// with tools of 30, it runs from 30 to 280.
void LayOut() {
  const gdi::Rect client = GetClientRect(viewer.frame);
  const int statusTop = client.bottom - kStatusHeight;
  MoveWindow(viewer.document, {0, viewer.toolHeight, client.right, statusTop});
  MoveWindow(viewer.status, {0, statusTop, client.right, client.bottom});
}

/// The record comes zeroed, which answers the queries that are left out: no MDI, no accelerators.
int32_t Notify(NotifyRequest* request, void*) {
  auto& data = request->data;
  switch (request->code) {
    case kNotifyRepaint: InvalidateWindow(viewer.site); break;
    case kNotifyStatusText: SetWindowText(viewer.status, data.text ? data.text : ""); break;
    case kQueryWindow: data.window = viewer.site; break;
    case kQueryFrameWindow: data.window = viewer.frame; break;
    // The site's place is told within the document, which is the window that activation names as
    // the parent.
    case kQueryPosition: data.rect = ToRecord(GetRectInParent(viewer.site)); break;
    case kQueryFrameBorder: data.rect = ToRecord(GetClientRect(viewer.frame)); break;
    case kQueryMenuGroupCount: data.count = 1; break;
    case kQueryMenuGroups: *data.menuGroups = {viewer.fileMenu, 0, "&File", kRoiFileGroup}; break;
    case kQueryTakeFrameSpace:
      // Only the top edge is granted: the document's top moves down to it, and the other edges are
      // not looked at.
      viewer.toolHeight = data.rect.top;
      LayOut();
      break;
    case kNotifyUiDeactivating:
      viewer.toolHeight = 0;
      SetWindowText(viewer.status, "");
      LayOut();
      break;
    default: break;
  }
  return 0;
}

LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (window == viewer.site && message == WM_PAINT) {
    const PaintScope paint(window);
    DrawParams params{paint.dc(), ToRecord(GetClientRect(window))};
    KXROI_CONTROLSHOW(viewer.control, &params);
  } else if (window == viewer.site && message == WM_LBUTTONDBLCLK) {
    ActivateParams params{.code = kRoiUiActivate, .parent = viewer.document};
    KXROI_ERRORMESSAGE(viewer.frame, KXROI_CONTROLACTIVATE(viewer.control, &params));
  } else if (window == viewer.document && message == WM_LBUTTONDOWN) {
    KXROI_CONTROLINPLACEDEACTIVATE(viewer.control);
  } else if (window == viewer.frame && message == WM_SIZE) {
    LayOut();
  } else if (message == WM_CLOSE || (message == WM_COMMAND && wParam == kExitCommand)) {
    // This is not passed on to DefWindowProc, which would destroy the frame at WM_CLOSE while the
    // control may still be active in it; ShowInWindow destroys it after deactivating the control.
    PostQuitMessage(0);
  } else {
    return DefWindowProc(window, message, wParam, lParam);
  }
  return 0;
}

HWND AddChild(std::string_view className, HWND parent, const gdi::Rect& rect = {}) {
  return CreateWindow({className, "", WS_CHILD | WS_VISIBLE, rect, parent});
}

}  // namespace

int ShowInWindow(HROICONTROL control, const char* title) {
  // Without double clicks asked for, the second click would come as another WM_LBUTTONDOWN, and
  // nothing would activate the control.
  RegisterClass({.name = kClassName, .procedure = Procedure, .doubleClicks = true});
  viewer.control = control;
  viewer.frame = CreateWindow({kClassName, title, WS_OVERLAPPEDWINDOW, {80, 80, 480, 340}});
  viewer.document = AddChild(kClassName, viewer.frame);
  viewer.site = AddChild(kClassName, viewer.document, gdi::Rect::At({40, 30}, {192, 96}));
  viewer.status = AddChild(kStaticClass, viewer.frame);

  const HMENU bar = CreateMenu();
  viewer.fileMenu = CreateMenu();
  AppendMenu(viewer.fileMenu, {"E&xit", kExitCommand});
  AppendMenu(bar, {.text = "&File", .popup = viewer.fileMenu});
  SetMenu(viewer.frame, bar);
  LayOut();

  KXROI_CONTROLSETNOTIFY(control, Notify, nullptr);
  ShowWindow(viewer.frame, SW_SHOW);
  const int status = RunMessageLoop();
  KXROI_CONTROLINPLACEDEACTIVATE(control);
  DestroyWindow(viewer.frame);
  DestroyMenu(bar);
  return status;
}

bool ReachScreen() {
  static_cast<void>(GetScreenSize());
  return !CannotShowWindows();
}
