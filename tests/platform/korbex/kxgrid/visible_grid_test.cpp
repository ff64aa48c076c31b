/*
 * Drives visible grids with simulated keys and clicks and checks the cells, the selection and the
 * drawn pixels. Typed text stays in an open editor until it is accepted by AcceptText or by
 * leaving the cell, so tests compare cells before and after that step. Changes to rows are shown
 * later, which is why Settle comes before a picture is taken. The tests on changing rows compare
 * the grid with a fresh one built directly in the expected final state.
 */
#include <gmock/gmock.h>

#include "gdi/bitmap.h"
#include "kxgrid/grid.h"
#include "tests/support/window_driver.h"
#include "user/paint.h"

namespace kxgrid {
namespace {

using support::PressKey;
using support::TypeText;

class VisibleGrid : public testing::Test {
 protected:
  VisibleGrid() {
    // The code column takes three characters from the user. Text set by a program is not held to
    // that, so "too long" can be stored below.
    const ColumnDescription columns[] = {{"message", ValueType::Text, 256, "Message"},
                                         {"code", ValueType::Text, 3, "Code"}};
    grid_ = CreateGrid(
        DefineGrid(columns, "gridframe(color= 12632256 units=2) detail(height=187)").get(),
        {.style = user::WS_POPUP | user::WS_VISIBLE, .width = 400, .height = 200});
    // Makes the first column display-only, which leaves the code column as the one the keyboard
    // can edit.
    EXPECT_TRUE(Modify(grid_, "#1.Edit.DisplayOnly=yes #1.width=2500 #2.width=1000 "));
    for (const char* code : {"too long", "two", "3"}) {
      const int32_t row = Send(grid_, GridMessage::InsertRow);
      SetCellText(grid_, row, 1, "rejected");
      SetCellText(grid_, row, 2, code);
      FinishRow(grid_, row);
    }
    support::Settle();
  }
  ~VisibleGrid() override { user::DestroyWindow(grid_); }

  std::string Code(int32_t row) { return GetCellText(grid_, row, 2).value; }

  HWND grid_;
};

TEST_F(VisibleGrid, TheUserEditsOnlyTheEditableColumn) {
  TypeText(grid_, "one");
  // With the message column closed to editing, Tab goes on to the code of row 2. Leaving the cell
  // accepts "one" without AcceptText.
  PressKey(grid_, user::VK_TAB);
  PressKey(grid_, user::VK_DOWN);
  TypeText(grid_, "tri");
  EXPECT_EQ(Code(3), "3") << "not accepted yet";
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_THAT((std::vector{Code(1), Code(2), Code(3)}), testing::ElementsAre("one", "two", "tri"));

  // The click lands in the display-only column, so the typed letter must go nowhere.
  support::ClickAt(grid_, {100, 35});
  TypeText(grid_, "x");
  Send(grid_, GridMessage::AcceptText);
  EXPECT_EQ(GetCellText(grid_, 1, 1).value, "rejected");
}

TEST_F(VisibleGrid, AnEntryThatIsTooLongIsRefusedUntilItIsMended) {
  int beeps = 0;
  const auto counted = user::beepSeam.Override([&] { ++beeps; });
  TypeText(grid_, "too large");
  // Moving away would accept the entry, so the grid beeps and stays in the cell. The cell keeps
  // its old text while the editor keeps the refused one.
  PressKey(grid_, user::VK_DOWN);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), -1);
  EXPECT_EQ(Code(1), "too long");

  // This leaves eight characters, still over the column's three but as many as "too long" had, and
  // that is enough to be accepted.
  PressKey(grid_, user::VK_BACK);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_EQ(Code(1), "too larg") << "no longer than what the cell held";
}

TEST_F(VisibleGrid, ACellThatTheUserEmptiesIsUnset) {
  // A single Backspace empties the cell because its whole text is selected at the start. Accepting
  // it gives an unset cell, not an empty text.
  PressKey(grid_, user::VK_BACK);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_EQ(GetCellText(grid_, 1, 2).status, CellStatus::Unset);
}

TEST_F(VisibleGrid, RowsMoveUpAndTheWindowCanBeClosed) {
  DeleteRows(grid_, 1, 1);
  support::Settle();
  // Rows are numbered by position, so the former second row is now row 1. FirstRow gives 0 once no
  // rows are left.
  EXPECT_EQ(Code(FirstRow(grid_)), "two");
  EXPECT_EQ(Send(grid_, GridMessage::RowsLeft), 2);
  Send(grid_, GridMessage::RemoveRows);
  EXPECT_EQ(FirstRow(grid_), 0);

  support::CloseWindow(grid_);
  EXPECT_FALSE(user::IsWindow(grid_));
  // Calls on a closed grid report NoGrid.
  EXPECT_EQ(SetCellText(grid_, 1, 1, ""), CellStatus::NoGrid);
}

