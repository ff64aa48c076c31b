/*
 * Drives a filtered edit control inside a recording parent window and checks which characters get
 * through, when the speaker sounds and how a spin message changes the number. A test first
 * attaches the filter to the child control by its id, since the fixture makes a plain edit. Beeps
 * are counted through an override that lasts as long as the fixture.
 */
#include "zorvan/app/filtered_edit.h"

#include "tests/platform/os/user/recording_window.h"

namespace zorvan {
namespace {

class FilteredEditTest : public testing::Test {
 protected:
  static constexpr int kId = 7;

  user::RecordingWindow parent_;
  HWND control_ = parent_.Add(user::kEditClass, kId);
  FilteredEdit edit_;
  int beeps_ = 0;
  decltype(user::beepSeam)::Scope speaker_ = user::beepSeam.Override([this] { ++beeps_; });
};

TEST_F(FilteredEditTest, RefusesWhatItsMaskLeavesOutAndBeepsUnlessTheParentObjects) {
  EXPECT_FALSE(edit_.SubclassDlgItem(kId + 1, parent_, kDigits));
  ASSERT_TRUE(edit_.SubclassDlgItem(kId, parent_, kDigits));
  // The mask refuses '-', '.', the blank and 'a', which makes four beeps. "567" gets through, and
  // Backspace passes without a beep, leaving "56".
  support::TypeText(control_, "5-. a67");
  support::PressKey(control_, user::VK_BACK);
  EXPECT_EQ(beeps_, 4);
  EXPECT_THAT(parent_.TakeCommands(),
              testing::Contains(testing::Pair(kId, FilteredEdit::kBadInput)));

  user::SetWindowProc(parent_,
                      [](HWND, unsigned, WPARAM, LPARAM) { return FilteredEdit::kNoBeep; });
  support::TypeText(control_, "x");
  EXPECT_EQ(beeps_, 4);
  EXPECT_EQ(user::GetWindowText(control_), "56");
}

TEST_F(FilteredEditTest, ASpinStepsAWholeNumberWithinFifteenBits) {
  edit_.SubclassDlgItem(kId, parent_, kEveryCharacter);
  const struct {
    const char* before;
    user::ScrollCode code;
    const char* after;
    int beeps;
  } kCases[] = {{"7", user::SB_LINEDOWN, "6", 0},
                {"-1", user::SB_LINEUP, "0", 0},
                {"0", user::SB_LINEDOWN, "0", 1},
                {"32767", user::SB_LINEUP, "32767", 1},
                {"abc", user::SB_LINEUP, "abc", 1}};
  for (const auto& [before, code, after, beeps] : kCases) {
    // The counter is shared by the whole fixture, so each row starts it from zero.
    beeps_ = 0;
    user::SetWindowText(control_, before);
    user::SendMessage(control_, user::WM_VSCROLL, code);
    EXPECT_EQ(user::GetSelectedText(control_), after);
    EXPECT_EQ(beeps_, beeps) << before;
  }
}

}  // namespace
}  // namespace zorvan
