// The main dialog of a graph, from which the others are reached.
#include <array>

#include "kernel/ascii.h"
#include "kxchart/render/dialogs/enumerations.h"
#include "kxchart/render/dialogs/graph_dialog.h"

namespace kxchart {
namespace {

using namespace user;

// The ids tie the template below to the code of DefinitionDialog. kGroup is given to three group
// boxes, so it cannot pick out one of them.
enum ControlId : int {
  kLegendLabel = 1501,
  kTitleLabel = 1502,
  kOverlapLabel = 1505,
  kSpacingLabel = 1507,
  kNameLabel = 1511,
  kNameEdit = 1512,
  kLegendList = 1517,
  kOverlapEdit = 1527,
  kSpacingEdit = 1528,
  kTitleEdit = 1529,
  kTitleButton = 1535,
  kLegendButton = 1536,
  kCategoryAxisButton = 1537,
  kValueAxisButton = 1538,
  kSeriesAxisButton = 1539,
  kHelpButton = 1543,
  k3DButton = 1545,
  kPreview = 1547,
  kGroup = 1548,
  kTypeButton = 1553,
  kSeriesSortList = 1554,
  kCategorySortList = 1555,
  kPieButton = 1556,
};

constexpr DialogControl kControls[] = {
    control::Label(kNameLabel, "&Name:", {7, 9, 20, 8}),
    control::Edit(kNameEdit, {31, 7, 80, 12}),
    control::GroupBox(kGroup, "Options", {7, 24, 104, 101}),
    control::Label(kNoId, "&Series:", {14, 37, 40, 8}),
    control::ComboBox(kSeriesSortList, {49, 34, 55, 56}),
    control::Label(kNoId, "&Category:", {14, 54, 40, 8}),
    control::ComboBox(kCategorySortList, {49, 52, 55, 56}),
    control::Label(kLegendLabel, "&Legend:", {14, 73, 25, 8}),
    control::ComboBox(kLegendList, {49, 70, 55, 56}),
    control::Label(kOverlapLabel, "&Overlap (% of width):", {14, 90, 69, 8}),
    control::Edit(kOverlapEdit, {84, 88, 20, 12}),
    control::Label(kSpacingLabel, "&Spacing (% of width):", {14, 106, 69, 8}),
    control::Edit(kSpacingEdit, {84, 104, 20, 12}),
    control::Label(kTitleLabel, "&Title:", {119, 112, 20, 8}),
    control::Edit(kTitleEdit, {143, 110, 91, 12}),
    control::DefaultButton(IDOK, "OK", {241, 7, 42, 14}),
    control::Button(IDCANCEL, "Cancel", {241, 25, 42, 14}),
    control::Button(kHelpButton, "&Help", {241, 47, 42, 14}),
    control::Button(kTypeButton, "Ty&pe...", {241, 72, 42, 14}),
    control::Button(k3DButton, "&3D...", {241, 90, 42, 14}),
    control::Button(kPieButton, "&Pie...", {241, 109, 42, 14}),
    control::GroupBox(kGroup, "Text", {7, 128, 104, 28}),
    control::Button(kTitleButton, "T&itle...", {14, 138, 42, 14}),
    control::Button(kLegendButton, "Legen&d...", {62, 138, 42, 14}),
    control::GroupBox(kGroup, "Axis", {119, 128, 169, 28}),
    control::Button(kSeriesAxisButton, "&Series...", {126, 138, 48, 14}),
    control::Button(kCategoryAxisButton, "&Category...", {180, 138, 48, 14}),
    control::Button(kValueAxisButton, "&Value...", {235, 138, 48, 14}),
    control::Frame(kPreview, {119, 7, 115, 97}),
};
constexpr DialogTemplate kTemplate{"Graph", {15, 20, 293, 164}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::Definition), &kTemplate}};
const DialogTable kTable(kResources);

constexpr int kLongestName = 40;
constexpr InvalidEntryReason kReasons[] = {{kNameEdit, StringId::BadName},
                                           {kOverlapEdit, StringId::BadOverlap},
                                           {kSpacingEdit, StringId::BadGap}};

// Depends on the numeric order of GraphType: a type inserted between the ends of either range
// would count as having spacing.
bool HasSpacing(GraphType type) {
  return (type >= GraphType::Bar && type <= GraphType::StackedSolidColumn) ||
         (type >= GraphType::Pie3D && type <= GraphType::Line3D);
}

