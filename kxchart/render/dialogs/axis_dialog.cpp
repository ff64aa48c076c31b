// The dialog for one axis: its label, scale, divisions and lines.
#include <algorithm>
#include <stdexcept>

#include "kxchart/render/dialogs/axis_dialog_template.h"
#include "kxchart/render/dialogs/enumerations.h"
#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart::axis_dialog {
namespace {

using namespace user;

/// A control that shows one setting.
template <typename Value>
struct Field {
  int id;
  // A pointer to member, so one table row works on whichever AxisSettings it is applied to.
  Value AxisSettings::*setting;
};

// Serves both directions: Initialize fills each combo box from its setting, and ReadChoice finds
// the row by id to store a new choice.
constexpr Field<LineStyle> kLineLists[] = {
    {kDropLineList, &AxisSettings::dropLines},      {kMajorGridList, &AxisSettings::majorGridLine},
    {kMinorGridList, &AxisSettings::minorGridLine}, {kPrimaryList, &AxisSettings::primaryLine},
    {kSecondaryList, &AxisSettings::secondaryLine}, {kFrameList, &AxisSettings::frameLine},
    {kOriginList, &AxisSettings::originLine},
};
constexpr Field<TickStyle> kTickLists[] = {{kMajorTickList, &AxisSettings::majorTick},
                                           {kMinorTickList, &AxisSettings::minorTick}};
constexpr Field<ScaleType> kScaleLists[] = {{kScaleList, &AxisSettings::scaleType}};
// Apply reads these in table order and stops at the first bad one, so this is also the order in
// which bad entries are reported.
constexpr Field<int16_t> kCountEdits[] = {{kMajorDivisionsEdit, &AxisSettings::majorDivisions},
                                          {kMinorDivisionsEdit, &AxisSettings::minorDivisions},
                                          {kLabelEveryEdit, &AxisSettings::labelEveryN}};

constexpr InvalidEntryReason kReasons[] = {{kMinimumEdit, StringId::BadMinimum},
                                           {kMaximumEdit, StringId::BadMaximum}};

// Throws for an index without an axis, so the constructor can bind axis_ as a reference and no
// later method has to test for null.
GraphAxis& AxisOf(Graph& graph, int16_t index) {
  GraphAxis* axis = graph.GetAxis(AxisKind{index});
  if (axis == nullptr) throw std::out_of_range("no such axis");
  return *axis;
}

class AxisDialog final : public GraphDialogState {
 public:
  // The base is constructed first, since edited() needs it, and axis_ must stay declared before
  // settings_, which refers into it. Both refer into the edited graph, so an accepted entry
  // changes that graph at once, while the target gets nothing until Apply.
  AxisDialog(HWND window, GraphDialogParams& params)
      : GraphDialogState(window, params,
                         {.helpButton = kHelpButton,
                          .helpTopic = kxbase::HelpTopic::GraphAxis,
                          .reasons = kReasons}),
        axis_(AxisOf(edited(), params.axis)),
        settings_(axis_.settings) {}

 private:
  void Initialize() override {
    SetWindowText(window(), LoadText(StringId::SeriesAxisCaption, CodeOf(axis_.axisKind())));
    ShowText(kLabelEdit, axis_.label().text());
    FillDataTypes(Item(kDataTypeList), axis_.dataType(), !axis_.HasRange());
    FillScaleTypes(Item(kScaleList), settings_.scaleType, !edited().IsPie());
    for (const auto [id, style] : kTickLists) FillTickStyles(Item(id), settings_.*style);
    for (const auto [id, style] : kLineLists) {
      controls().initLineStyleCombo(params().hostContext, Item(id), true, CodeOf(settings_.*style),
                                    true);
    }
    for (const auto [id, count] : kCountEdits) {
      // The cast makes a negative count show as its unsigned value: -1 would appear as 65535.
      ShowNumber(id, static_cast<uint16_t>(settings_.*count));
    }
    ShowText(kRoundToEdit, NumberToGeneralText(settings_.roundTo));
    SetChecked(Item(kAutoScaleBox), settings_.autoScale != 0);
    SetChecked(Item(kShadeBox), settings_.shadeBackEdge != 0);
    // The order counts. FollowDataType shows the range texts, and FollowAutoScale then saves and
    // hides them while the scale is automatic; the other way round it would save empty edits.
    FollowDataType();
    FollowAutoScale();
    EnableWhatApplies();
  }

