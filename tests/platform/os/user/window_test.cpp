/*
 * Tests windows from the outside: posted messages, painting, simulated input, menus and the
 * clipboard, checked through the log of a RecordingWindow, captured pixels and the state of
 * handles after destruction. The first test watches for the moment Qt loads its display plugin,
 * and skips itself if that has already happened in this process.
 */
#include <fstream>
#include <sstream>

#include "gdi/bitmap.h"
#include "gdi/shapes.h"
#include "tests/platform/os/user/recording_window.h"
#include "user/clipboard.h"
#include "user/icon.h"

namespace user {
namespace {

using support::Settle;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr COLORREF kRed = gdi::Rgb(255, 0, 0);

COLORREF PixelOf(HWND window, gdi::Point point) {
  const gdi::Owned picture(CaptureWindow(window));
  return gdi::GetPixel(picture.get(), point).value();
}

bool HasLoadedDisplayPlugin() {
  std::stringstream mappings;
  // Linux lists the files mapped into the process here; a display plugin shows up with a path such
  // as platforms/libqoffscreen.so.
  mappings << std::ifstream("/proc/self/maps").rdbuf();
  return mappings.str().find("/platforms/libq") != std::string::npos;
}

TEST(WindowTest, MessageOnlyWindowsThePumpAndTheHourglassLeaveQtAlone) {
  if (HasLoadedDisplayPlugin()) GTEST_SKIP() << "an earlier test in this process started Qt";
  static int received = 0;
  const auto count = [](HWND, unsigned message, WPARAM wParam, LPARAM) -> LRESULT {
    return message == WM_USER ? received += static_cast<int>(wParam) : 0;
  };
  ASSERT_TRUE(RegisterClass({.name = "Counter", .procedure = count, .messageOnly = true}));
  EXPECT_FALSE(RegisterClass({.name = "COUNTER"}));
  const WaitCursor wait;
  HWND window = CreateWindow({.className = "counter"});

  PostMessage(window, WM_USER, 2);
  EXPECT_EQ(received, 0);
  // The quit is posted after the message, so the pump delivers the 2 first and then returns false.
  PostQuitMessage(0);
  EXPECT_FALSE(PumpMessages());
  EXPECT_EQ(received, 2);

  PostMessage(window, WM_USER, 5);
  // This destroys the window too, and its waiting message is dropped: received stays 2 instead of
  // reaching 7.
  UnregisterClass("counter");
  EXPECT_TRUE(PumpMessages());
  EXPECT_EQ(received, 2);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(HasLoadedDisplayPlugin());
  const RecordingWindow visible;
  EXPECT_TRUE(HasLoadedDisplayPlugin());
}

TEST(WindowTest, AWindowCanBeDestroyedFromItsOwnButtonWithEverythingThatItHolds) {
  RecordingWindow window;
  HWND button = window.Add(kButtonClass, 7);
  HWND owned = CreateWindow({"recorder", "", WS_POPUP, {0, 0, 9, 9}, window});
  EXPECT_THAT(GetChildWindows(window), ElementsAre(button));
  // A window cannot move into its own child, which would close a loop.
  EXPECT_EQ(SetParent(window, button), nullptr);
  window.onMessage = [](const MSG& message) {
    if (message.message == WM_COMMAND) DestroyWindow(message.window);
  };
  support::Click(button);
  for (HWND gone : {HWND{window}, button, owned}) EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(SetProp(button, "name", &window));
}

TEST(WindowTest, OnlyTheInvalidAreaIsPaintedAndOtherPixelsStay) {
  RecordingWindow window;
  std::vector<gdi::Rect> areas;
  window.onMessage = [&](const MSG& message) {
    if (message.message != WM_PAINT) return;
    const PaintScope paint(window);
    areas.push_back(paint.area());
    gdi::FillRect(paint.dc(), {0, 0, 300, 15}, gdi::kBlack);
  };
  gdi::FillRect(WindowDC(window).get(), {0, 0, 100, 100}, kRed);
  InvalidateRect(window, {10, 10, 20, 20});
  InvalidateRect(window, {20, 10, 30, 20});
  EXPECT_THAT(areas, IsEmpty());
  Settle();
  EXPECT_THAT(areas, ElementsAre(gdi::Rect{10, 10, 30, 20}));
  // Row 12 lies in the fill and turns black, row 17 is below it and is only erased to white, and x
  // = 5 is outside the invalid area and stays red.
  EXPECT_EQ(PixelOf(window, {12, 12}), gdi::kBlack);
  EXPECT_EQ(PixelOf(window, {12, 17}), gdi::kWhite);
  EXPECT_EQ(PixelOf(window, {5, 12}), kRed);

  ScrollWindow(window, 0, -10);
  UpdateWindow(window);
  // Scrolling up by 10 uncovers just the bottom 10 rows. The pixel now at y = 2 was at 12, and the
  // one at 95 was at 105, below the red square.
  EXPECT_EQ(areas.back(), (gdi::Rect{0, 190, 300, 200}));
  EXPECT_EQ(PixelOf(window, {12, 2}), gdi::kBlack);
  EXPECT_EQ(PixelOf(window, {50, 95}), gdi::kWhite);
}

TEST(WindowTest, ASubclassedFrameThatHasPaintedLeavesTheStaticNothingToPaint) {
  RecordingWindow window;
  HWND pane = window.Add(kStaticClass, 1, SS_WHITEFRAME);
  static WindowProc original;
  original = SetWindowProc(pane, [](HWND self, unsigned message, WPARAM wParam, LPARAM lParam) {
    // The temporary PaintScope ends with this statement and leaves the area valid, so the original
    // procedure has nothing to draw over the red.
    if (message == WM_PAINT) gdi::FillRect(PaintScope(self).dc(), GetClientRect(self), kRed);
    return CallWindowProc(original, self, message, wParam, lParam);
  });
  EXPECT_EQ(PixelOf(window, {0, 0}), kRed);
}

TEST(WindowTest, InputArrivesAsMessagesUnlessAFilterTakesIt) {
  RecordingWindow window(WS_VSCROLL);
  support::ClickAt(window, {30, 40});
  EXPECT_EQ(PointOf(window.Take(WM_LBUTTONDOWN).at(0).lParam), (gdi::Point{30, 40}));
  support::TurnWheel(window, 1);
  // One notch of the wheel scrolls three lines, each as its own message.
  EXPECT_EQ(window.Take(WM_VSCROLL).size(), 3);

  constexpr Accelerator kKeys[] = {{'P', kControlKey, 42}};
  const MessageFilter filter(
      [&](const MSG& key) { return TranslateAccelerator(window, kKeys, key); });
  support::PressKey(window, 'P');
  EXPECT_EQ(window.Take(WM_CHAR).at(0).wParam, 'p');
  // The key is meant for the edit control, but the filter sees it first and sends command 42 to
  // the parent.
  support::PressKey(window.Add(kEditClass, 1), 'P', kControlKey);
  EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(42, 0)));

