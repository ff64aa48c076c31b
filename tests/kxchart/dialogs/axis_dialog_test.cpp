/*
 * Opens the axis dialog on a graph, works its controls from a callback and checks what reaches the
 * graph. Edit picks the axis, runs the callback while the dialog is open and closes it with the
 * given button; Axis then reads the definition back from the graph, not from the dialog. Message
 * boxes collect in messages_, and taking them empties it, so each check sees just those since the
 * last. The graph lives through a whole test, so a second Edit starts from what the first one
 * stored.
 */
#include "kxchart/render/dialogs/axis_dialog_template.h"
#include "tests/kxchart/dialogs/dialog_fixture.h"

namespace kxchart::test {
namespace {

using namespace axis_dialog;

class AxisDialog : public DialogFixture {
 protected:
  // Returns what the dialog returns: 0 after OK, 1 after Cancel. Without a callback the dialog is
  // just opened and closed, which shows whether untouched fields keep their values.
  int32_t Edit(int16_t axis, int button, const support::DialogScript::Step& act = {}) {
    params_.axis = axis;
    return Run(BGR_GRAPHAXDLG, button, act);
  }

  AxisDefinition Axis(int16_t axis) const { return Get<AxisDefinition>(BGR_GETAXISVALUES, axis); }
};

TEST_F(AxisDialog, OkTransfersEveryField) {
  const auto change = [](HWND dialog) {
    EXPECT_EQ(user::GetWindowText(dialog), "Value Axis");
    ReplaceText(dialog, kLabelEdit, "Units");
    ReplaceText(dialog, kRoundToEdit, "2.5");
    // Auto scale starts switched on and keeps the range fields disabled, so it must be switched
    // off before the maximum and minimum are typed.
    Press(dialog, kAutoScaleBox);
    ReplaceText(dialog, kMaximumEdit, "500");
    ReplaceText(dialog, kMinimumEdit, "5");
    ReplaceText(dialog, kMajorDivisionsEdit, "4");
    ReplaceText(dialog, kLabelEveryEdit, "2");
    ChooseItem(dialog, kScaleList, "Log e");
    ChooseItem(dialog, kMinorTickList, "Straddle");
    ChooseItem(dialog, kMajorGridList, "Dot");
  };
  // Cancel goes first with the same edits. As it must store nothing, the OK run below starts from
  // the same state, and its press of the auto scale box again switches it off.
  EXPECT_EQ(Edit(BGR_AXIS_VALUE, IDCANCEL, change), 1);
  EXPECT_STREQ(Axis(BGR_AXIS_VALUE).label, "(None)");

  EXPECT_EQ(Edit(BGR_AXIS_VALUE, IDOK, change), 0);
  const AxisDefinition axis = Axis(BGR_AXIS_VALUE);
  EXPECT_STREQ(axis.label, "Units");
  EXPECT_THAT((std::array{axis.minimum, axis.maximum, axis.roundTo}), ElementsAre(5, 500, 2.5));
  EXPECT_THAT((std::array{axis.majorDivisions, axis.labelEveryN, axis.scaleType, axis.minorTick,
                          axis.majorGridLine}),
              ElementsAre(4, 2, BGR_SCALE_LOGE, BGR_TICK_STRADDLE, BGR_LINE_DOT));
  EXPECT_THAT(messages_.Take(), testing::IsEmpty());
}

TEST_F(AxisDialog, ABadBoundIsReportedAndAutoScaleHidesTheRange) {
  SetRange(BGR_AXIS_VALUE, 10, 20, 0);
  Edit(BGR_AXIS_VALUE, IDOK, [&](HWND dialog) {
    // 30 lies above the maximum of 20. Leaving the field by Tab reports it, and so does OK, which
    // must also keep the dialog open, since the callback goes on using it.
    ReplaceText(dialog, kMinimumEdit, "30");
    support::PressKey(dialog, user::VK_TAB);
    const char* const report =
        "Entry '30' not valid!\n\nMinimum Value must be a valid value less than Maximum Value.";
    EXPECT_THAT(messages_.Take(), ElementsAre(report));
    Press(dialog, IDOK);
    EXPECT_THAT(messages_.Take(), ElementsAre(report));

    ReplaceText(dialog, kMinimumEdit, "1.50");
    Press(dialog, kAutoScaleBox);
    EXPECT_EQ(GetDlgItemText(dialog, kMinimumEdit), "");
    EXPECT_FALSE(IsEnabled(dialog, kMinimumEdit));
    // The second press brings back the text as typed, "1.50", and not a number formatted anew,
    // which could read "1.5".
    Press(dialog, kAutoScaleBox);
    EXPECT_EQ(GetDlgItemText(dialog, kMinimumEdit), "1.50");
  });
  EXPECT_EQ(Axis(BGR_AXIS_VALUE).minimum, 1.5);
}

TEST_F(AxisDialog, ADataTypeBringsItsUnits) {
  Edit(BGR_AXIS_VALUE, IDOK, [](HWND dialog) {
    EXPECT_THAT(ItemsOf(dialog, kDataTypeList), ElementsAre("Number", "Date", "Time", "DateTime"));
    ChooseItem(dialog, kDataTypeList, "Date");
    EXPECT_THAT(ItemsOf(dialog, kUnitList), ElementsAre("Years", "Months", "Days", "Default"));
    ChooseItem(dialog, kUnitList, "Months");
  });
  EXPECT_EQ(Axis(BGR_AXIS_VALUE).dataType, BGR_DATA_DATE);
  EXPECT_EQ(Axis(BGR_AXIS_VALUE).roundToUnit, BGR_UNIT_MONTHS);
}

// Types a range, stores it, then opens the dialog again and presses OK with no edits. A value that
// is shown with less than it holds would come back changed.
TEST_F(AxisDialog, ARangeOfDatesOrTimesSurvivesBeingShownAndReadBack) {
  struct Case {
    const char* type;
    const char* minimum;
    const char* maximum;
  };
  // The years 1901 and 2101 both end in 01, so a field that showed two digits would lose the
  // century.
  const Case cases[] = {{"Date", "1901-02-03", "2101-04-05"},
                        {"Time", "00:00:01", "13:14:15"},
                        {"DateTime", "1999-12-31 23:59:58", "2060-01-01 00:00:01"}};
  // The date and time parts are put into tuples so that two readings can be compared as a whole.
  const auto stored = [this] {
    const auto parts = [](const DateTimeValue& value) {
      return std::tuple(value.year, value.month, value.day, value.hour, value.minute, value.second);
    };
    const AxisDefinition axis = Axis(BGR_AXIS_VALUE);
    return std::pair(parts(axis.minimumDateTime), parts(axis.maximumDateTime));
  };
  for (const Case& range : cases) {
    SCOPED_TRACE(range.type);
    Edit(BGR_AXIS_VALUE, IDOK, [&](HWND dialog) {
      ChooseItem(dialog, kDataTypeList, range.type);
      Press(dialog, kAutoScaleBox);
      ReplaceText(dialog, kMinimumEdit, range.minimum);
      ReplaceText(dialog, kMaximumEdit, range.maximum);
    });
    const auto typed = stored();
    // Guards against a false pass: had neither entry been stored, both ends could hold the same
    // default and still survive the second round.
    EXPECT_NE(typed.first, typed.second);
    Edit(BGR_AXIS_VALUE, IDOK);
    EXPECT_EQ(stored(), typed);
    EXPECT_THAT(messages_.Take(), testing::IsEmpty());
    // Switches auto scale on again for the next case, whose own press must switch it off. Without
    // this the second case would empty and disable the fields it is about to fill.
    Edit(BGR_AXIS_VALUE, IDOK, [](HWND dialog) { Press(dialog, kAutoScaleBox); });
  }
}

TEST_F(AxisDialog, OffersOnlyWhatAppliesToTheAxis) {
  // The enabled controls are gathered in this order and compared as vectors, so the expected lists
  // below must keep to it.
  constexpr int kControls[] = {kDataTypeList, kAutoScaleBox, kScaleList, kDropLineList, kFrameList};
  struct Case {
    int16_t type;
    int16_t axis;
    std::vector<int> enabled;
  };
  // The same axis can differ by graph type: the category axis offers a scale and auto scale on a
  // scatter graph, but neither on a line graph.
  const Case cases[] = {
      {BGR_TYPE_LINE, BGR_AXIS_CATEGORY, {kDataTypeList, kDropLineList}},
      {BGR_TYPE_SCATTER,
       BGR_AXIS_CATEGORY,
       {kDataTypeList, kAutoScaleBox, kScaleList, kDropLineList}},
      {BGR_TYPE_STACKED_BAR, BGR_AXIS_VALUE, {kAutoScaleBox, kScaleList}},
      {BGR_TYPE_PIE, BGR_AXIS_VALUE, {kAutoScaleBox}},
      {BGR_TYPE_LINE_3D, BGR_AXIS_SERIES, {kFrameList}},
  };
  for (const Case& shown : cases) {
    BGR_SETGRAPHTYPE(graph_, shown.type);
    std::vector<int> enabled;
    Edit(shown.axis, IDOK, [&](HWND dialog) {
      std::ranges::copy_if(kControls, std::back_inserter(enabled),
                           [=](int id) { return IsEnabled(dialog, id); });
    });
    EXPECT_EQ(enabled, shown.enabled) << "type " << shown.type;
  }
}

TEST_F(AxisDialog, AnAxisWithoutARangeNeedsNoneAndAnUnknownAxisIsRefused) {
  // With auto scale off a range would normally be checked, but this axis has none, so OK must
  // close the dialog without complaint and leave the five categories alone.
  BGR_SETAXISAUTOSCALE(graph_, BGR_AXIS_CATEGORY, 0);
  EXPECT_EQ(Edit(BGR_AXIS_CATEGORY, IDOK), 0);
  EXPECT_THAT(Categories(), testing::SizeIs(5));
  params_.axis = 3;
  // Called directly and without a script, since no dialog is expected: 3 is no axis, and the
  // answer is -1 rather than the 0 or 1 of a closed dialog.
  EXPECT_EQ(BGR_GRAPHAXDLG(nullptr, &params_), -1);
}

}  // namespace
}  // namespace kxchart::test
