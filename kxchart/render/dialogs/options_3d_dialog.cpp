// The dialog for the view of a 3D graph: its angles, perspective and depth.
#include <algorithm>

#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart {
namespace {

using namespace user;

enum ControlId : int {
  kDepthLabel = 1604,
  kPreview = 1608,
  kHelpButton = 1613,
  kElevationBar,
  kRotationBar,
  kPerspectiveBar,
  kDepthEdit = 1619,
  kDepthSpin = 1622,
};

constexpr DialogControl kControls[] = {
    control::Label(kNoId, "&Perspective", {7, 4, 55, 8}),
    control::ScrollBar(kPerspectiveBar, {7, 14, 9, 97}, SBS_VERT),
    control::Label(kNoId, "&Elevation", {90, 4, 55, 8}, SS_RIGHT),
    control::ScrollBar(kElevationBar, {135, 14, 9, 97}, SBS_VERT),
    control::Label(kNoId, "&Rotation", {16, 121, 120, 8}, SS_CENTER),
    control::ScrollBar(kRotationBar, {16, 111, 120, 9}, SBS_HORZ),
    control::Label(kDepthLabel, "&Depth", {151, 77, 30, 8}),
    control::Label(kDepthLabel, "(% width):", {151, 87, 40, 8}),
    control::Edit(kDepthEdit, {151, 98, 28, 12}),
    control::ScrollBar(kDepthSpin, {181, 98, 9, 13}, SBS_VERT),
    control::DefaultButton(IDOK, "OK", {151, 13, 40, 14}),
    control::Button(IDCANCEL, "Cancel", {151, 31, 40, 14}),
    control::Button(kHelpButton, "&Help", {151, 52, 40, 14}),
    control::Frame(kPreview, {16, 14, 119, 97}),
};
constexpr DialogTemplate kTemplate{"3D Graph Options", {32, 20, 197, 132}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::Options3D), &kTemplate}};
const DialogTable kTable(kResources);

// Three digits hold the entry to 999 at most, so NumberIn cannot wrap it to a negative number.
constexpr int kDepthDigits = 3;
constexpr InvalidEntryReason kReasons[] = {{kDepthEdit, StringId::BadDepth}};

/// A scroll bar that stands for a setting of the view.
struct Slider {
  int id;
  SettingRange range;
  // The value is read through this member and written through the setter below, which may store
  // something other than it was given.
  int16_t GraphSettings::*setting;
  Result (Graph::*set)(int32_t);
  // Translate then subtracts from the highest value, which is its own inverse: with a highest of
  // 100, 30 becomes 70 and 70 becomes 30. The range has to start at 0 for positions to stay within
  // it.
  bool inverted = false;  ///< The largest value is at the top.

  /// Turns a value into a position, and a position into a value.
  int Translate(int number) const { return inverted ? range.highest - number : number; }
};

constexpr Slider kSliders[] = {
    {kRotationBar, kViewAngles, &GraphSettings::rotation, &Graph::SetRotation},
    {kElevationBar, kViewAngles, &GraphSettings::elevation, &Graph::SetElevation},
    {kPerspectiveBar, kPerspectives, &GraphSettings::perspective, &Graph::SetPerspective, true},
};

/// Nothing for a request that the sliders do not follow.
std::optional<int> RequestedPosition(const Scroll& scroll, int position) {
  constexpr int kPage = 10;
  // Horizontal bars send the same codes as vertical ones. Dragging falls to the default, so the
  // graph is redrawn when the thumb is let go and not on the way. The result is not held to the
  // range here; Slide relies on the setter for that.
  switch (scroll.code) {
    case SB_LINEUP: return position - 1;
    case SB_LINEDOWN: return position + 1;
    case SB_PAGEUP: return position - kPage;
    case SB_PAGEDOWN: return position + kPage;
    case SB_THUMBPOSITION: return scroll.position;
    default: return std::nullopt;
  }
}

// Changes go to the copy and show in the preview at once; the caller's graph gets them in Apply.
class Options3DDialog final : public GraphDialogState {
 public:
  Options3DDialog(HWND window, GraphDialogParams& params)
      : GraphDialogState(window, params,
                         {.helpButton = kHelpButton,
                          .helpTopic = kxbase::HelpTopic::Graph3DOptions,
                          .preview = kPreview,
                          .reasons = kReasons}) {}

