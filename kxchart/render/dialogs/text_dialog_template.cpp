/*
 * Describes the text dialog's layout, which takes the place of the font dialog's own. The table at
 * the end ties it to DialogId::Text, the code that TextDialogState::Run puts in its font request.
 * The font dialog's controls keep the ids it knows them by, and the added ones have ids from
 * ControlId, which the text dialog's hook handles.
 */
#include "kxchart/render/dialogs/text_dialog_template.h"

#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart::text_dialog {
namespace {

using namespace user;
using namespace kxcontrol;

// Owner-drawn, so the dialog gets WM_MEASUREITEM and WM_DRAWITEM for these lists and passes them
// to the control library. The drop-down list style allows no typing, so a colour can only be
// picked.
constexpr uint32_t kColorListStyle = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL;

// The height of a drop-down combo box includes its open list. The text colour list at 136 with
// height 80 reaches to 216, past the label at 157, but covers it only while open.
constexpr DialogControl kControls[] = {
    control::Label(kFaceLabel, "Fo&nt:", {7, 3, 30, 8}),
    control::ComboBox(kFaceList, {7, 12, 80, 60}, CBS_SIMPLE | CBS_SORT),
    control::Label(kStyleLabel, "Font St&yle:", {94, 3, 50, 8}),
    control::ComboBox(kStyleList, {94, 12, 48, 50}, CBS_SIMPLE),
    control::GroupBox(kSizeLabel, "&Size", {148, 3, 55, 77}),
    control::CheckBox(kAutoSizeBox, "Auto Si&ze", {155, 13, 45, 12}),
    control::ComboBox(kSizeList, {155, 29, 42, 48}, CBS_SIMPLE),
    control::CheckBox(kUnderlineBox, "&Underline", {94, 64, 44, 12}),
    control::Label(kNoId, "&Alignment:", {7, 73, 60, 8}),
    control::ComboBox(kAlignmentList, {7, 82, 80, 40}),
    control::Label(kNoId, "&Rotation:", {7, 100, 60, 8}),
    control::ComboBox(kRotationList, {7, 109, 80, 52}),
    control::Label(kNoId, "&Text Color:", {7, 127, 60, 8}),
    control::ComboBox(kTextColorList, {7, 136, 80, 80}, kColorListStyle),
    control::Label(kNoId, "&Background Color:", {7, 157, 60, 8}),
    control::ComboBox(kBackColorList, {7, 166, 80, 80}, kColorListStyle),
    control::Label(kNoId, "Display &Expression:", {94, 127, 110, 8}),
    control::Edit(kExpressionEdit, {94, 136, 110, 12}),
    control::Label(kNoId, "Display &Format:", {94, 157, 60, 8}),
    control::ComboBox(kFormatList, {94, 166, 110, 80}, CBS_DROPDOWN | WS_VSCROLL),
    control::DefaultButton(IDOK, "OK", {210, 7, 40, 14}),
    control::Button(IDCANCEL, "Cancel", {210, 25, 40, 14}),
    control::Button(kHelpButton, "&Help", {210, 47, 40, 14}),
    control::Button(kMoreButton, "&More...", {210, 135, 40, 14}),
    control::Button(kFormatsButton, "&Formats...", {210, 165, 40, 14}),
    control::GroupBox(kSampleGroup, "Sample", {94, 83, 109, 41}),
    control::Frame(kSamplePane, {103, 97, 90, 20}),

    // The rest of the font dialog's standard controls.
    control::Hidden(control::Label(kFontSample, "", {})),
    control::Hidden(control::Button(kApplyButton, "", {0, 0, 40, 14})),
    control::Hidden(control::Button(kFontHelpButton, "", {0, 0, 40, 14})),
    control::Hidden(control::CheckBox(kStrikeOutBox, "", {0, 0, 40, 10})),
    control::Hidden(control::Label(kColorLabel, "", {0, 0, 30, 9})),
    control::Hidden(control::Label(kFontRemark, "", {0, 0, 30, 9})),
    control::Hidden(control::ComboBox(kFontColorList, {0, 0, 84, 100})),
};
// The title is a placeholder that InitTextDialog replaces with the caller's caption or the one for
// the kind of text.
constexpr DialogTemplate kTemplate{"Graph Text", {51, 41, 257, 188}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::Text), &kTemplate}};
const DialogTable kTable(kResources);

}  // namespace
}  // namespace kxchart::text_dialog