/// A grid whose mouse selects, with a row for each name: the name shown read-only, a code beside
/// it.
class RowsOfNames {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 480;
  static constexpr int kInsideNames = 200;  ///< Across the names' column, right of every name.

  explicit RowsOfNames(const std::vector<std::string>& names) {
    const ColumnDescription columns[] = {{"name", ValueType::Text, 8, "Name"},
                                         {"code", ValueType::Text, 8, "Code"}};
    grid_ = CreateGrid(
        DefineGrid(columns, "gridframe(color= 12632256 units=2)").get(),
        {.style = user::WS_POPUP | user::WS_VISIBLE, .width = kWidth, .height = kHeight});
    EXPECT_TRUE(Modify(grid_, "#1.Edit.DisplayOnly=yes #1.width=2500 "));
    for (const std::string& name : names) Append(name);
    support::Settle();
  }
  ~RowsOfNames() { user::DestroyWindow(grid_); }

  HWND grid() const { return grid_; }

  // Does not settle, so that tests can let several changes pile up before the grid is drawn again.
  void Append(const std::string& name) {
    const int32_t row = Send(grid_, GridMessage::InsertRow);
    SetCellText(grid_, row, 1, name);
    FinishRow(grid_, row);
  }

  /// Clicks a row's name, which makes it the current cell and the selection.
  void ClickName(int32_t row) { support::ClickAt(grid_, {kInsideNames, RowMiddles().at(row - 1)}); }

  // The pixels run row by row from the top left, so two grids of this size can be compared with a
  // plain ==.
  std::vector<COLORREF> Picture() const {
    const gdi::Owned picture(user::CaptureWindow(grid_));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        pixels.push_back(gdi::GetPixel(picture.get(), {x, y}).value());
    }
    return pixels;
  }

 private:
  /// Found where the unselected names' column shows the grid's colour between the grid lines.
  std::vector<int> RowMiddles() const {
    // Has to equal the colour given in the constructor's syntax, or no row is found.
    constexpr COLORREF kGridColor = 12632256;
    const gdi::Owned picture(user::CaptureWindow(grid_));
    std::vector<int> middles;
    // A top of -1 means that the scan is between rows. If the colour runs from y = 20 to 39, the
    // middle is added at y = 40 as (20 + 40) / 2 = 30. A row cut off by the lower edge is not
    // added, and a selected row would be missed, so ClickName belongs before any other selection.
    for (int y = 0, top = -1; y < kHeight; ++y) {
      const bool inside = gdi::GetPixel(picture.get(), {kInsideNames, y}) == kGridColor;
      if (inside && top < 0) top = y;
      if (!inside && top >= 0) middles.push_back((top + y) / 2), top = -1;
    }
    return middles;
  }

  HWND grid_;
};

// Both ends are included: Names(4, 6) gives r4, r5 and r6.
std::vector<std::string> Names(int first, int last) {
  std::vector<std::string> names;
  for (int number = first; number <= last; ++number) names.push_back("r" + std::to_string(number));
  return names;
}

TEST(ChangingRows, LeavesTheCurrentCellAndTheSelectionOnTheirRows) {
  std::vector<COLORREF> afterwards;
  {
    RowsOfNames grid(Names(1, 20));
    grid.ClickName(10);
    // Removing r2 and r3 moves r10 from row 10 to row 8, and the current cell and the selection
    // must go with it.
    DeleteRows(grid.grid(), 2, 3);
    grid.Append("r21");
    support::Settle();
    // Taken before the typing below, which would change the picture.
    afterwards = grid.Picture();

    // The click made the name current, and that column is display-only; the code lies to its
    // right.
    support::PressKey(grid.grid(), user::VK_RIGHT);
    support::TypeText(grid.grid(), "x");
    EXPECT_EQ(Send(grid.grid(), GridMessage::AcceptText), 1);
    EXPECT_EQ(GetCellText(grid.grid(), 8, 1).value, "r10");
    EXPECT_EQ(GetCellText(grid.grid(), 8, 2).value, "x") << "typed into the row of r10";
  }
  std::vector<std::string> left = Names(4, 21);
  left.insert(left.begin(), "r1");
  RowsOfNames expected(left);
  expected.ClickName(8);
  // EXPECT_EQ would try to print 192,000 pixels on a failure, so the comparison is made here.
  EXPECT_TRUE(afterwards == expected.Picture()) << "the selection is drawn on r10";
}

TEST(ChangingRows, KeepsWhatIsTypedInARowThatStaysAndDropsItWithTheRow) {
  RowsOfNames grid(Names(1, 20));
  const HWND window = grid.grid();
  // Nine steps down from row 1 reach the code of row 10.
  for (int i = 1; i < 10; ++i) support::PressKey(window, user::VK_DOWN);
  support::TypeText(window, "ab");
  // The editor is still open when two rows above it go, so "ab" has to be stored in row 8.
  DeleteRows(window, 2, 3);
  EXPECT_EQ(Send(window, GridMessage::AcceptText), 1);
  EXPECT_EQ(GetCellText(window, 8, 2).value, "ab");

  support::TypeText(window, "c");
  // Deletes the very row being edited. Its "c" must not end up in the row that moves into its
  // place, so the loop checks them all.
  DeleteRows(window, 8, 8);
  EXPECT_EQ(Send(window, GridMessage::AcceptText), 1);
  for (int32_t row = 1; row <= Send(window, GridMessage::RowCount); ++row) {
    EXPECT_EQ(GetCellText(window, row, 2).status, CellStatus::Unset) << "row " << row;
  }
}

