/*
 * Makes Qt scroll bars behave as requesters: a user's action is sent as a scroll message, and the
 * thumb then returns to the position that the program last set. That position is kept apart from
 * Qt's own value, which moves by itself during a drag. The same widget serves as a control, which
 * asks its parent, and as part of a Canvas, which asks that window.
 */
#include "platform/os/user/scroll_bar.h"

#include <algorithm>
#include <utility>

#include "platform/os/user/canvas.h"
#include "user/controls.h"
#include "user/message_loop.h"

namespace user {
namespace {

constexpr int kDefaultMaximum = 100;
// The default range from 0 to 100 thus gets a page step of 10.
constexpr int kThumbsInRange = 10;

// The codes serve both directions: in a horizontal bar, up means left and down means right.
constexpr std::pair<int, ScrollCode> kStepRequests[] = {
    {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
    {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
    {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
    {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
    {QAbstractSlider::SliderToMinimum, SB_TOP},
    {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
};

class ScrollBarPeer : public PeerOf<ScrollBarWidget> {
 public:
  ScrollBarPeer(HWND window, uint32_t style) : PeerOf(window) {
    native()->Connect((style & SBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal, window,
                      ScrollBarWidget::Role::Control);
    // Without WS_TABSTOP the focus policy is left as Qt set it.
    if ((style & WS_TABSTOP) != 0) native()->setFocusPolicy(Qt::StrongFocus);
  }

  using PeerOf::native;
};

ScrollBarWidget* FindBar(HWND window, Bar bar) {
  if (bar == Bar::Control) {
    const auto* control = FindPeer<ScrollBarPeer>(window);
    return control != nullptr ? control->native() : nullptr;
  }
  const auto* canvas = FindPeer<Canvas>(window);
  if (canvas == nullptr) return nullptr;
  return canvas->scrollBar(bar == Bar::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

}  // namespace

void ScrollBarWidget::Connect(Qt::Orientation orientation, HWND window, Role role) {
  window_ = window;
  role_ = role;
  setOrientation(orientation);
  // Qt's value then stays put during a drag, while sliderMoved still reports each move for
  // SB_THUMBTRACK.
  setTracking(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  SetLimits(0, kDefaultMaximum);
  connect(this, &QScrollBar::actionTriggered, [this](int action) { OnAction(action); });
  connect(this, &QScrollBar::sliderMoved, [this](int thumb) { Request(SB_THUMBTRACK, thumb); });
  connect(this, &QScrollBar::sliderReleased, [this] { DropThumb(); });
}

void ScrollBarWidget::Request(ScrollCode code, int position) const {
  const bool isControl = role_ == Role::Control;
  // The control's handle tells a parent which bar is asking; null stands for the window's own bar.
  const Scroll request{code, static_cast<int16_t>(position), isControl ? window_ : nullptr};
  SendMessage(isControl ? GetParent(window_) : window_,
              orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL, request.wParam(),
              request.lParam());
}

void ScrollBarWidget::SetLimits(int minimum, int maximum) {
  setRange(minimum, maximum);
  // A range from 0 to 5 would give a step of 5 / 10 = 0, hence the minimum of 1.
  setPageStep(std::max(1, (maximum - minimum) / kThumbsInRange));
  // Clamps the position to the new range: 80 becomes 50 when the maximum drops to 50.
  SetPosition(position_);
}

void ScrollBarWidget::SetPosition(int position) {
  position_ = std::clamp(position, minimum(), maximum());
  // A thumb that the user is holding is not pulled away. The new position is kept, and DropThumb
  // shows it on release.
  if (!isSliderDown()) setValue(position_);
}

void ScrollBarWidget::OnAction(int action) {
  // During a drag, sliderMoved and sliderReleased do the asking.
  if (isSliderDown()) return;
  const DispatchScope scope;
  const auto* step = std::ranges::find(kStepRequests, action, &std::pair<int, ScrollCode>::first);
  // Actions without an entry, such as a move by the mouse wheel, count as a thumb dropped where Qt
  // has put it.
  if (step == std::end(kStepRequests)) {
    DropThumb();
    return;
  }
  Request(step->second);
  Request(SB_ENDSCROLL);
  // Qt has already moved the slider position by its own step. This replaces it with what the
  // handler set, or with the old position if it set none.
  setValue(position_);
}

void ScrollBarWidget::DropThumb() {
  const DispatchScope scope;
  // Must be read before setValue below, which overwrites where the user left the thumb.
  Request(SB_THUMBPOSITION, sliderPosition());
  Request(SB_ENDSCROLL);
  setValue(position_);
}

ClassRecord ScrollBarClass() {
  return {std::string(kScrollBarClass), DefWindowProc, [](HWND window, const WindowSpec& spec) {
            return std::make_unique<ScrollBarPeer>(window, spec.style);
          }};
}

void SetScrollRange(HWND window, Bar bar, int minimum, int maximum) {
  if (auto* widget = FindBar(window, bar)) widget->SetLimits(minimum, maximum);
}

void SetScrollPos(HWND window, Bar bar, int position) {
  if (auto* widget = FindBar(window, bar)) widget->SetPosition(position);
}

int GetScrollPos(HWND window, Bar bar) {
  const auto* widget = FindBar(window, bar);
  // Reports the position last set, not where a dragged thumb is at the moment. Without such a bar
  // the answer is 0.
  return widget != nullptr ? widget->position() : 0;
}

}  // namespace user