  support::CloseWindow(window);
  EXPECT_FALSE(IsWindow(window));
}

TEST(WindowTest, MenusAreReadWhenTheyOpenAndTheMdiClientSwapsTheBar) {
  RecordingWindow window;
  HMENU file = CreateMenu();
  AppendMenu(file, {"&Open\tCtrl+O", 1});
  AppendMenu(file, {"&Save", 2});
  HMENU bar = CreateMenu();
  AppendMenu(bar, {.text = "&File", .popup = file});
  EXPECT_FALSE(AppendMenu(file, {.popup = bar}));
  HWND client = window.Add(kMdiClientClass, 1);
  SendMessage(client, WM_MDISETMENU, 0, ToParam(bar));
  EXPECT_EQ(GetMenu(window), bar);
  EXPECT_LT(GetClientRect(window).Height(), 200);

  window.onMessage = [&](const MSG& message) {
    // Item 2 belongs to file, yet it is found through the bar. As this runs while the menu opens,
    // Save is disabled before it can be chosen.
    if (message.message == WM_INITMENUPOPUP) EnableMenuItem(bar, 2, false);
  };
  EXPECT_TRUE(support::ChooseMenuItem(window, {"File", "Open"}));
  EXPECT_FALSE(support::ChooseMenuItem(window, {"File", "Save"}));
  EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(1, 0)));

  SetMenu(window, nullptr);
  EXPECT_EQ(GetClientRect(window).Height(), 200);
  // Destroying the bar also destroys the popup it holds, so file is a dead handle below.
  DestroyMenu(bar);
  EXPECT_THAT(GetMenuItems(file), IsEmpty());
}

TEST(ClipboardTest, HoldsTextAndABitmapTogetherForOneOpenerAtATime) {
  const RecordingWindow window;
  gdi::FillRect(WindowDC(window).get(), {0, 0, 5, 5}, kRed);
  const uint32_t before = GetClipboardSequenceNumber();
  Clipboard clipboard;
  EXPECT_FALSE(Clipboard().SetText("second opener"));
  ASSERT_TRUE(clipboard.Empty());
  EXPECT_EQ(clipboard.GetText(), std::nullopt);

  // The bytes E9 and 80 are outside ASCII and must come back unchanged, and the bitmap added next
  // must not push out the text.
  clipboard.SetText("caf\xE9\r\n\x80");
  clipboard.SetBitmap(gdi::Owned(CaptureWindow(window)).get());
  EXPECT_EQ(clipboard.GetText(), "caf\xE9\r\n\x80");
  EXPECT_EQ(gdi::GetPixel(gdi::Owned(clipboard.GetBitmap()).get(), {2, 2}), kRed);
  EXPECT_NE(GetClipboardSequenceNumber(), before);
  EXPECT_EQ(RegisterClipboardFormat("Link Source"), RegisterClipboardFormat("link source"));
}

}  // namespace
}  // namespace user