  // The && chain stops at the first reader that fails, so the user hears of one entry at a time.
  // Entries accepted before it stay in the edited graph, but the target is left untouched.
  bool Apply() override {
    ReadLabel();
    const bool valid =
        ReadRoundTo() && CheckEntry(kUnitList, axis_.SetRoundToUnit(ChosenUnit()) == kDone) &&
        ReadRange() &&
        std::ranges::all_of(kCountEdits, [this](auto edit) { return ReadCount(edit); });
    if (valid) ApplyAxis(axis_, target());
    return valid;
  }

  void OnCommand(const Command& command) override {
    if (LeftModified(command)) {
      ClearModified(command.source);
      OnEdited(command.id);
    } else if (command.code == CBN_SELCHANGE) {
      OnChosen(command.id);
    } else if (command.code == BN_CLICKED) {
      OnClicked(command.id);
    } else if (command.code == EN_UPDATE && command.id == kLabelEdit) {
      ReadLabel();
    }
  }

  // The line lists are owner-drawn, so Windows asks the dialog to paint their items, and
  // KXCONTROL, which also set them up, does the painting.
  void OnDrawItem(const DRAWITEMSTRUCT& item) override { controls().drawLineStyleCombo(&item); }

  void OnEdited(int id) {
    // Each end is checked alone as the user leaves its edit, and a result above kDone passes too.
    // ReadRange later sets both ends together and takes only kDone.
    if (id == kMinimumEdit) CheckEntry(id, axis_.SetMinimumText(TextOf(id)) >= kDone);
    if (id == kMaximumEdit) CheckEntry(id, axis_.SetMaximumText(TextOf(id)) >= kDone);
    if (id == kRoundToEdit) ReadRoundTo();
    for (const auto edit : kCountEdits) {
      if (edit.id == id) ReadCount(edit);
    }
  }

  void OnChosen(int id) {
    ReadChoice<LineStyle>(kLineLists, id);
    ReadChoice<TickStyle>(kTickLists, id);
    ReadChoice<ScaleType>(kScaleLists, id);
    if (id == kUnitList) axis_.SetRoundToUnit(ChosenUnit());
    if (id == kDataTypeList) {
      const std::optional<DataType> type = SelectedCode<DataType>(Item(id));
      if (type && axis_.SetDataType(*type) == kDone) FollowDataType();
    }
  }

  void OnClicked(int id) {
    switch (id) {
      case kAutoScaleBox:
        // Stored first, because FollowAutoScale reads the setting and not the box.
        settings_.autoScale = IsChecked(Item(id));
        FollowAutoScale();
        break;
      case kShadeBox: settings_.shadeBackEdge = IsChecked(Item(id)); break;
      case kTextButton: EditText(axis_.TicksKind()); break;
      case kLabelButton: EditText(axis_.LabelKind()); break;
      default: break;
    }
  }

  void FollowDataType() {
    FillRoundToUnits(Item(kUnitList), axis_.dataType());
    if (axis_.ListsCategories()) {
      Enable({kUnitList}, false);
      return;
    }
    ShowRange(axis_.MinimumText(), axis_.MaximumText());
    // FillRoundToUnits has already selected the last unit it offers. When the list lacks the
    // axis's own unit, that selection stays and is written back: for Hours on a Date axis the list
    // holds Years, Months, Days and Default, so the axis gets Default.
    if (!SelectCode(Item(kUnitList), axis_.roundToUnit())) axis_.SetRoundToUnit(ChosenUnit());
  }

  /// The range is hidden while it is automatic, and comes back afterwards if it is a valid one.
  void FollowAutoScale() {
    const bool automatic = settings_.autoScale != 0;
    // On an axis with a range, one pair is enabled at a time: rounding while the scale is
    // automatic, the limits otherwise. Without a range both pairs are off.
    Enable({kRoundToEdit, kUnitList}, axis_.HasRange() && automatic);
    Enable({kMinimumEdit, kMaximumEdit}, axis_.HasRange() && !automatic);
    if (!axis_.HasRange()) return;

    if (automatic) {
      hiddenMinimum_ = TextOf(kMinimumEdit);
      hiddenMaximum_ = TextOf(kMaximumEdit);
      ShowRange("", "");
    } else if (!hiddenMinimum_.empty() && !hiddenMaximum_.empty() &&
               axis_.SetMinMaxText(hiddenMinimum_, hiddenMaximum_) == kDone) {
      ShowRange(hiddenMinimum_, hiddenMaximum_);
    } else {
      // Reached when a saved text is empty or the axis refuses the saved pair; the axis's own
      // range is shown instead.
      ShowRange(axis_.MinimumText(), axis_.MaximumText());
    }
  }