TEST(ChangingRows, TellsQtOfEachChangeAtItsPlace) {
  RowsOfNames grid(Names(1, 20));
  const HWND window = grid.grid();
  // Set up before the first change so that it sees them all. Leaving out Settle between the
  // changes lets them gather before the grid catches up.
  const support::ItemModelWatch watch(window);
  grid.ClickName(10);
  DeleteRows(window, 2, 3);
  grid.Append("r21");
  for (int i = 0; i < 3; ++i) DeleteRows(window, 1, 1);  // as a repair takes its rows
  grid.Append("r22");
  support::Settle();
  // 17 rows are left by now (20 - 2 + 1 - 3 + 1), so the range runs past the end.
  DeleteRows(window, 8, 100);
  EXPECT_TRUE(Modify(window, "#2.width=800 "));
  Send(window, GridMessage::RemoveRows);
  grid.Append("r23");
  support::Settle();
  EXPECT_EQ(GetCellText(window, 1, 1).value, "r23");
}

TEST(ChangingRows, AreShownAtTheirPlacesWhenAHiddenGridIsShownAgain) {
  std::vector<COLORREF> afterwards;
  {
    RowsOfNames grid(Names(1, 20));
    const HWND window = grid.grid();
    const support::ItemModelWatch watch(window);
    grid.ClickName(10);
    // Rows now change while the grid is hidden: r10 moves from row 10 to 8, and the two single
    // deletions take it to 6.
    user::ShowWindow(window, user::SW_HIDE);
    DeleteRows(window, 2, 3);
    for (int i = 0; i < 2; ++i) DeleteRows(window, 1, 1);
    grid.Append("r21");
    support::Settle();
    user::ShowWindow(window, user::SW_SHOW);
    support::Settle();
    afterwards = grid.Picture();

    support::PressKey(window, user::VK_RIGHT);
    support::TypeText(window, "x");
    EXPECT_EQ(Send(window, GridMessage::AcceptText), 1);
    EXPECT_EQ(GetCellText(window, 6, 1).value, "r10");
    EXPECT_EQ(GetCellText(window, 6, 2).value, "x") << "typed into the row of r10";
  }
  RowsOfNames expected(Names(5, 21));
  expected.ClickName(6);
  // The expected grid is hidden and shown as well, so that both pictures follow the same steps.
  user::ShowWindow(expected.grid(), user::SW_HIDE);
  user::ShowWindow(expected.grid(), user::SW_SHOW);
  support::Settle();
  EXPECT_TRUE(afterwards == expected.Picture()) << "the selection is drawn on r10";
}

// Global because the dialog procedure is a plain function and cannot capture anything. The test
// expects it to start empty, so another test that uses it must clear it first.
std::vector<uint16_t> notifications;

LRESULT RecordNotifications(HWND, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == user::WM_COMMAND) {
    notifications.push_back(user::Command::From(wParam, lParam).code);
  }
  // True on WM_INITDIALOG lets the system set the first focus; false otherwise leaves the message
  // to the default handling.
  return message == user::WM_INITDIALOG;
}

TEST(ArgumentsGrid, IsMadeFromATemplateAndTellsWhenTheUserLeavesIt) {
  constexpr user::DialogControl kControls[] = {
      {kWindowClass, 101, kRetrievalArgumentsGrid, {5, 6, 198, 54}, user::WS_TABSTOP}};
  const HWND dialog =
      user::CreateDialogParam({"", {0, 0, 257, 67}, kControls}, nullptr, RecordNotifications);
  const HWND grid = user::GetDlgItem(dialog, 101);
  SetCellNumber(grid, Send(grid, GridMessage::InsertRow), 2, 4);

  // With a single row and one cell to edit, none of the four keys below has a cell to go to. Each
  // therefore sends its own code to the dialog, in the order pressed, and the text is stored
  // without AcceptText.
  TypeText(grid, "a b");
  PressKey(grid, user::VK_TAB);
  PressKey(grid, user::VK_TAB, user::kShiftKey);
  PressKey(grid, user::VK_DOWN);
  PressKey(grid, user::VK_UP);
  EXPECT_EQ(GetCellText(grid, 1, 3).value, "a b");
  EXPECT_THAT(notifications, testing::ElementsAre(2304, 2305, 2306, 2307));
  user::DestroyWindow(dialog);
}

}  // namespace
}  // namespace kxgrid
