/*
 * Runs a drag from a data source to the windows registered as drop targets. DoDragDrop puts a
 * message filter over a modal loop, and the filter feeds mouse and key messages to a Drag. For
 * these the Drag asks the source whether to go on, then tells the target under the mouse that it
 * is entered, crossed or left. The loop stops once the source answers something other than S_OK,
 * and Finish turns that outcome into a drop or a leave. Registrations live in one shared map keyed
 * by window, which the drag consults afresh before it calls a target.
 */
#include "ole/drag_drop.h"

#include <map>

#include "kernel/task.h"
#include "platform/os/ole/task_cleanup.h"
#include "user/icon.h"
#include "user/message_loop.h"
#include "user/unattended.h"
#include "user/window.h"

namespace ole {
namespace {

struct Registration {
  Ref<IDropTarget> target;
  HTASK task;
};

std::map<HWND, Registration>& Targets() {
  // Allocated once and never destroyed, so no static destructor releases the targets at exit.
  static auto& targets = *new std::map<HWND, Registration>;
  return targets;
}

/// The registered window that serves a point of the screen, or null.
HWND TargetWindowAt(gdi::Point point) {
  HWND window = user::WindowFromPoint(point);
  while (window != nullptr && !Targets().contains(window)) window = user::GetParent(window);
  return window;
}

user::StockCursor CursorFor(uint32_t effect) {
  // Move wins over copy, and copy over link: an effect with both the move and copy bits shows
  // DragMove.
  if ((effect & DROPEFFECT_MOVE) != 0) return user::StockCursor::DragMove;
  if ((effect & DROPEFFECT_COPY) != 0) return user::StockCursor::DragCopy;
  return effect != DROPEFFECT_NONE ? user::StockCursor::DragLink : user::StockCursor::Forbidden;
}

class Drag {
 public:
  Drag(IDataObject& data, IDropSource& source, uint32_t allowed)
      : data_(data), source_(source), allowed_(allowed) {}

  /// Takes the messages of the mouse and the keys, until the source has ended the drag.
  bool Follow(const user::MSG& message) {
    if (IsOver() || !TakeInput(message)) return false;
    const bool escaped = message.message == user::WM_KEYDOWN && message.wParam == user::VK_ESCAPE;
    // keys_ is already updated here, so the source sees the release of a button in the same
    // message that reports it.
    outcome_ = source_.QueryContinueDrag(escaped, keys_);
    // A drop is tracked once more, so that the target at the point of release has been entered and
    // effect_ is fresh when Finish reads it. After a cancel the targets hear nothing until Finish.
    if (outcome_ == S_OK || outcome_ == DRAGDROP_S_DROP) Track();
    return true;
  }

  bool IsOver() const { return outcome_ != S_OK; }

  HRESULT Finish(uint32_t& effect) {
    // The local reference keeps the target alive during its own call, even if it is revoked there.
    const Ref<IDropTarget> target = Target();
    effect = DROPEFFECT_NONE;
    // A target that was entered gets either Drop or DragLeave at the end. If it had refused the
    // data, it gets DragLeave, though the returned outcome is still DRAGDROP_S_DROP. effect_ is
    // nonzero only after Track has seen a point, so point_ holds a value here.
    if (target && outcome_ == DRAGDROP_S_DROP && effect_ != DROPEFFECT_NONE) {
      effect = Ask([&](uint32_t& answer) { return target->Drop(data_, keys_, *point_, answer); });
    } else if (target) {
      target->DragLeave();
    }
    // A loop that ended while the outcome was still S_OK counts as cancelled.
    return IsOver() ? outcome_ : DRAGDROP_S_CANCEL;
  }

