/*
 * Tests controls placed in a RecordingWindow, by changing them through calls or simulated input
 * and then reading what the parent was told. Much of it turns on one distinction: what the user
 * does is reported, while many changes by the program are silent. Taking commands empties the log,
 * so a check covers just what came since the last one.
 */
#include "gdi/bitmap.h"
#include "gdi/shapes.h"
#include "tests/platform/os/user/recording_window.h"

namespace user {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST(EditTest, OnlyTypingSetsTheModifiedFlagAndMeetsTheLimit) {
  for (const uint32_t style : {0U, ES_MULTILINE}) {
    RecordingWindow window;
    HWND edit = window.Add(kEditClass, 5, style);
    LimitText(edit, 3);
    SetWindowText(edit, "12345");
    EXPECT_EQ(GetWindowText(edit), "12345");
    EXPECT_FALSE(IsModified(edit));
    // A text set by the program may pass the limit of 3 and leaves the flag clear, but EN_UPDATE
    // is still sent.
    EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(5, EN_UPDATE)));

    support::ReplaceText(edit, "abcd");
    EXPECT_EQ(GetWindowText(edit), "abc");
    EXPECT_TRUE(IsModified(edit));
    EXPECT_EQ(window.TakeCommands().size(), 3);
  }
}

TEST(EditTest, LinesEndWithCrLfAndLosingTheFocusIsToldBeforeTheClick) {
  RecordingWindow window;
  HWND edit = window.Add(kEditClass, 5, ES_MULTILINE);
  HWND button = window.Add(kButtonClass, 6);
  support::TypeText(edit, "a\nb");
  EXPECT_EQ(GetWindowText(edit), "a\r\nb");
  window.TakeCommands();
  support::Click(button);
  EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(5, EN_KILLFOCUS), Pair(6, BN_CLICKED)));
}

TEST(ButtonTest, RadioButtonsExcludeEachOtherOnlyWithinTheirGroup) {
  RecordingWindow window;
  HWND first = window.Add(kButtonClass, 1, BS_AUTORADIOBUTTON | WS_GROUP);
  HWND second = window.Add(kButtonClass, 2, BS_AUTORADIOBUTTON);
  HWND other = window.Add(kButtonClass, 3, BS_AUTORADIOBUTTON | WS_GROUP);
  // WS_GROUP opens a group, so 1 and 2 exclude each other and 3 stands apart. The repeated click
  // on second must leave it checked.
  for (HWND button : {other, first, second, second}) support::Click(button);
  EXPECT_FALSE(IsChecked(first));
  EXPECT_TRUE(IsChecked(second));
  EXPECT_TRUE(IsChecked(other));
  SetChecked(second, false);
  EXPECT_FALSE(IsChecked(second));
}

TEST(ListTest, EveryKindOfListKeepsItemsAndNotifiesOnlyForTheUser) {
  const std::pair<std::string_view, uint32_t> kinds[] = {{kListBoxClass, 0},
                                                         {kComboBoxClass, CBS_SIMPLE},
                                                         {kComboBoxClass, CBS_DROPDOWN},
                                                         {kComboBoxClass, CBS_DROPDOWNLIST}};
  for (const auto& [className, style] : kinds) {
    SCOPED_TRACE(style);
    RecordingWindow window;
    HWND list = window.Add(className, 9, style);
    for (const char* text : {"Date", "Time", "DateTime"}) AddItem(list, text, text[0]);
    EXPECT_EQ(GetSelectedItem(list), kNoItem);
    // The search starts after index 0 and ignores case, so it passes Date and Time and stops at
    // DateTime.
    EXPECT_EQ(SelectItemByPrefix(list, "date", 0), 2);
    EXPECT_EQ(SelectItemByPrefix(list, "x"), kNoItem);
    DeleteItem(list, 0);
    // The failed search for x left item 2 selected; with item 0 gone, the same item has index 1.
    EXPECT_EQ(GetSelectedItem(list), 1);
    EXPECT_THAT(window.TakeCommands(), IsEmpty());

    support::ChooseItem(list, 0);
    // The list box is held to the combo box's code as well, so both classes must send the same
    // number.
    EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(9, CBN_SELCHANGE)));
    EXPECT_EQ(GetItemData(list, GetSelectedItem(list)), 'T');
    EXPECT_EQ(GetFocus(), list);
    DeleteItem(list, 0);
    EXPECT_EQ(GetSelectedItem(list), kNoItem);
  }
}

TEST(ListTest, TypingInASortedComboBoxLeavesItsSelection) {
  for (const uint32_t style : {CBS_SIMPLE, CBS_DROPDOWN}) {
    RecordingWindow window;
    HWND combo = window.Add(kComboBoxClass, 9, style | CBS_SORT);
    AddItem(combo, "Roman");
    // Sorting ignores case: by character codes arial would come after Roman, at 1.
    EXPECT_EQ(SelectItem(combo, AddItem(combo, "arial")), 0);
    EXPECT_EQ(GetWindowText(combo), "arial");
    support::ReplaceText(combo, "R");
    AddItem(combo, "Courier");
    EXPECT_EQ(GetWindowText(combo), "R");
    EXPECT_EQ(GetSelectedItem(combo), kNoItem);
    EXPECT_THAT(window.TakeCommands(), ElementsAre(Pair(9, CBN_EDITCHANGE)));
  }
}

TEST(ListTest, TheOwnerDrawsTheFaceOfItsComboBox) {
  constexpr COLORREF kGreen = gdi::Rgb(0, 200, 0);
  RecordingWindow window;
  HWND combo = window.Add(kComboBoxClass, 9, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  EXPECT_EQ(window.Take(WM_MEASUREITEM).size(), 1);
  window.onMessage = [](const MSG& message) {
    if (message.message != WM_DRAWITEM) return;
    const auto& item = *FromParam<const DRAWITEMSTRUCT*>(message.lParam);
    gdi::FillRect(item.dc, item.area, static_cast<COLORREF>(item.itemData));
  };
  // The text is empty and the colour travels as item data, so a green pixel shows that the handler
  // above drew the item.
  SelectItem(combo, AddItem(combo, "", kGreen));
  EXPECT_EQ(gdi::GetPixel(gdi::Owned(CaptureWindow(combo)).get(), {20, 10}), kGreen);
}

TEST(ScrollBarTest, AsksWithASignedThumbAndMovesOnlyWhenTold) {
  RecordingWindow window;
  HWND bar = window.Add(kScrollBarClass, 3, SBS_VERT);
  SetScrollRange(bar, Bar::Control, -90, 90);
  SetScrollPos(bar, Bar::Control, 200);
  // The bar was clamped from 200 to 90. A drag only asks for -30; as the test does not set it, the
  // position is still 90 at the end.
  support::DragThumb(bar, Bar::Control, -30);
  support::PressKey(bar, VK_UP);

  std::vector<std::pair<int, int>> requests;
  for (const MSG& message : window.Take(WM_VSCROLL)) {
    const Scroll request = Scroll::From(message.wParam, message.lParam);
    EXPECT_EQ(request.bar, bar);
    requests.emplace_back(request.code, request.position);
  }
  // A drag asks twice and then ends; the codes that are not about the thumb carry position 0.
  EXPECT_THAT(requests,
              ElementsAre(Pair(SB_THUMBTRACK, -30), Pair(SB_THUMBPOSITION, -30),
                          Pair(SB_ENDSCROLL, 0), Pair(SB_LINEUP, 0), Pair(SB_ENDSCROLL, 0)));
  EXPECT_EQ(GetScrollPos(bar, Bar::Control), 90);
}

}  // namespace
}  // namespace user