  void EnableWhatApplies() {
    const Graph& graph = edited();
    const AxisKind kind = axis_.axisKind();
    const bool hasTypes = kind == AxisKind::Category ||
                          (kind == AxisKind::Value && !graph.IsPie() && !graph.IsStacked());
    // On a scatter graph every axis is scaled, so its category axis gets the division and
    // autoscale controls that it lacks on a line graph.
    const bool scaled = kind == AxisKind::Value || graph.IsScatter();
    const bool hasPoints = graph.family() == GraphFamily::Area ||
                           graph.family() == GraphFamily::Line || graph.IsScatter();

    Enable({kDataTypeList}, hasTypes && graph.settings().allowDataTypeChange != 0);
    Enable({kAutoScaleBox, kMajorDivisionsEdit, kMinorDivisionsEdit, kMinorTickList, kMinorGridList,
            kOriginList},
           scaled);
    Enable({kScaleList}, scaled && !graph.IsPie());
    Enable({kDropLineList}, hasPoints && kind != AxisKind::Series);
    Enable({kFrameList, kShadeBox}, graph.Is3D());
  }

  void ShowRange(std::string_view minimum, std::string_view maximum) const {
    ShowText(kMinimumEdit, minimum);
    ShowText(kMaximumEdit, maximum);
  }

  /// Both units that read "Default" stand for the default.
  RoundToUnit ChosenUnit() const {
    const RoundToUnit unit =
        SelectedCode<RoundToUnit>(Item(kUnitList)).value_or(RoundToUnit::Default);
    // TextDefault is the one unit that FillRoundToUnits offers for strings.
    return unit == RoundToUnit::TextDefault ? RoundToUnit::Default : unit;
  }

  template <typename Code>
  void ReadChoice(std::span<const Field<Code>> lists, int id) {
    const auto list = std::ranges::find(lists, id, &Field<Code>::id);
    if (list == lists.end()) return;
    Code& setting = settings_.*list->setting;
    setting = SelectedCode<Code>(Item(id)).value_or(setting);
  }

  void ReadLabel() { edited().SetAxisLabelText(axis_, TextOf(kLabelEdit)); }

  // These report an entry that is not valid, and then answer false.

  bool ReadRoundTo() {
    return CheckEntry(kRoundToEdit, TextToDouble(settings_.roundTo, TextOf(kRoundToEdit)) == kDone);
  }

  bool ReadRange() {
    // FollowAutoScale empties both edits when the scale turns automatic, so reading them then
    // could reject a dialog that is otherwise valid.
    if (!axis_.HasRange() || settings_.autoScale != 0) return true;
    const Result result = axis_.SetMinMaxText(TextOf(kMinimumEdit), TextOf(kMaximumEdit));
    return CheckEntry(kMinimumEdit, result == kDone);
  }

  bool ReadCount(Field<int16_t> edit) {
    const std::optional<int16_t> count = NumberIn(edit.id);
    // Without a number the old count stays in the setting, and only the report tells the user.
    if (count) settings_.*edit.setting = *count;
    return CheckEntry(edit.id, count.has_value());
  }

  GraphAxis& axis_;
  AxisSettings& settings_;
  // Both texts are empty until the scale first turns automatic, which FollowAutoScale takes to
  // mean that there is nothing to bring back.
  std::string hiddenMinimum_;
  std::string hiddenMaximum_;
};

}  // namespace
}  // namespace kxchart::axis_dialog

using namespace kxchart;

int32_t BGR_GRAPHAXDLG(HWND parent, GraphDialogParams* params) {
  return RunGraphDialog(DialogId::Axis, parent, KXBGRAPHAXDLGPROC, params);
}

LRESULT KXBGRAPHAXDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return GraphDialogState::Procedure<axis_dialog::AxisDialog>(dialog, message, wParam, lParam);
}
