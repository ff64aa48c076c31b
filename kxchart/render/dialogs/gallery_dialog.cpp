// The dialog in which the type of a graph is picked from a gallery of pictures.
#include <algorithm>
#include <vector>

#include "kxchart/render/dialogs/gallery_icons.h"
#include "kxchart/render/dialogs/graph_dialog.h"
#include "kxcontrol/picture_button.h"
#include "user/message_loop.h"

namespace kxchart {
namespace {

using namespace user;
using kxcontrol::PictureButtonRequest;

enum ControlId : int {
  kFlatGroup = 1801,
  k3DGroup,
  kVariantGroup,
  kHelpButton,
  // Button ids run on from here in the order of kChoices, 1850 to 1866, so an id gives its index
  // by subtraction.
  kFirstButton = 1850,
};

/// The picture buttons in the order of their ids, with their places in the gallery.
struct Choice {
  // The type must be unique in the table, since PictureButton and Initialize find a button by it.
  GraphType type;
  std::string_view caption;
  int row;
  int column;
};

constexpr Choice kChoices[] = {
    {GraphType::Area, "Area", 0, 0},
    {GraphType::Bar, "Bar", 0, 1},
    {GraphType::Column, "Column", 0, 2},
    {GraphType::Line, "Line", 0, 3},
    {GraphType::Pie, "Pie", 0, 4},
    {GraphType::Scatter, "Scatter", 0, 5},
    {GraphType::Area3D, "Area", 1, 0},
    {GraphType::Bar3D, "Bar", 1, 1},
    {GraphType::Column3D, "Column", 1, 2},
    {GraphType::Line3D, "Line", 1, 3},
    {GraphType::Pie3D, "Pie", 1, 4},
    {GraphType::StackedBar, "Bar", 2, 0},
    {GraphType::StackedColumn, "Column", 2, 1},
    {GraphType::SolidBar, "Bar", 2, 2},
    {GraphType::SolidColumn, "Column", 2, 3},
    {GraphType::StackedSolidBar, "Bar", 2, 4},
    {GraphType::StackedSolidColumn, "Column", 2, 5},
};
constexpr int kChoiceCount = std::size(kChoices);

// Works by the address of the entry, so it takes a reference into kChoices; a copy of an entry
// would give a meaningless id.
constexpr int IdOf(const Choice& choice) {
  return kFirstButton + static_cast<int>(&choice - kChoices);
}

constexpr DialogControl PictureButton(GraphType type) {
  // Evaluated while compiling, so a type that is not in kChoices stops the build instead of
  // reading past the table.
  const Choice& choice = *std::ranges::find(kChoices, type, &Choice::type);
  // Row and column become dialog units: row 2, column 5 lands at x = 15 + 180 = 195 and y = 12 +
  // 100 = 112, inside the third group box of the bottom row.
  return {kxcontrol::kPictureButtonClass,
          IdOf(choice),
          choice.caption,
          {15 + 36 * choice.column, 12 + 50 * choice.row, 21, 32},
          WS_TABSTOP};
}

constexpr DialogControl kControls[] = {
    control::GroupBox(kFlatGroup, "2D", {7, 3, 216, 45}),
    PictureButton(GraphType::Area),
    PictureButton(GraphType::Bar),
    PictureButton(GraphType::Column),
    PictureButton(GraphType::Line),
    PictureButton(GraphType::Pie),
    PictureButton(GraphType::Scatter),
    control::GroupBox(k3DGroup, "3D", {7, 53, 216, 45}),
    PictureButton(GraphType::Area3D),
    PictureButton(GraphType::Bar3D),
    PictureButton(GraphType::Column3D),
    PictureButton(GraphType::Line3D),
    PictureButton(GraphType::Pie3D),
    control::GroupBox(kVariantGroup, "Stacked", {7, 104, 68, 45}),
    PictureButton(GraphType::StackedBar),
    PictureButton(GraphType::StackedColumn),
    control::GroupBox(kVariantGroup, "Solid", {81, 104, 68, 45}),
    PictureButton(GraphType::SolidBar),
    PictureButton(GraphType::SolidColumn),
    control::GroupBox(kVariantGroup, "Stacked/Solid", {155, 104, 68, 45}),
    PictureButton(GraphType::StackedSolidBar),
    PictureButton(GraphType::StackedSolidColumn),
    control::DefaultButton(IDOK, "OK", {233, 7, 40, 14}),
    control::Button(IDCANCEL, "Cancel", {233, 25, 40, 14}),
    control::Button(kHelpButton, "&Help", {233, 47, 40, 14}),
};
constexpr DialogTemplate kTemplate{"Graph Type", {15, 20, 280, 157}, kControls};
constexpr DialogResource kResources[] = {{CodeOf(DialogId::Gallery), &kTemplate}};
const DialogTable kTable(kResources);

/// The next button in a direction, passing over the empty place; null at the edge.
const Choice* Neighbor(const Choice& from, int down, int right) {
  // The nearer place is tried first. From Scatter (0, 5) down, (1, 5) is empty and distance 2
  // finds (2, 5); from Pie3D (1, 4) to the right, neither (1, 5) nor (1, 6) exists and the result
  // is null.
  for (const int distance : {1, 2}) {
    for (const Choice& choice : kChoices) {
      if (choice.row == from.row + distance * down &&
          choice.column == from.column + distance * right) {
        return &choice;
      }
    }
  }
  return nullptr;
}

// Works without a copy of the graph: a click only moves selected_, and the caller's graph is first
// touched in Apply, so Cancel has nothing to undo.
class GalleryDialog final : public GraphDialogState {
 public:
  GalleryDialog(HWND window, GraphDialogParams& params)
      : GraphDialogState(window, params,
                         {.helpButton = kHelpButton,
                          .helpTopic = kxbase::HelpTopic::GraphType,
                          .editsCopy = false,
                          .setsFocus = true}) {}