// Copies only what this dialog edits itself. Axes and 3D options have their own functions, which
// Apply calls when their dialogs were accepted.
void ApplyGraphDefinition(Graph& source, Graph& target) {
  const GraphSettings& settings = source.settings();
  // The type goes first, so the settings after it are applied to a graph that already has its
  // final type.
  target.SetGraphType(settings.type);
  // The setters take percentages, while the settings hold gap and overlap in another form, hence
  // the conversion here and in ShowSettings.
  target.SetGap(ToPercent(settings.gap));
  target.SetOverlap(ToPercent(settings.overlap));
  target.SetLegendPosition(source.legend().position);
  target.SetTitle(source.title().text());
  for (const TextKind kind : {TextKind::Legend, TextKind::PieLabels, TextKind::Title}) {
    // A fresh, zeroed record for each kind, so nothing carries over from the text before it.
    DisplayAttributes record{};
    source.TextAttributesOf(kind)->GetDisplayAttributes(record);
    target.SetDisplayAttributes(kind, record);
  }
  target.SetSeriesSort(settings.seriesSort);
  target.categories().SetSortOrder(source.categories().GetSortOrder());
}

// Works on the edited graph and copies to the target only in Apply. The nested dialogs change that
// same edited graph, which is why an accepted one is followed by a new preview, and why Apply can
// take their results from edited().
class DefinitionDialog final : public GraphDialogState {
 public:
  DefinitionDialog(HWND window, GraphDialogParams& params)
      : GraphDialogState(window, params,
                         {.helpButton = kHelpButton,
                          .helpTopic = kxbase::HelpTopic::GraphDefinition,
                          .preview = kPreview,
                          .reasons = kReasons}) {}

 private:
  void Initialize() override {
    LimitText(Item(kNameEdit), kLongestName);
    ShowText(kNameEdit, kernel::FieldText(params().name));
    Enable({kNameEdit}, params().nameEditable != 0);
    ShowText(kTitleEdit, edited().title().text());
    ShowSettings();
  }

  // Runs again after the type gallery, so it covers what a new type may affect and leaves the name
  // and title edits alone, with anything typed there.
  void ShowSettings() {
    Graph& graph = edited();
    FillSortOrders(Item(kSeriesSortList), graph.settings().seriesSort);
    FillSortOrders(Item(kCategorySortList), graph.categories().GetSortOrder());
    FillLegendPositions(Item(kLegendList), graph.legend().position);
    ShowNumber(kOverlapEdit, ToPercent(graph.settings().overlap));
    ShowNumber(kSpacingEdit, ToPercent(graph.settings().gap));
    EnableWhatApplies();
  }

  void EnableWhatApplies() {
    Graph& graph = edited();
    // A pie has a legend even with one series, while other types need at least two: a column graph
    // with a single series gets no legend controls.
    const bool hasLegend = graph.IsPie() || graph.SeriesCount() > 1;
    Enable({kLegendList}, hasLegend);
    Enable({kLegendButton}, hasLegend && graph.legend().position != LegendPosition::None);
    // Follows the stored title, not the text being typed, so the button changes only once the
    // title edit has been left.
    Enable({kTitleButton}, !graph.title().text().empty());
    Enable({k3DButton}, graph.Is3D());
    Enable({kPieButton}, graph.IsPie());
    // A 3D pie therefore has its 3D and pie buttons enabled but none of the axis buttons.
    Enable({kSeriesAxisButton}, graph.Is3D() && !graph.IsPie());
    Enable({kCategoryAxisButton, kValueAxisButton}, !graph.IsPie());
    Enable({kSpacingEdit}, HasSpacing(graph.settings().type));
    Enable({kOverlapEdit}, graph.AllowsOverlap());
  }

  // The one place that updates the controls and the preview, so the handlers under Follow only
  // report whether they may have changed something.
  void OnCommand(const Command& command) override {
    if (!Follow(command)) return;
    EnableWhatApplies();
    RefreshPreview();
  }

  /// True when the edited graph may have changed.
  bool Follow(const Command& command) {
    switch (command.id) {
      case kSeriesSortList:
      case kCategorySortList:
      case kLegendList: return command.code == CBN_SELCHANGE && ReadList(command.id);
      case kOverlapEdit:
      case kSpacingEdit:
      case kTitleEdit: return LeftModified(command) && LeaveEdit(command.id);
      case kTitleButton: return EditText(TextKind::Title);
      case kLegendButton: return EditText(TextKind::Legend);
      case kPieButton: return EditText(TextKind::PieLabels);
      case kSeriesAxisButton: return EditAxis(AxisKind::Series);
      case kCategoryAxisButton: return EditAxis(AxisKind::Category);
      case kValueAxisButton: return EditAxis(AxisKind::Value);
      case k3DButton: return Edit3DOptions();
      case kTypeButton: return EditType();
      default: return false;
    }
  }

  /// False when nothing is selected.
  bool ReadList(int id) {
    // Read as a plain number, because the three lists hold codes of different enumerations; each
    // branch below converts it to its own.
    const std::optional<int16_t> code = SelectedCode<int16_t>(Item(id));
    if (!code) return false;
    if (id == kSeriesSortList) edited().SetSeriesSort(SortOrder{*code});
    if (id == kCategorySortList) edited().categories().SetSortOrder(SortOrder{*code});
    if (id == kLegendList) edited().SetLegendPosition(LegendPosition{*code});
    return true;
  }

