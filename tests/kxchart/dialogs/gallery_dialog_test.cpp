/*
 * Drives the chart type dialog as a scripted user and then asks the graph for its type. A step is
 * queued first, because the dialog call returns after the dialog has closed. OK must return 0 and
 * store the selection, Cancel must return 1 and store nothing.
 */
#include "tests/kxchart/dialogs/dialog_fixture.h"

namespace kxchart::test {
namespace {

using namespace user;

constexpr int kColumnButton = 1852;
constexpr int kPie3DButton = 1860;

using GalleryDialog = DialogFixture;

TEST_F(GalleryDialog, ArrowKeysMoveTheSelection) {
  struct Case {
    int16_t from;
    std::vector<uint16_t> keys;
    int16_t to;
  };
  // Right on BGR_TYPE_PIE_3D must leave the selection where it is. The last row presses no key, so
  // OK alone has to hand back type 20 unchanged.
  const Case cases[] = {
      {BGR_TYPE_COLUMN, {VK_DOWN, VK_RIGHT}, BGR_TYPE_LINE_3D},
      {BGR_TYPE_STACKED_SOLID_COLUMN, {VK_UP}, BGR_TYPE_SCATTER},
      {BGR_TYPE_SCATTER, {VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT}, BGR_TYPE_STACKED_SOLID_BAR},
      {BGR_TYPE_PIE_3D, {VK_RIGHT}, BGR_TYPE_PIE_3D},
      {BGR_TYPE_STACKED_BAR, {VK_LEFT, VK_UP}, BGR_TYPE_AREA_3D},
      {BGR_TYPE_AREA, {VK_TAB, VK_SPACE, VK_TAB}, BGR_TYPE_BAR},
      {BGR_TYPE_AREA, {VK_TAB, VK_UP}, BGR_TYPE_AREA},
      {20, {}, 20},
  };
  for (const Case& moves : cases) {
    BGR_SETGRAPHTYPE(graph_, moves.from);
    const auto pressKeys = [&](HWND dialog) {
      for (const uint16_t key : moves.keys) support::PressKey(dialog, key);
    };
    EXPECT_EQ(Run(BGR_GRAPHGALLERYDLG, IDOK, pressKeys), 0);
    EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), moves.to) << "from " << moves.from;
  }
}

TEST_F(GalleryDialog, AClickSelectsAndADoubleClickConfirms) {
  const COLORREF highlight = gdi::GetSysColor(gdi::SysColor::Highlight);
  const auto choosePie = [&](HWND dialog) {
    // The selection is read from the pixels: the unselected button must show no highlight color at
    // all.
    EXPECT_GT(Look(dialog, kColumnButton).Count(highlight), 100);
    Press(dialog, kPie3DButton);
    EXPECT_EQ(Look(dialog, kColumnButton).Count(highlight), 0);
    EXPECT_GT(Look(dialog, kPie3DButton).Count(highlight), 100);
    EXPECT_GT(Look(dialog, kPie3DButton).Count(gdi::kWhite), 100);
  };
  EXPECT_EQ(Run(BGR_GRAPHGALLERYDLG, IDCANCEL, choosePie), 1);
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), BGR_TYPE_COLUMN);

  // The double click closes the dialog itself, so the step bypasses Expect, which would go on to
  // press a button.
  script_.Next([](HWND dialog) {
    support::DoubleClickAt(GetDlgItem(dialog, kPie3DButton), {9, 9});
  });
  EXPECT_EQ(BGR_GRAPHGALLERYDLG(nullptr, &params_), 0);
  EXPECT_EQ(BGR_GETGRAPHTYPE(graph_), BGR_TYPE_PIE_3D);
}

}  // namespace
}  // namespace kxchart::test
