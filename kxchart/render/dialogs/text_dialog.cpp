// The text dialog: the font dialog, with controls for the rest of a text's attributes.
#include <cstdlib>
#include <string>

#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kernel/saturate.h"
#include "kxchart/graph/escapes.h"
#include "kxchart/render/dialogs/format_picker.h"
#include "kxchart/render/dialogs/graph_dialog.h"
#include "kxchart/render/dialogs/text_dialog_template.h"
#include "kxchart/render/dialogs/text_sample.h"
#include "kxchart/render/picture.h"
#include "kxgrid/grid.h"
#include "user/message_loop.h"

namespace kxchart::text_dialog {
namespace {

using namespace user;
using kxcontrol::kSizeList;

// What the dialog offers for one kind of text. A flag that an entry below leaves out is false: the
// legend has neither, so both its alignment and its rotation list are disabled.
struct KindTraits {
  StringId caption;
  bool aligns;  ///< False where the layout chooses the alignment.
  bool rotates;
};

// In the order of TextKind.
constexpr KindTraits kKindTraits[] = {
    {.caption = StringId::GraphTextCaption, .aligns = true, .rotates = true},
    {.caption = StringId::TitleTextCaption, .aligns = true},
    {.caption = StringId::SeriesLabelTextCaption, .aligns = true, .rotates = true},
    {.caption = StringId::CategoryLabelTextCaption, .aligns = true, .rotates = true},
    {.caption = StringId::ValueLabelTextCaption, .aligns = true, .rotates = true},
    {.caption = StringId::SeriesTicksTextCaption, .rotates = true},
    {.caption = StringId::CategoryTicksTextCaption, .rotates = true},
    {.caption = StringId::ValueTicksTextCaption, .rotates = true},
    {.caption = StringId::LegendTextCaption},
    {.caption = StringId::PieTextCaption, .rotates = true},
};

// Picks out the lists that the control library measures and draws; owner-draw messages about other
// controls are left to the font dialog.
bool IsColorList(int id) { return id == kTextColorList || id == kBackColorList; }

/// One run of the dialog. It edits a record, and tries expressions and formats out in the graph's
/// expression grid; the graph's attributes change only after the dialog has closed with OK.
class TextDialogState : DialogWindow {
 public:
  // The members are initialised in the order of their declaration, and `attributes_` needs
  // `graph_` and `kind_` before it. BGR_GRAPHTEXTDLG has already made sure that the graph exists
  // and has attributes for this kind, so the dereferences hold.
  TextDialogState(const GraphDialogParams& params, const ControlLibrary& controls)
      : params_(params),
        controls_(controls),
        graph_(*params.graph),
        kind_(TextKind{params.textKind}),
        attributes_(*graph_.TextAttributesOf(kind_)),
        format_(attributes_.format()),
        expression_(attributes_.expression()) {
    attributes_.GetDisplayAttributes(record_);
  }

  // Null until InitTextDialog has stored the object, so callers have to check.
  static TextDialogState* Of(HWND window) {
    return static_cast<TextDialogState*>(GetWindowData(window));
  }

  Result Run(HWND parent);
  void InitTextDialog(HWND window);