 private:
  bool TakeInput(const user::MSG& message) {
    switch (message.message) {
      case user::WM_MOUSEMOVE:
      case user::WM_LBUTTONUP:
      case user::WM_RBUTTONDOWN:
      case user::WM_RBUTTONUP:
        // A mouse message carries the whole key state, which replaces what the key messages have
        // built up.
        keys_ = static_cast<uint32_t>(message.wParam);
        point_ = user::ClientToScreen(message.window, user::PointOf(message.lParam));
        return true;
      case user::WM_KEYDOWN:
      case user::WM_KEYUP: {
        // Other keys leave this at 0 and change no bits, but the message is still taken, so that
        // the source hears of Escape.
        uint32_t key = 0;
        if (message.wParam == user::VK_CONTROL) key = user::MK_CONTROL;
        if (message.wParam == user::VK_SHIFT) key = user::MK_SHIFT;
        keys_ = message.message == user::WM_KEYDOWN ? keys_ | key : keys_ & ~key;
        return true;
      }
      default: return message.message == user::WM_CHAR;
    }
  }

  /// Tells the targets where the mouse is, and the source what a drop would do.
  void Track() {
    // Until the first mouse message there is no position, and key messages alone reach no target.
    if (!point_) return;
    const HWND window = TargetWindowAt(*point_);
    const bool entered = window != window_;
    // The old target must be told before window_ changes, because Target() looks up window_.
    if (const Ref<IDropTarget> left = Target(); left && entered) left->DragLeave();
    window_ = window;

    effect_ = DROPEFFECT_NONE;
    if (const Ref<IDropTarget> target = Target()) {
      effect_ = Ask([&](uint32_t& answer) {
        return entered ? target->DragEnter(data_, keys_, *point_, answer)
                       : target->DragOver(keys_, *point_, answer);
      });
    }
    if (source_.GiveFeedback(effect_) == DRAGDROP_S_USEDEFAULTCURSORS) {
      user::SetCursor(user::LoadCursor(CursorFor(effect_)));
    }
  }

  /// The effect that a call of the target chooses, as far as the source allows it.
  template <typename Call>
  uint32_t Ask(Call call) const {
    // The target receives the allowed effects and overwrites them with its choice. If only copy is
    // allowed and it answers move, the mask leaves DROPEFFECT_NONE.
    uint32_t answer = allowed_;
    return Succeeded(call(answer)) ? answer & allowed_ : DROPEFFECT_NONE;
  }

  /// Looked up each time, because a target may be revoked during the drag.
  Ref<IDropTarget> Target() const {
    const auto found = Targets().find(window_);
    return found == Targets().end() ? nullptr : found->second.target;
  }

  IDataObject& data_;
  IDropSource& source_;
  uint32_t allowed_;
  uint32_t keys_ = user::MK_LBUTTON;
  std::optional<gdi::Point> point_;
  HWND window_ = nullptr;
  uint32_t effect_ = DROPEFFECT_NONE;
  HRESULT outcome_ = S_OK;
};

}  // namespace

HRESULT RegisterDragDrop(HWND window, IDropTarget& target) {
  // A window has one target at most; a second registration fails and leaves the first in place.
  if (!user::IsWindow(window) || Targets().contains(window)) return E_INVALIDARG;
  Targets()[window] = {&target, kernel::GetCurrentTask()};
  return S_OK;
}

HRESULT RevokeDragDrop(HWND window) { return Targets().erase(window) > 0 ? S_OK : E_INVALIDARG; }

void RevokeDropTargetsOf(HTASK task) {
  std::erase_if(Targets(), [&](const auto& entry) { return entry.second.task == task; });
}

HRESULT DoDragDrop(IDataObject& data, IDropSource& source, uint32_t allowed, uint32_t& effect) {
  // Only the mouse could end it.
  if (user::CancelUnattended("Drag")) {
    effect = DROPEFFECT_NONE;
    return DRAGDROP_S_CANCEL;
  }
  const HCURSOR cursor = user::GetCursor();
  Drag drag(data, source, allowed);
  {
    // The filter ends with this block, before Finish, so messages handled during a Drop no longer
    // reach the drag.
    const user::MessageFilter filter([&](const user::MSG& input) { return drag.Follow(input); });
    user::RunModalLoop([&] { return drag.IsOver(); });
  }
  user::SetCursor(cursor);
  return drag.Finish(effect);
}

}  // namespace ole
