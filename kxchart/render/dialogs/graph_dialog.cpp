/*
 * Runs the graph dialogs and carries their window messages to the objects that hold their state.
 * RunGraphDialog sends the params along with WM_INITDIALOG, where Dispatch builds the state and
 * Open ties it to the window; later messages find it through the window data and go on to Handle.
 * Unless the frame declines it, controls work on a copy of the graph, which the preview draws, and
 * the caller's graph changes only when the derived class applies the result. The state lives until
 * WM_DESTROY, or longer while a message is still being handled.
 */
#include "kxchart/render/dialogs/graph_dialog.h"

#include <algorithm>
#include <new>
#include <utility>

#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kxchart/bgr.h"
#include "user/common_dialogs.h"
#include "user/message_loop.h"

namespace kxchart {
namespace {

/// Posted by a dialog to itself, with the id of the control as the value.
constexpr int kReportInvalidEntry = 1550;

// Null until Open has stored the state, and again from WM_DESTROY on.
GraphDialogState* GetDialogState(HWND window) {
  return static_cast<GraphDialogState*>(user::GetWindowData(window));
}

bool HasItems(const Graph& graph) {
  return std::ranges::any_of(graph.series(),
                             [](const auto* series) { return series->ItemCount() > 0; });
}

}  // namespace

Result RunGraphDialog(DialogId id, HWND parent, user::WindowProc procedure,
                      GraphDialogParams* params) noexcept {
  if (params == nullptr || params->graph == nullptr) return kBadArgument;
  return kernel::Guarded(kBadArgument, [&]() -> Result {
    // Held until the modal call has returned.
    const std::optional<ControlLibrary> controls = LoadControlDll();
    if (!controls) return kBadArgument;
    return controls->dialogBoxParam(kernel::ThisModule(), CodeOf(id), parent, procedure,
                                    user::ToParam(params));
  });
}

void ApplyGraph3DOptions(const Graph& source, Graph& target) {
  target.SetElevation(source.settings().elevation);
  target.SetRotation(source.settings().rotation);
  target.SetPerspective(source.settings().perspective);
  // The setting is not stored as a percentage, but SetDepth takes one, hence the conversion.
  target.SetDepth(ToPercent(source.settings().depth));
}

void ApplyAxis(const GraphAxis& source, Graph& target) {
  AxisDefinition definition{};
  source.GetDefinition(definition);
  // The axis is matched by kind, since the source usually belongs to another graph, the dialog's
  // copy.
  target.GetAxis(source.axisKind())->SetDefinition(definition);
  target.MarkChanged();
}

GraphDialogState::GraphDialogState(HWND window, GraphDialogParams& params, const Frame& frame)
    : params_(params), frame_(frame), controls_(LoadControlDll().value()) {
  // Item needs the window, so this comes before the preview is made.
  Attach(window);
  if (!frame.editsCopy) return;
  copy_.reset(BGR_COPYGRAPH(params.graph));
  if (copy_ == nullptr) throw std::bad_alloc();
  if (frame.preview == 0) return;

  preview_.emplace(Item(frame.preview), GRAPHWINDOWPROC);
  copy_->ChangeSettings().border = 1;
  // An empty graph would leave the preview bare. The sample data, like the border, goes into the
  // copy only.
  if (!HasItems(*copy_)) copy_->CreateTestData();
}

LRESULT GraphDialogState::Dispatch(Factory make, HWND window, unsigned message, WPARAM wParam,
                                   LPARAM lParam) noexcept {
  if (message == user::WM_INITDIALOG) {
    auto* params = user::FromParam<GraphDialogParams*>(lParam);
    // Nothing may be read from the window data unless this is true; a failed construction or
    // Initialize ends the dialog with kBadArgument.
    const bool opened = params != nullptr && params->graph != nullptr &&
                        kernel::Guarded(false, [&] { return Open(make(window, *params)); });
    if (!opened) user::EndDialog(window, kBadArgument);
    // True lets the dialog manager choose the first focus, false keeps the one that Initialize has
    // set.
    return !opened || !GetDialogState(window)->frame_.setsFocus;
  }
  GraphDialogState* dialog = GetDialogState(window);
  if (dialog == nullptr) return false;
  const std::shared_ptr<GraphDialogState> share = dialog->self_;
  if (message == user::WM_DESTROY) {
    // Cleared first, so that messages still to come, those of the preview pane included, find no
    // state. The local share keeps the object alive until this function returns.
    user::SetWindowData(window, nullptr);
    dialog->preview_.reset();
    dialog->self_.reset();
    return false;
  }
  return kernel::Guarded(false, [&] { return dialog->Handle(message, wParam, lParam); });
}

bool GraphDialogState::Open(const std::shared_ptr<GraphDialogState>& dialog) {
  const HWND window = dialog->window();
  const GraphDialogParams& params = dialog->params_;
  // Runs before the window data is set: notifications that the controls send while being filled
  // find no state and are dropped.
  dialog->Initialize();
  dialog->Enable({dialog->frame_.helpButton}, params.hostContext != nullptr);
  if (params.caption != nullptr) user::SetWindowText(window, params.caption);
  user::CenterWindow(window);
  user::SetWindowData(window, dialog.get());
  // The object now owns itself, a cycle that WM_DESTROY breaks. If an earlier step fails, the
  // cycle does not exist yet and the object goes with its last outside share.
  dialog->self_ = dialog;
  return true;
}

bool GraphDialogState::Handle(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case user::WM_COMMAND: HandleCommand(user::Command::From(wParam, lParam)); return true;
    case user::WM_HSCROLL:
    case user::WM_VSCROLL: OnScroll(user::Scroll::From(wParam, lParam)); return true;
    case user::WM_DRAWITEM:
      OnDrawItem(*user::FromParam<const user::DRAWITEMSTRUCT*>(lParam));
      return false;
    default: return false;
  }
}

