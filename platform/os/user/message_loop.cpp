/*
 * Runs the message queue on top of Qt's event loop. A posted message or an invalid window is noted
 * in one shared queue, and a zero timer delivers both, messages first, even while one of Qt's own
 * loops is running. The pump and the modal loops deliver the same queue themselves, in rounds that
 * also process Qt's events and delete retired peers. Quitting is a stored exit code that ends
 * these loops, not a message in the queue.
 */
#include "user/message_loop.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "platform/os/user/canvas.h"
#include "platform/os/user/input.h"
#include "platform/os/user/message_queue.h"
#include "platform/os/user/window_table.h"
#include "user/unattended.h"

namespace user {
namespace {

// What one message causes is delivered by the same pump, yet a window that keeps posting to itself
// cannot hold the caller for ever.
constexpr int kMaxPumpRounds = 16;

struct MessageQueue {
  std::deque<MSG> posted;
  // A set, so a window that is invalidated many times is noted once.
  std::set<HWND> unpainted;
  // Not owned: each filter enters itself when constructed and leaves when destroyed.
  std::vector<const MessageFilter*> filters;
  // Stays set until PumpMessages or RunMessageLoop takes it, so that nested modal loops all end.
  std::optional<int> exitCode;
  // True while a timer is pending, which keeps it to one timer at a time.
  bool deliveryScheduled = false;
};

MessageQueue& Queue() { return Lasting<MessageQueue>(); }

void DeliverPosted() {
  auto& posted = Queue().posted;
  // Counts what is there at the start, so messages posted by handlers wait for a later round: with
  // 2 queued and a third posted by the first, the third stays. The empty test is needed because a
  // handler may run a loop that delivers the rest.
  for (size_t left = posted.size(); left > 0 && !posted.empty(); --left) {
    const MSG next = posted.front();
    posted.pop_front();
    // The handler may wait in one of Qt's loops, and the rest must not wait with it.
    if (!posted.empty()) ScheduleDelivery();
    // The window may have been destroyed since the message was posted; the message is then
    // dropped.
    if (IsWindow(next.window) && !IsFilteredOut(next)) {
      SendMessage(next.window, next.message, next.wParam, next.lParam);
    }
  }
}

void DeliverPaints() {
  // Takes the whole set first, because painting may invalidate windows again and insert into it.
  for (HWND window : std::exchange(Queue().unpainted, {})) {
    auto* canvas = FindPeer<Canvas>(window);
    if (canvas == nullptr) continue;
    if (IsWindowVisible(window)) {
      canvas->PaintIfInvalid();
    } else {
      // Kept for when the window is shown, as ShowWindow then schedules a delivery.
      Queue().unpainted.insert(window);
    }
  }
}

void DeliverQueued() {
  const DispatchScope scope;
  DeliverPosted();
  DeliverPaints();
}

bool HasQueuedWork() {
  // Hidden windows do not count, or RunModalLoop would spin on them instead of waiting.
  return !Queue().posted.empty() || std::ranges::any_of(Queue().unpainted, IsWindowVisible);
}

void DeliverRound(QEventLoop::ProcessEventsFlags flags) {
  if (IsToolkitRunning()) {
    const DispatchScope scope;
    QCoreApplication::processEvents(flags);
  }
  DeliverQueued();
  DeleteRetiredPeers();
}

}  // namespace

bool IsToolkitRunning() { return QCoreApplication::instance() != nullptr; }

void ScheduleDelivery() {
  // The flag is set only when the toolkit runs; without a timer nothing would clear it.
  if (!IsToolkitRunning() || std::exchange(Queue().deliveryScheduled, true)) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    // Cleared before delivering, so that handlers can schedule the next delivery.
    Queue().deliveryScheduled = false;
    DeliverQueued();
  });
}

void SchedulePaint(HWND window) {
  Queue().unpainted.insert(window);
  ScheduleDelivery();
}

bool IsFilteredOut(const MSG& message) {
  const DispatchScope scope;
  const auto& filters = Queue().filters;
  // By index: a filter may run a loop that adds and removes newer ones.
  for (size_t index = filters.size(); index-- > 0;) {
    // Newest first. The size is checked again because the filter called before may have let the
    // list shrink.
    if (index < filters.size() && (*filters[index])(message)) return true;
  }
  return false;
}

LRESULT SendMessage(HWND handle, unsigned message, WPARAM wParam, LPARAM lParam) {
  const auto window = FindWindow(handle);
  if (!window) return 0;
  const DispatchScope scope;
  return window->procedure(handle, message, wParam, lParam);
}

bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(window)) return false;
  Queue().posted.push_back({window, message, wParam, lParam, LastScreenPoint()});
  ScheduleDelivery();
  return true;
}

LRESULT NotifyParent(HWND control, uint16_t code) {
  return SendCommand(GetParent(control), {GetDlgCtrlID(control), code, control});
}

void PostQuitMessage(int exitCode) {
  Queue().exitCode = exitCode;
  ScheduleDelivery();
}

bool PumpMessages() {
  int round = 0;
  do {
    DeliverRound(QEventLoop::AllEvents);
  } while (HasQueuedWork() && ++round < kMaxPumpRounds);
  return !std::exchange(Queue().exitCode, std::nullopt).has_value();
}

bool RunModalLoop(const std::function<bool()>& done) {
  while (!done()) {
    const bool waits = !HasQueuedWork();
    // Without a toolkit an empty queue can never fill again, so waiting would not end. The exit
    // code is left for the outer loop.
    if (Queue().exitCode || (waits && !IsToolkitRunning())) return false;
    DeliverRound(waits ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  }
  return true;
}

int RunMessageLoop() {
  // Only a person could end the loop, by closing a window that nobody can see.
  if (IsToolkitRunning() && CannotShowWindows()) return EXIT_FAILURE;
  RunModalLoop([] { return false; });
  return std::exchange(Queue().exitCode, std::nullopt).value_or(0);
}

MessageFilter::MessageFilter(std::function<bool(const MSG&)> filter) : filter_(std::move(filter)) {
  Queue().filters.push_back(this);
}

MessageFilter::~MessageFilter() { std::erase(Queue().filters, this); }

}  // namespace user