 private:
  void Initialize() override {
    for (const Slider& slider : kSliders) {
      // The range goes first, since Windows confines a position to the range in force.
      SetScrollRange(Item(slider.id), Bar::Control, slider.range.lowest, slider.range.highest);
      SetScrollPos(Item(slider.id), Bar::Control, PositionOf(slider));
    }
    LimitText(Item(kDepthEdit), kDepthDigits);
    SetScrollRange(Item(kDepthSpin), Bar::Control, kDepthPercents.lowest, kDepthPercents.highest);
    ShowDepth();
  }

  bool Apply() override {
    // The field is read again because Enter presses OK without taking the focus from it, so the
    // last entry may not have been seen yet. Only the four settings of the view are carried over;
    // the copy's border and sample data stay behind.
    if (ReadDepth()) {
      ApplyGraph3DOptions(edited(), target());
      return true;
    }
    // Leaving the field may set off its check once more, but the pending report keeps that to one
    // message. The report then brings the focus back to the field.
    if (GetFocus() == Item(kDepthEdit)) SetFocus(Item(IDOK));
    return false;
  }

  void OnCommand(const Command& command) override {
    // ReadDepth stands last because it writes to the copy; it must not run for other controls or
    // an untouched field.
    if (command.id != kDepthEdit || !LeftModified(command) || !ReadDepth()) return;
    // Reached only for a good entry. A bad one stays marked as modified and is checked again the
    // next time the focus leaves it.
    ClearModified(command.source);
    SetScrollPos(Item(kDepthSpin), Bar::Control, Depth());
    RefreshPreview();
  }

  void OnScroll(const Scroll& scroll) override {
    // The message names the bar by its window, so one handler serves the bars of both directions.
    const int id = GetDlgCtrlID(scroll.bar);
    if (const auto slider = std::ranges::find(kSliders, id, &Slider::id);
        slider != std::end(kSliders)) {
      Slide(*slider, scroll);
    } else if (id == kDepthSpin && (scroll.code == SB_LINEUP || scroll.code == SB_LINEDOWN)) {
      // The upper arrow raises the depth, against the direction of scroll positions: from 40 it
      // asks for 41. The field and the bar are then filled from what the graph has stored.
      edited().SetDepth(Depth() + (scroll.code == SB_LINEUP ? 1 : -1));
      ShowDepth();
      RefreshPreview();
    }
  }

  int PositionOf(const Slider& slider) const {
    return slider.Translate(edited().settings().*slider.setting);
  }

  void Slide(const Slider& slider, const Scroll& scroll) {
    // For an inverted bar with a highest of 100, a value of 30 stands at 70; one line up asks for
    // 69, which is stored as 31.
    const std::optional<int> position = RequestedPosition(scroll, PositionOf(slider));
    if (!position) return;
    (edited().*slider.set)(slider.Translate(*position));
    // Read back from the graph, so the thumb shows the value in force even when the setter did not
    // take the one asked for.
    SetScrollPos(scroll.bar, Bar::Control, PositionOf(slider));
    RefreshPreview();
  }

  int32_t Depth() const { return ToPercent(edited().settings().depth); }

  void ShowDepth() {
    ShowNumber(kDepthEdit, Depth());
    SetScrollPos(Item(kDepthSpin), Bar::Control, Depth());
  }

  /// A number outside the range is stored at its end, and reported like any other bad entry.
  bool ReadDepth() {
    const std::optional<int16_t> percent = NumberIn(kDepthEdit);
    // Without a number SetDepth is not called and the copy keeps its depth.
    return CheckEntry(kDepthEdit, percent && edited().SetDepth(*percent) == kDone);
  }
};

}  // namespace
}  // namespace kxchart

using namespace kxchart;

// After kCancelled the caller's graph is as it was, since the edits were made on the copy.
int32_t BGR_GRAPH3DDLG(HWND parent, GraphDialogParams* params) {
  return RunGraphDialog(DialogId::Options3D, parent, KXBGRAPH3DDLGPROC, params);
}

LRESULT KXBGRAPH3DDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return GraphDialogState::Procedure<Options3DDialog>(dialog, message, wParam, lParam);
}