  /// True keeps the message from the font dialog.
  bool Handle(unsigned message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleForSample(unsigned message, WPARAM wParam, LPARAM lParam);

 private:
  const KindTraits& traits() const { return kKindTraits[CodeOf(kind_)]; }

  void FillLists();
  void LoadGrid();
  bool HandleCommand(const Command& command);
  void FollowAutoSize();
  void UpdateFormatList();
  void ChooseFormat();
  void EditExpression();
  bool ApplyTextDialog();
  bool ApplyExpression();
  TextLook ShownLook() const;
  void RefreshTextSample() const;
  void DrawSample(HDC dc, gdi::Size size);

  const GraphDialogParams& params_;
  const ControlLibrary& controls_;
  Graph& graph_;
  TextKind kind_;
  TextAttributes& attributes_;
  DisplayAttributes record_{};
  // Run points the record at the characters of this string and the next, so both have to stay
  // unchanged until SetDisplayAttributes returns.
  std::string format_;
  std::string expression_;
  // Kept apart from the record's font, which belongs to the font dialog while that is open; Run
  // merges the two afterwards.
  Rotation rotation_ = Rotation::None;
  DataType listedType_ = DataType::Default;  ///< What the format list holds formats for.
  // Filled at the end of InitTextDialog and emptied on WM_DESTROY. The Pane puts the old window
  // procedure back when it goes, so it has to go while the window still exists.
  std::optional<Pane> sample_;
};

// Shows the dialog and, after OK, hands the edited record to the graph. Hook receives `this`
// through the request's custom data, and ApplyTextDialog has filled in the other members by the
// time the call returns.
Result TextDialogState::Run(HWND parent) {
  const gdi::Owned printer(CreateDefaultPrinterDC());
  kxcontrol::CHOOSEFONT request{
      {parent, kernel::ThisModule(), CodeOf(DialogId::Text), KXBGRAPHTEXTDLGPROC, this},
      printer.get(),
      &record_.font};
  const bool accepted = controls_.chooseFont(&request) != 0;
  // Done before the result is looked at, so that the grid made by LoadGrid goes after a cancel as
  // well.
  graph_.grid().DestroyExpressionGrid();
  if (!accepted) return kBadArgument;

  // Set only now, because the font dialog is given this font to fill in and the angle comes from
  // the rotation list instead.
  record_.font.lfEscapement = EscapementOf(rotation_);
  record_.format = format_.c_str();
  record_.expression = expression_.c_str();
  return graph_.SetDisplayAttributes(kind_, record_);
}

// The order matters. The window data are set before the controls are filled, so that messages
// caused by the filling find this object. The grid has to exist before UpdateFormatList asks it
// for a type, and the stored format is shown after that call, which replaces the list and its
// text. The sample comes last, when there is something to evaluate.
void TextDialogState::InitTextDialog(HWND window) {
  Attach(window);
  SetWindowData(window, this);
  SetWindowText(window, params_.caption != nullptr ? params_.caption : LoadText(traits().caption));
  FillLists();
  SetChecked(Item(kAutoSizeBox), record_.autoSize != 0);
  FollowAutoSize();
  Enable({kHelpButton}, params_.hostContext != nullptr);

  LoadGrid();
  UpdateFormatList();
  ShowText(kExpressionEdit, expression_);
  ShowText(kFormatList, format_);
  graph_.grid().SetGridFormat(kind_, format_);
  sample_.emplace(Item(kSamplePane), BGR_TEXTSAMPLEWINDOWPROC);
  CenterWindow(window);
}

void TextDialogState::FillLists() {
  controls_.initColorCombo(params_.hostContext, Item(kTextColorList), record_.textColor, false);
  controls_.initColorCombo(params_.hostContext, Item(kBackColorList), record_.backColor, true);

  const HWND alignments = Item(kAlignmentList);
  if (traits().aligns) {
    FillAlignments(alignments, HorizontalAlignment{record_.alignment});
  } else {
    // A lone "Auto" entry with the code for Center: the sample is then centred, while
    // ApplyTextDialog does not write the code to the record.
    AddItem(alignments, LoadText(StringId::AutoAlignment), CodeOf(HorizontalAlignment::Center));
    SelectItem(alignments, 0);
    EnableWindow(alignments, false);
  }
  // Filled even if it is about to be disabled, since ApplyTextDialog reads the rotation back from
  // this list for every kind.
  FillRotations(Item(kRotationList), RotationOf(record_.font.lfEscapement));
  Enable({kRotationList}, traits().rotates);
}

/// The sample is about the first series, the first category and their item.
void TextDialogState::LoadGrid() {
  ExpressionGrid& grid = graph_.grid();
  grid.CreateExpressionGrid(kind_);
  grid.PutGraphValuesInGrid();
  grid.PutCategoryValuesInGrid(1);
  grid.PutItemValuesInGrid(1, 1);
}

bool TextDialogState::Handle(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) return HandleCommand(Command::From(wParam, lParam));
  // The message still goes on to the font dialog, as the next line returns false for it.
  if (message == WM_DESTROY) sample_.reset();
  if (message != WM_DRAWITEM) return false;
  const auto* item = FromParam<const DRAWITEMSTRUCT*>(lParam);
  if (!IsColorList(item->controlId)) return false;
  controls_.drawColorCombo(item);
  return true;
}

// Cases that end in `break` ask for a new sample; those that return do not. The result says
// whether the command is kept from the font dialog.
bool TextDialogState::HandleCommand(const Command& command) {
  switch (command.id) {
    // If the input is refused, this returns true; the font dialog then does not see the OK and
    // stays open.
    case IDOK: return !ApplyTextDialog();
    case IDCANCEL: return false;
    case kHelpButton: ShowDialogHelp(params_, kxbase::HelpTopic::GraphText); return true;
    case kRefreshSample: RefreshTextSample(); return true;
    case kFormatsButton: ChooseFormat(); break;
    case kMoreButton: EditExpression(); break;
    case kAutoSizeBox: FollowAutoSize(); break;
    case kFormatList: graph_.grid().SetGridFormat(kind_, TextOf(kFormatList)); break;
    case kExpressionEdit:
      // EN_UPDATE also comes when the program sets the text, so an expression from EditExpression
      // takes this path too. Other notifications, such as a change of focus, leave the grid and
      // the sample alone.
      if (command.code != EN_UPDATE) return false;
      graph_.grid().SetGridExpression(kind_, TextOf(kExpressionEdit));
      UpdateFormatList();
      break;
    default: break;
  }
  // Posted rather than called, so that the font dialog handles the present command first.
  // ShownLook then gets the font with the new choice in it, not the one before. Commands from the
  // font dialog's own controls get here through `default`.
  PostCommand(window(), {kRefreshSample});
  return command.id == kFormatsButton || command.id == kMoreButton;
}

// While the box is checked, the size list is disabled and shows the stored height in points: a
// height of -16 at 96 dpi gives 16 * 72 / 96 = 12. Once it is unchecked, that number stays as the
// starting point.
void TextDialogState::FollowAutoSize() {
  const bool isAutomatic = IsChecked(Item(kAutoSizeBox));
  if (isAutomatic) {
    const int dpi = gdi::GetDeviceCaps(WindowDC(window()).get()).dpiY;
    ShowNumber(kSizeList, std::abs(attributes_.font.lfHeight) * gdi::kPointsPerInch / dpi);
  }
  Enable({kSizeList}, !isAutomatic);
}

/// Offers the formats that suit the result of the expression.
void TextDialogState::UpdateFormatList() {
  const std::optional<DataType> type = graph_.grid().GetGridFieldDataType(kind_);
  // Without a type the old list stays. The same type also ends here, which spares the list from
  // being rebuilt with each character typed.
  if (!type || *type == listedType_) return;
  listedType_ = *type;

  const HWND list = Item(kFormatList);
  // Read before the list is cleared, so that the user's format can be chosen again if the new type
  // offers it. Otherwise the time or the general format takes its place.
  const std::string previous = TextOf(kFormatList);
  ClearItems(list);
  ListFormats(window(), params_, list, listedType_);
  if (SelectItemByPrefix(list, previous) == kNoItem) {
    SetWindowText(list, listedType_ == DataType::Time ? kTimeFormat : kGeneralFormat);
  }
  // Tells the grid directly, so that it agrees with the list whichever branch was taken.
  graph_.grid().SetGridFormat(kind_, TextOf(kFormatList));
}

void TextDialogState::ChooseFormat() {
  const auto format = PickFormat(window(), params_, TextOf(kFormatList), listedType_);
  if (!format) return;
  ShowText(kFormatList, *format);
  graph_.grid().SetGridFormat(kind_, *format);
}

void TextDialogState::EditExpression() {
  const HWND grid = graph_.grid().GetExpressionGrid();
  // The caption goes inside a quoted value, so its own quotes are escaped; an apostrophe would
  // otherwise end the value early. "Text for Title" gives gridframe.message.title='Graph
  // Expression for Text for Title'.
  kxgrid::Modify(grid, kernel::Format("%s%s'", LoadText(StringId::ExpressionEditorTitle),
                                      EscapeQuotes(GetWindowText(window()), '\'')));
  const auto expression = kxgrid::EditExpression(grid, window(), TextOf(kExpressionEdit));

  // The edit reports its new text as it does the user's typing.
  if (expression) ShowText(kExpressionEdit, *expression);
}

// Moves what the controls show into the members that Run passes on, or returns false to keep the
// dialog open. An invalid format is dropped without a message and `format_` keeps its last value.
// Nothing reaches the graph here, so a cancel after a refused OK still changes nothing.
bool TextDialogState::ApplyTextDialog() {
  if (attributes_.IsValidFormat(TextOf(kFormatList))) format_ = TextOf(kFormatList);
  if (!ApplyExpression()) return false;

  const TextLook look = ShownLook();
  record_.textColor = look.color;
  record_.backColor = look.backColor;
  record_.autoSize = IsChecked(Item(kAutoSizeBox));
  if (traits().aligns) record_.alignment = CodeOf(look.alignment);
  // The legend's kind has `aligns` false, so the line above skips it; its alignment is set to Left
  // whatever the record held.
  if (kind_ == TextKind::Legend) record_.alignment = CodeOf(HorizontalAlignment::Left);
  rotation_ = look.rotation;
  return true;
}

bool TextDialogState::ApplyExpression() {
  const std::string text = TextOf(kExpressionEdit);
  // An expression that was not edited is kept as it is, without being tried in the grid again.
  if (text == expression_) return true;
  const Result result = graph_.grid().SetGridExpression(kind_, text);
  if (result < kDone) {
    MessageBox(window(), std::string(LoadText(StringId::BadExpression)) + text, kProductName);
    return false;
  }
  // Input that the grid took as plain text is stored as a quoted literal, so Total sales becomes
  // "Total sales".
  expression_ = result == ExpressionGrid::kTakenAsText ? kernel::Format("\"%s\"", text) : text;
  return true;
}

// Reads the controls as they stand, for the sample as well as for OK. A colour list without a
// selection falls back on the record's colour.
TextLook TextDialogState::ShownLook() const {
  TextLook look{
      .color = SelectedCode<ColorValue>(Item(kTextColorList)).value_or(record_.textColor),
      .backColor = SelectedCode<ColorValue>(Item(kBackColorList)).value_or(record_.backColor),
      .alignment = SelectedCode<HorizontalAlignment>(Item(kAlignmentList))
                       .value_or(HorizontalAlignment::Center),
      .rotation = SelectedCode<Rotation>(Item(kRotationList)).value_or(Rotation::None)};
  // Asks the font dialog for its current choice. The message has to be sent, not posted, because
  // the answer is written into the local `look` before it is returned.
  SendMessage(window(), kxcontrol::WM_CHOOSEFONT_GETLOGFONT, 0, ToParam(&look.font));
  return look;
}

void TextDialogState::RefreshTextSample() const {
  if (sample_) sample_->Repaint();
}

void TextDialogState::DrawSample(HDC dc, gdi::Size size) {
  const ValuePtr value = graph_.grid().Evaluate(kind_);
  // With no value, nothing is drawn, and the pane's original procedure still gets its WM_PAINT
  // from Pane::Handle.
  if (value == nullptr) return;
  value->OwnAttributes().SetDisplayFormat(TextOf(kFormatList), value->GetType());

  TextLook look = ShownLook();
  // Turns points into a height for this context: 12 points at 96 dpi give 12 * 96 / -72 = -16,
  // where the minus sign asks for character height rather than cell height. An entry that is zero
  // or no number keeps the height from the font dialog.
  if (const int points = GetDlgItemInt(window(), kSizeList, Sign::Signed).value_or(0)) {
    look.font.lfHeight =
        kernel::Saturate<int16_t>(points * gdi::GetDeviceCaps(dc).dpiY / -gdi::kPointsPerInch);
  }
  DrawTextSample(dc, size, look, value->ToText());
}

LRESULT TextDialogState::HandleForSample(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Covers messages that arrive while the Pane is still being made or after it has gone.
  if (!sample_) return 0;
  return sample_->Handle(message, wParam, lParam,
                         [this](HDC dc, gdi::Size size) { DrawSample(dc, size); });
}

/// The colour lists are measured while they are made, before the window knows its TextDialogState.
bool MeasureColorList(HWND window, MEASUREITEMSTRUCT& item) {
  if (!IsColorList(item.controlId)) return false;
  // Loaded here because no TextDialogState, and so no `controls_`, can be reached yet. If that
  // fails, the message is left to the font dialog.
  const std::optional<ControlLibrary> controls = LoadControlDll();
  if (controls) controls->measureColorCombo(window, &item);
  return controls.has_value();
}

// Takes the messages in the order in which state becomes available: measuring needs none,
// WM_INITDIALOG brings the object in its request, and the rest find it in the window data.
// Messages that come before it is stored go to the font dialog.
bool Hook(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    return MeasureColorList(window, *FromParam<MEASUREITEMSTRUCT*>(lParam));
  }
  if (message == WM_INITDIALOG) {
    const auto* request = FromParam<const kxcontrol::CHOOSEFONT*>(lParam);
    auto* dialog =
        request != nullptr ? static_cast<TextDialogState*>(request->customData) : nullptr;
    if (dialog != nullptr) {
      dialog->InitTextDialog(window);
    } else {
      EndDialog(window, kBadArgument);
    }
    // False lets the font dialog finish its own set-up; true keeps the message from it after the
    // dialog has been ended.
    return dialog == nullptr;
  }
  TextDialogState* dialog = TextDialogState::Of(window);
  return dialog != nullptr && dialog->Handle(message, wParam, lParam);
}

}  // namespace
}  // namespace kxchart::text_dialog