void GraphDialogState::HandleCommand(const user::Command& command) {
  // The ids of the frame are answered here, so OnCommand of a derived class does not see them.
  if (command.id == user::IDOK) {
    if (Apply()) user::EndDialog(window(), kDone);
  } else if (command.id == user::IDCANCEL) {
    user::EndDialog(window(), kCancelled);
  } else if (command.id == frame_.helpButton) {
    ShowDialogHelp(params_, frame_.helpTopic);
  } else if (command.id == kReportInvalidEntry) {
    ReportInvalidEntry(command.value);
  } else {
    OnCommand(command);
  }
}

LRESULT GraphDialogState::PreviewProcedure(HWND pane, unsigned message, WPARAM wParam,
                                           LPARAM lParam) {
  // The state is looked up at the parent, so the pane must be a direct child of the dialog.
  const GraphDialogState* dialog = GetDialogState(user::GetParent(pane));
  if (dialog == nullptr || !dialog->preview_) return 0;
  return dialog->preview_->Handle(message, wParam, lParam, [&](HDC dc, gdi::Size size) {
    BGR_SHOWGRAPH(&dialog->edited(), dc, 0, 0, size.width, size.height);
  });
}

GraphDialogParams GraphDialogState::NestedParams() const {
  GraphDialogParams nested = params_;
  nested.graph = &edited();
  // Without a caption of the caller the nested dialog keeps its own title.
  nested.caption = nullptr;
  return nested;
}

bool GraphDialogState::EditText(TextKind kind) const {
  // The nested state keeps a reference to these params; as the call is modal, the local outlives
  // it.
  GraphDialogParams nested = NestedParams();
  nested.textKind = CodeOf(kind);
  return BGR_GRAPHTEXTDLG(window(), &nested) == kDone;
}

void GraphDialogState::RefreshPreview() {
  edited().MarkChanged();
  if (preview_) preview_->Repaint();
}

bool GraphDialogState::LeftModified(const user::Command& command) {
  return command.code == user::EN_KILLFOCUS && user::IsModified(command.source);
}

std::optional<int16_t> GraphDialogState::NumberIn(int control) const {
  const std::optional<int> number = user::GetDlgItemInt(window(), control, user::Sign::Unsigned);
  // The narrowing turns 40000 into -25536, which a range check can then refuse.
  return number ? std::optional(static_cast<int16_t>(*number)) : std::nullopt;
}

bool GraphDialogState::CheckEntry(int control, bool valid) {
  // The flag is set only by a failure, and only the first one posts; posting keeps the message box
  // out of the focus change that led here.
  if (!valid && !std::exchange(reportPending_, true)) {
    user::PostCommand(window(),
                      {.id = kReportInvalidEntry, .value = static_cast<uint16_t>(control)});
  }
  return valid;
}

void GraphDialogState::ReportInvalidEntry(int control) {
  std::string message = kernel::Format("Entry '%s' not valid!", TextOf(control));
  const auto reason = std::ranges::find(frame_.reasons, control, &InvalidEntryReason::control);
  if (reason != frame_.reasons.end()) message += kernel::Format("\n\n%s", LoadText(reason->text));
  user::MessageBox(window(), message, kProductName);
  user::SetFocus(Item(control));
  // Reset last, because the message box and SetFocus move the focus themselves, and a check set
  // off by that must not post a second report.
  reportPending_ = false;
}

}  // namespace kxchart

LRESULT GRAPHWINDOWPROC(HWND pane, unsigned message, WPARAM wParam, LPARAM lParam) {
  return kernel::Guarded(0, [&] {
    return kxchart::GraphDialogState::PreviewProcedure(pane, message, wParam, lParam);
  });
}