  ~GalleryDialog() override {
    // The icons stay this object's to destroy. Those made before a failure in Initialize are
    // released here too.
    for (const HICON icon : icons_) DestroyIcon(icon);
  }

 private:
  void Initialize() override {
    // OK has the focus when no button matches the graph's type; otherwise Select moves it on to
    // the button. Because the frame says setsFocus, WM_INITDIALOG answers false and the dialog
    // manager leaves the focus where it was put.
    SetFocus(Item(IDOK));
    for (const Choice& choice : kChoices) {
      const HICON icon = icons_.emplace_back(CreateIcon(GalleryIcon(choice.type)));
      SendMessage(Item(IdOf(choice)), kxcontrol::kSetPictureMessage, ToWParam(icon));
      if (choice.type == target().settings().type) Select(choice);
    }
  }

  /// A graph whose type has no button keeps it until one is chosen.
  bool Apply() override {
    if (selected_ != nullptr) target().SetGraphType(selected_->type);
    return true;
  }

  void OnCommand(const Command& command) override {
    // Ids below the first button, such as 1801 for a group box, give a negative index and are
    // dropped; 1852 gives 2, the flat Column.
    const int index = command.id - kFirstButton;
    if (index < 0 || index >= kChoiceCount) return;
    const Choice& source = kChoices[index];
    // Codes without a case are ignored.
    switch (PictureButtonRequest{command.code}) {
      case PictureButtonRequest::Clicked:
      case PictureButtonRequest::Chosen: Select(source); break;
      case PictureButtonRequest::MoveDown: Move(source, 1, 0); break;
      case PictureButtonRequest::MoveUp: Move(source, -1, 0); break;
      case PictureButtonRequest::MoveLeft: Move(source, 0, -1); break;
      case PictureButtonRequest::MoveRight: Move(source, 0, 1); break;
      // Posted, not called, so that OK takes the usual path through HandleCommand after this
      // notification is done.
      case PictureButtonRequest::Confirm: PostCommand(window(), {IDOK}); break;
    }
  }

  void Move(const Choice& from, int down, int right) {
    // At the edge of the gallery the selection stays as it is.
    if (const Choice* neighbor = Neighbor(from, down, right)) Select(*neighbor);
  }

  void Select(const Choice& choice) {
    // The old mark is cleared before the new one is set. In the reverse order, choosing the
    // selected button again would leave it unmarked.
    if (selected_ != nullptr) {
      SendMessage(Item(IdOf(*selected_)), kxcontrol::kSetSelectedMessage, false);
    }
    selected_ = &choice;
    SendMessage(Item(IdOf(choice)), kxcontrol::kSetSelectedMessage, true);
    SetFocus(Item(IdOf(choice)));
  }

  std::vector<HICON> icons_;
  // Points into kChoices, so it needs no release. Null until a button matches or is chosen.
  const Choice* selected_ = nullptr;
};

}  // namespace
}  // namespace kxchart

using namespace kxchart;

int32_t BGR_GRAPHGALLERYDLG(HWND parent, GraphDialogParams* params) {
  return RunGraphDialog(DialogId::Gallery, parent, KXBGRAPHGALLERYDLGPROC, params);
}

LRESULT KXBGRAPHGALLERYDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  return GraphDialogState::Procedure<GalleryDialog>(dialog, message, wParam, lParam);
}
