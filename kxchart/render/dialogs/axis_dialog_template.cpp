/*
 * Describes the layout of the axis dialog as constant data and hands it to a DialogTable under the
 * code of DialogId::Axis. BGR_GRAPHAXDLG names the same id when it runs the dialog, so the two
 * must agree. The control ids link this layout to AxisDialog, which fills, reads and enables the
 * controls by id alone. The layout can therefore be rearranged without touching that class, as
 * long as the ids stay.
 */
#include "kxchart/render/dialogs/axis_dialog_template.h"

#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart::axis_dialog {
namespace {

using namespace user;

// The height of 62 includes the dropped-down list, as for any combo box of this style. The
// owner-draw style is what makes Windows send the draw requests that AxisDialog::OnDrawItem
// answers.
constexpr DialogControl LineList(int id, int x, int y) {
  return control::ComboBox(id, {x, y, 40, 62}, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
}

// In a Windows dialog the order of the controls is the tab order, and the & letter of a label
// moves the focus to the control after it, so each label has to stay directly before its own
// control. Some labels share an id, such as kTickLabel; GetDlgItem would find only the first of
// them.
constexpr DialogControl kControls[] = {
    control::Label(kLabelLabel, "&Label:", {5, 10, 21, 8}),
    control::Edit(kLabelEdit, {35, 8, 62, 12}),

    control::GroupBox(kScaleGroup, "Scale", {5, 26, 95, 130}),
    control::CheckBox(kAutoScaleBox, "&Autoscale", {10, 37, 44, 12}, BS_LEFTTEXT),
    control::Label(kNoId, "Data Ty&pe:", {10, 54, 44, 8}),
    control::ComboBox(kDataTypeList, {50, 52, 44, 80}),
    control::Label(kRoundToLabel, "&Round Maximum To:", {10, 70, 30, 24}),
    control::Edit(kRoundToEdit, {50, 68, 44, 12}),
    control::ComboBox(kUnitList, {50, 85, 44, 80}),
    control::Label(kMinimumLabel, "Mi&nimum:", {10, 105, 35, 8}),
    control::Edit(kMinimumEdit, {50, 103, 44, 12}),
    control::Label(kMaximumLabel, "&Maximum:", {10, 122, 35, 8}),
    control::Edit(kMaximumEdit, {50, 119, 44, 12}),
    control::Label(kScaleLabel, "&Scale:", {10, 139, 25, 8}),
    control::ComboBox(kScaleList, {50, 136, 44, 42}),

    control::GroupBox(kMajorGroup, "Major Divisions", {105, 3, 175, 64}),
    control::Label(kDivisionsLabel, "N&umber:", {110, 16, 29, 8}),
    control::Edit(kMajorDivisionsEdit, {140, 14, 39, 12}),
    control::Label(kTickLabel, "Tic&ks:", {110, 32, 29, 8}),
    control::ComboBox(kMajorTickList, {140, 30, 40, 46}),
    control::Label(kMajorGridLabel, "&Grid:", {110, 50, 29, 8}),
    LineList(kMajorGridList, 140, 47),
    control::Label(kDropLineLabel, "&Drop Lines:", {190, 16, 39, 8}),
    LineList(kDropLineList, 235, 15),
    control::Label(kNoId, "Label E&very:", {190, 45, 44, 8}),
    control::Edit(kLabelEveryEdit, {235, 43, 40, 12}),

    control::GroupBox(kMinorGroup, "Minor Divisions", {105, 72, 80, 65}),
    control::Label(kDivisionsLabel, "Num&ber:", {110, 85, 29, 8}),
    control::Edit(kMinorDivisionsEdit, {140, 84, 39, 12}),
    control::Label(kTickLabel, "Ti&cks:", {110, 101, 29, 8}),
    control::ComboBox(kMinorTickList, {140, 99, 40, 46}),
    control::Label(kMinorGridLabel, "Gr&id:", {110, 119, 29, 8}),
    LineList(kMinorGridList, 140, 116),
    control::CheckBox(kShadeBox, "Shade Back &Edge", {110, 143, 70, 12}, BS_LEFTTEXT),

    control::GroupBox(kLineGroup, "Line Style", {190, 72, 90, 84}),
    control::Label(kPrimaryLabel, "&Primary:", {195, 85, 39, 8}),
    LineList(kPrimaryList, 235, 82),
    control::Label(kSecondaryLabel, "Secondar&y:", {195, 103, 39, 8}),
    LineList(kSecondaryList, 235, 100),
    control::Label(kOriginLabel, "&Origin:", {195, 121, 39, 8}),
    LineList(kOriginList, 235, 118),
    control::Label(kFrameLabel, "&Frame:", {195, 139, 39, 8}),
    LineList(kFrameList, 235, 136),

    control::DefaultButton(IDOK, "OK", {285, 7, 40, 14}),
    control::Button(IDCANCEL, "Cancel", {285, 25, 40, 14}),
    control::Button(kHelpButton, "&Help", {285, 47, 40, 14}),
    control::Button(kTextButton, "&Text...", {285, 75, 40, 14}),
    control::Button(kLabelButton, "&Label...", {285, 95, 40, 14}),
};
// Room for all controls: the buttons end at 285 + 40 = 325 of 329 across, and the lowest group
// boxes at 26 + 130 = 156 of 163 down.
constexpr DialogTemplate kTemplate{"Axis", {12, 10, 329, 163}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::Axis), &kTemplate}};
const DialogTable kTable(kResources);

}  // namespace
}  // namespace kxchart::axis_dialog
