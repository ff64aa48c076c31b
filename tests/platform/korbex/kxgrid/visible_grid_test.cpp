#include <gmock/gmock.h>

#include "kxgrid/grid.h"
#include "tests/support/window_driver.h"

namespace kxgrid {
namespace {

using support::PressKey;
using support::TypeText;

class VisibleGrid : public testing::Test {
 protected:
  VisibleGrid() {
    const ColumnDescription columns[] = {{"message", ValueType::Text, 256, "Message"},
                                         {"code", ValueType::Text, 3, "Code"}};
    grid_ = CreateGrid(
        DefineGrid(columns, "gridframe(color= 12632256 units=2) detail(height=187)").get(),
        {.style = user::WS_POPUP | user::WS_VISIBLE, .width = 400, .height = 200});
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
  PressKey(grid_, user::VK_TAB);
  PressKey(grid_, user::VK_DOWN);
  TypeText(grid_, "tri");
  EXPECT_EQ(Code(3), "3") << "not accepted yet";
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_THAT((std::vector{Code(1), Code(2), Code(3)}), testing::ElementsAre("one", "two", "tri"));

  support::ClickAt(grid_, {100, 35});
  TypeText(grid_, "x");
  Send(grid_, GridMessage::AcceptText);
  EXPECT_EQ(GetCellText(grid_, 1, 1).value, "rejected");
}

TEST_F(VisibleGrid, AnEntryThatIsTooLongIsRefusedUntilItIsMended) {
  int beeps = 0;
  const auto counted = user::beepSeam.Override([&] { ++beeps; });
  TypeText(grid_, "too large");
  PressKey(grid_, user::VK_DOWN);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), -1);
  EXPECT_EQ(Code(1), "too long");

  PressKey(grid_, user::VK_BACK);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_EQ(Code(1), "too larg") << "no longer than what the cell held";
}

TEST_F(VisibleGrid, ACellThatTheUserEmptiesIsUnset) {
  PressKey(grid_, user::VK_BACK);
  EXPECT_EQ(Send(grid_, GridMessage::AcceptText), 1);
  EXPECT_EQ(GetCellText(grid_, 1, 2).status, CellStatus::Unset);
}

TEST_F(VisibleGrid, RowsMoveUpAndTheWindowCanBeClosed) {
  DeleteRows(grid_, 1, 1);
  support::Settle();
  EXPECT_EQ(Code(FirstRow(grid_)), "two");
  EXPECT_EQ(Send(grid_, GridMessage::RowsLeft), 2);
  Send(grid_, GridMessage::RemoveRows);
  EXPECT_EQ(FirstRow(grid_), 0);

  support::CloseWindow(grid_);
  EXPECT_FALSE(user::IsWindow(grid_));
  EXPECT_EQ(SetCellText(grid_, 1, 1, ""), CellStatus::NoGrid);
}

std::vector<uint16_t> notifications;

LRESULT RecordNotifications(HWND, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == user::WM_COMMAND) {
    notifications.push_back(user::Command::From(wParam, lParam).code);
  }
  return message == user::WM_INITDIALOG;
}

TEST(ArgumentsGrid, IsMadeFromATemplateAndTellsWhenTheUserLeavesIt) {
  constexpr user::DialogControl kControls[] = {
      {kWindowClass, 101, kRetrievalArgumentsGrid, {5, 6, 198, 54}, user::WS_TABSTOP}};
  const HWND dialog =
      user::CreateDialogParam({"", {0, 0, 257, 67}, kControls}, nullptr, RecordNotifications);
  const HWND grid = user::GetDlgItem(dialog, 101);
  SetCellNumber(grid, Send(grid, GridMessage::InsertRow), 2, 4);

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