using namespace kxchart;
using text_dialog::TextDialogState;

int32_t BGR_GRAPHTEXTDLG(HWND parent, GraphDialogParams* params) {
  // Both checks have to precede the constructor, which dereferences the graph and the attributes.
  if (params == nullptr || params->graph == nullptr) return kBadArgument;
  if (params->graph->TextAttributesOf(TextKind{params->textKind}) == nullptr) return kBadArgument;
  return kernel::Guarded(kBadArgument, [&] {
    const std::optional<ControlLibrary> controls = LoadControlDll();
    // The state keeps a reference to the library, so `controls` has to outlive Run, which returns
    // only when the dialog has closed.
    return controls ? TextDialogState(*params, *controls).Run(parent) : kBadArgument;
  });
}

LRESULT KXBGRAPHTEXTDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded(false, [&] { return text_dialog::Hook(dialog, message, wParam, lParam); });
}

LRESULT BGR_TEXTSAMPLEWINDOWPROC(HWND pane, unsigned message, WPARAM wParam, LPARAM lParam) {
  // The state is stored with the dialog, not with the pane, hence the step to the parent.
  TextDialogState* dialog = TextDialogState::Of(user::GetParent(pane));
  if (dialog == nullptr) return 0;
  return kernel::Guarded(0, [&] { return dialog->HandleForSample(message, wParam, lParam); });
}
