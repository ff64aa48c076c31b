// What the definition, 3D, axis and type dialogs share.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "kxchart/graph/graph.h"
#include "kxchart/render/dialogs/control_library.h"
#include "kxchart/render/dialogs/dialog_window.h"
#include "kxchart/render/dialogs/pane.h"
#include "kxchart/render/dialogs/strings.h"
#include "user/dialog.h"

namespace kxchart {

/// The ids of the library's dialog templates.
enum class DialogId : int16_t {
  Definition = 1500,
  Options3D = 1600,
  Axis = 1700,
  Gallery = 1800,
  Text = 1900,
  SaveData = 2000,
};

inline constexpr Result kCancelled = 1;

/// kDone, kCancelled, or kBadArgument when the dialog could not be run.
Result RunGraphDialog(DialogId id, HWND parent, user::WindowProc procedure,
                      GraphDialogParams* params) noexcept;

/// Each gives `target` what one dialog edits of `source`.
void ApplyGraph3DOptions(const Graph& source, Graph& target);
void ApplyAxis(const GraphAxis& source, Graph& target);

/// What the message about an entry that is not valid adds for one control.
struct InvalidEntryReason {
  int control;
  StringId text;
};

/// The state of an open dialog, from WM_INITDIALOG to WM_DESTROY. The frame answers Cancel and
/// Help, sets the caller's caption and centres the window.
class GraphDialogState : protected DialogWindow {
 public:
  /// The body of the dialog procedure of a class whose constructor takes the window and the params.
  template <typename Dialog>
  static LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) noexcept {
    const Factory make = [](HWND dialog,
                            GraphDialogParams& params) -> std::shared_ptr<GraphDialogState> {
      return std::make_shared<Dialog>(dialog, params);
    };
    return Dispatch(make, window, message, wParam, lParam);
  }

  static LRESULT PreviewProcedure(HWND pane, unsigned message, WPARAM wParam, LPARAM lParam);

  GraphDialogState(const GraphDialogState&) = delete;
  GraphDialogState& operator=(const GraphDialogState&) = delete;
  virtual ~GraphDialogState() = default;

 protected:
  struct Frame {
    int helpButton;
    kxbase::HelpTopic helpTopic;
    int preview = 0;  ///< The control that shows the edited graph, if there is one.
    std::span<const InvalidEntryReason> reasons = {};
    bool editsCopy = true;
    bool setsFocus = false;  ///< Initialize gives a control the focus.
  };

  GraphDialogState(HWND window, GraphDialogParams& params, const Frame& frame);

  GraphDialogParams& params() const { return params_; }
  const ControlLibrary& controls() const { return controls_; }

  /// The graph that the controls change: the dialog's own copy, unless the frame asks for none.
  Graph& edited() const { return copy_ != nullptr ? *copy_ : *params_.graph; }

  /// The caller's graph.
  Graph& target() const { return *params_.graph; }

  /// The caller's params, turned to the edited graph for a dialog that this one opens.
  GraphDialogParams NestedParams() const;

  /// Runs the text dialog on the edited graph; true when it ended with OK.
  bool EditText(TextKind kind) const;

  void RefreshPreview();

  /// Whether the command says that an edit has lost the focus after the user changed it.
  static bool LeftModified(const user::Command& command);

  /// An edit's whole number of 16 bits; those from 32768 on read as negative.
  std::optional<int16_t> NumberIn(int control) const;

  /// Answers `valid`. For an entry that is not, a message is shown once the present command is
  /// done, and the control gets the focus. A burst of failures until then gives one message.
  bool CheckEntry(int control, bool valid);

 private:
  using Factory = std::shared_ptr<GraphDialogState> (*)(HWND, GraphDialogParams&);

  /// Fills the controls. Their notifications reach the dialog only afterwards.
  virtual void Initialize() = 0;

  /// Answers OK: checks the fields and changes the caller's graph. False keeps the dialog open.
  virtual bool Apply() = 0;

  virtual void OnCommand(const user::Command& command) = 0;
  virtual void OnScroll(const user::Scroll& /*scroll*/) {}
  virtual void OnDrawItem(const user::DRAWITEMSTRUCT& /*item*/) {}

  static LRESULT Dispatch(Factory make, HWND window, unsigned message, WPARAM wParam,
                          LPARAM lParam) noexcept;
  static bool Open(const std::shared_ptr<GraphDialogState>& dialog);
  bool Handle(unsigned message, WPARAM wParam, LPARAM lParam);
  void HandleCommand(const user::Command& command);
  void ReportInvalidEntry(int control);

  GraphDialogParams& params_;
  Frame frame_;
  ControlLibrary controls_;
  OwnedGraph copy_;
  std::optional<Pane> preview_;
  bool reportPending_ = false;

  /// The window's share in the dialog. Each message takes one too, since the window may be
  /// destroyed with its owner while a handler waits for a message box or another dialog.
  std::shared_ptr<GraphDialogState> self_;
};

}  // namespace kxchart