  // Takes the setter as a pointer to member, so gap and overlap share the code. Text without a
  // number gives kBadArgument, the same answer as a refusing setter, and callers need to test for
  // only one value.
  Result ReadPercent(int id, Result (Graph::*set)(int32_t)) {
    const std::optional<int16_t> percent = NumberIn(id);
    return percent ? (edited().*set)(*percent) : kBadArgument;
  }

  bool LeaveEdit(int id) {
    ClearModified(Item(id));
    if (id == kTitleEdit) {
      edited().SetTitle(TextOf(id));
    } else if (id == kSpacingEdit) {
      // Spacing has to come back as exactly kDone here, whereas overlap passes with any result but
      // kBadArgument. On OK, ReadFields uses the second, milder test for both.
      CheckEntry(id, ReadPercent(id, &Graph::SetGap) == kDone);
    } else {
      CheckEntry(id, ReadPercent(id, &Graph::SetOverlap) != kBadArgument);
    }
    // True even for a refused entry; the controls and preview are then refreshed from what the
    // graph holds.
    return true;
  }

  bool EditAxis(AxisKind axis) {
    GraphDialogParams nested = NestedParams();
    nested.axis = CodeOf(axis);
    // Any result but kDone leaves the mark as it was, so cancelling a second visit does not undo
    // the mark from an accepted first one.
    if (BGR_GRAPHAXDLG(window(), &nested) != kDone) return false;
    axisChanged_[CodeOf(axis)] = true;
    return true;
  }

  bool Edit3DOptions() {
    GraphDialogParams nested = NestedParams();
    if (BGR_GRAPH3DDLG(window(), &nested) != kDone) return false;
    optionsChanged_ = true;
    return true;
  }

  // Needs no mark like the other nested dialogs, since ApplyGraphDefinition copies the type every
  // time.
  bool EditType() {
    GraphDialogParams nested = NestedParams();
    if (BGR_GRAPHGALLERYDLG(window(), &nested) != kDone) return false;
    ShowSettings();
    return true;
  }

  // Everything is checked before the target is touched. AcceptName comes last because it writes
  // the name into the caller's parameters, which must not happen while a field is still bad.
  bool Apply() override {
    if (!ReadFields() || !AcceptName()) return false;

    ApplyGraphDefinition(edited(), target());
    if (optionsChanged_) ApplyGraph3DOptions(edited(), target());
    for (const GraphAxis* axis : edited().Axes()) {
      // Axes whose dialog was never accepted are skipped: if only the value axis was edited, the
      // target keeps its own category and series axes.
      if (axisChanged_[CodeOf(axis->axisKind())]) ApplyAxis(*axis, target());
    }
    return true;
  }

  /// Stops at the first field that is not valid. A percentage outside its range is clamped.
  bool ReadFields() {
    // All fields are read again, because pressing Enter triggers OK without moving the focus, and
    // the last edit may not have gone through LeaveEdit.
    for (const int list : {kSeriesSortList, kCategorySortList, kLegendList}) {
      if (!CheckEntry(list, ReadList(list))) return false;
    }
    const auto read = [this](int id, auto set) {
      return CheckEntry(id, ReadPercent(id, set) != kBadArgument);
    };
    if (!read(kSpacingEdit, &Graph::SetGap)) return false;
    // For a type without overlap the edit is disabled, and a bad text in it must not block OK,
    // since the user could not correct it.
    if (edited().AllowsOverlap() && !read(kOverlapEdit, &Graph::SetOverlap)) return false;
    edited().SetTitle(TextOf(kTitleEdit));
    return true;
  }

  /// The caller's check tells the user what is wrong with a name, if anyone does.
  bool AcceptName() {
    GraphDialogParams& caller = params();
    const std::string name = TextOf(kNameEdit);
    // A name that cannot be edited, or has no check, is accepted as it stands and still copied to
    // the caller.
    const bool isChecked = caller.nameEditable != 0 && caller.checkName != nullptr;
    if (isChecked && caller.checkName(name.c_str(), caller.checkNameUser) == 0) {
      // Puts the user back on the refused name with all of it selected, ready to be typed over.
      SetFocus(Item(kNameEdit));
      SelectAllText(Item(kNameEdit));
      return false;
    }
    kernel::CopyToField(caller.name, name);
    return true;
  }

  bool optionsChanged_ = false;
  // Indexed by the code of AxisKind, so the codes of the three kinds must stay within 0 to 2.
  std::array<bool, 3> axisChanged_{};
};

}  // namespace
}  // namespace kxchart

using namespace kxchart;

// Besides changing the graph, an accepted dialog leaves the chosen name in params.
int32_t BGR_GRAPHDEFDLG(HWND parent, GraphDialogParams* params) {
  return RunGraphDialog(DialogId::Definition, parent, KXBGRAPHDEFDLGPROC, params);
}

LRESULT KXBGRAPHDEFDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return GraphDialogState::Procedure<DefinitionDialog>(dialog, message, wParam, lParam);
}
