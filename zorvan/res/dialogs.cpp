/*
 * Lays out the browser's dialogs as constant tables of controls, each wrapped in a template with a
 * title and a size. Rectangles are left, top, width and height, within the dialog's own area. The
 * ids tie a control to the code that handles it, and labels that need no handling have kNoId.
 */
#include "zorvan/res/dialogs.h"

namespace zorvan {
namespace {

using user::IDCANCEL;
using user::IDOK;
using user::kNoId;
using user::control::Button;
using user::control::DefaultButton;
using user::control::Edit;
using user::control::Label;
using user::control::ListBox;

// ZORVAN_VERSION has to be a string literal, because it is joined to the text before it by the
// compiler.
constexpr user::DialogControl kAboutRows[] = {
    Label(kAboutIcon, "", {10, 10, 20, 20}, user::SS_ICON),
    Label(kNoId, "Tamrin, version " ZORVAN_VERSION, {38, 10, 120, 8}),
    Label(kNoId, "An offline browser for HTML pages on disk.", {38, 22, 130, 8}),
    DefaultButton(IDOK, "OK", {65, 42, 45, 14}),
};

// On Windows a label's '&' key moves to the control after it, so the label has to stay right
// before its edit box.
constexpr user::DialogControl kOpenSiteRows[] = {
    Label(kNoId, "&Address:", {5, 5, 60, 8}),
    Edit(kSiteEdit, {5, 16, 230, 12}),
    DefaultButton(IDOK, "OK", {140, 35, 45, 14}),
    Button(IDCANCEL, "Cancel", {190, 35, 45, 14}),
};

// Four buttons of 40 at steps of 47 end at 186, level with the right edge of the list.
constexpr user::DialogControl kHotListRows[] = {
    Label(kNoId, "&Hot List:", {5, 5, 60, 8}),
    ListBox(kHotListBox, {5, 16, 181, 73}),
    DefaultButton(kAddButton, "Add", {5, 98, 40, 14}),
    Button(kGotoButton, "Goto", {52, 98, 40, 14}),
    Button(kDeleteButton, "Delete", {99, 98, 40, 14}),
    Button(IDCANCEL, "Done", {146, 98, 40, 14}),
};

// Several files can be selected for one Clean. The default button is Done, so Enter does not start
// any cleaning.
constexpr user::DialogControl kCleanCacheRows[] = {
    Label(kNoId, "&Cache Files:", {5, 5, 60, 8}),
    ListBox(kCacheListBox, {5, 16, 249, 73}, user::LBS_MULTIPLESEL),
    Button(kCleanButton, "Clean", {5, 98, 50, 14}),
    Button(kCleanAllButton, "Clean All", {60, 98, 50, 14}),
    DefaultButton(IDOK, "Done", {204, 98, 50, 14}),
};

constexpr user::DialogControl kBatchDownloadRows[] = {
    Label(kNoId,
          "Click a link with the right mouse button, then add it to the &list:", {5, 5, 220, 8}),
    ListBox(kSiteListBox, {5, 16, 220, 73}),
    DefaultButton(kAddSiteButton, "&Add", {5, 98, 45, 14}),
    Button(kRemoveSiteButton, "&Remove", {55, 98, 45, 14}),
    Button(kStartButton, "&Start", {130, 98, 45, 14}),
    Button(IDCANCEL, "Cancel", {180, 98, 45, 14}),
};

}  // namespace

// OK is centred: (175 - 45) / 2 = 65.
const user::DialogTemplate kAboutTemplate{"About Tamrin", {0, 0, 175, 63}, kAboutRows};
const user::DialogTemplate kOpenSiteTemplate{"Open Site", {0, 0, 240, 55}, kOpenSiteRows};
const user::DialogTemplate kHotListTemplate{"Hot List", {0, 0, 191, 120}, kHotListRows};
const user::DialogTemplate kCleanCacheTemplate{
    "Clean Cache files", {0, 0, 260, 121}, kCleanCacheRows};
const user::DialogTemplate kBatchDownloadTemplate{
    "Batch Download", {0, 0, 230, 120}, kBatchDownloadRows};

}  // namespace zorvan
