/*
 * Turns calls such as Click or TypeText into Qt events on the widgets behind window handles, and
 * answers modal dialogs and message boxes through the seams that open them. An action typically
 * starts with Reach, which settles waiting messages and brings the window forward, then sends its
 * events and settles again, so that the test sees their effects on return. Mouse actions share the
 * state of the held buttons, so a drag needs its press, moves and release in that order.
 * DialogScript, MessageBoxLog and ItemModelWatch take effect for as long as they live.
 */
#include "tests/support/window_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "platform/os/user/qt/keys.h"
#include "platform/os/user/qt/widgets.h"

namespace support {
namespace {

using user::qt::ClientWidgetOf;
using user::qt::WidgetOf;

// Shared by the mouse events, so that a move after PressMouse still reports the left button as
// down.
Qt::MouseButtons heldButtons;

Qt::KeyboardModifiers ToQt(uint8_t modifiers) {
  Qt::KeyboardModifiers result;
  result.setFlag(Qt::ShiftModifier, (modifiers & user::kShiftKey) != 0);
  result.setFlag(Qt::ControlModifier, (modifiers & user::kControlKey) != 0);
  result.setFlag(Qt::AltModifier, (modifiers & user::kAltKey) != 0);
  return result;
}

/// Brings the window's top-level window forward. False, failing the test, if no user could reach
/// it.
bool Reach(HWND window) {
  // A show, hide or close that is still waiting must take effect before the window is judged.
  Settle();
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr || !widget->isVisible()) {
    ADD_FAILURE() << "the window is missing or hidden";
    return false;
  }
  if (QApplication::activeWindow() != widget->window()) {
    QApplication::setActiveWindow(widget->window());
  }
  return true;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint point,
               uint8_t modifiers = 0) {
  // The widget may have been destroyed by an earlier event of the same click.
  if (widget == nullptr) return;
  // Updated before the event is built, since Qt's buttons() includes the button on its press and
  // leaves it out on its release. A double click counts as a press.
  if (button != Qt::NoButton) heldButtons.setFlag(button, type != QEvent::MouseButtonRelease);
  QMouseEvent event(type, point, widget->mapToGlobal(point), button, heldButtons, ToQt(modifiers));
  // Only an event from the window system moves the focus.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(widget, &event);
}

/// The innermost widget at a point of the window's client area, which the window system would
/// hand the mouse to: the cells of a grid, say, lie in a child of the grid's widget.
QWidget* WidgetAt(HWND window, gdi::Point point) {
  QWidget* client = ClientWidgetOf(window);
  QWidget* child = client != nullptr ? client->childAt(point.x, point.y) : nullptr;
  return child != nullptr ? child : client;
}

/// The point in the widget that WidgetAt gives.
QPoint PointIn(HWND window, gdi::Point point) {
  QWidget* client = ClientWidgetOf(window);
  QWidget* widget = WidgetAt(window, point);
  return widget != nullptr ? widget->mapFrom(client, QPoint(point.x, point.y)) : QPoint();
}

// The QPointer turns null if the press destroys the widget, and SendMouse then skips the release.
// It also leaves the held buttons as they were, which is why they are cleared here afterwards.
void ClickWidget(QPointer<QWidget> widget, QPoint point, Qt::MouseButton button = Qt::LeftButton,
                 QEvent::Type press = QEvent::MouseButtonPress) {
  SendMouse(widget, press, button, point);
  SendMouse(widget, QEvent::MouseButtonRelease, button, point);
  heldButtons = Qt::NoButton;
  Settle();
}

// Gives Qt's usual order of press, release, double click, release. The reference sees the widget
// go if the first click destroys it, and the second then sends nothing.
void DoubleClickWidget(const QPointer<QWidget>& widget, QPoint point) {
  ClickWidget(widget, point);
  ClickWidget(widget, point, Qt::LeftButton, QEvent::MouseButtonDblClick);
}

void SendKey(HWND window, int key, const QString& text, uint8_t modifiers) {
  if (!Reach(window)) return;
  QWidget* widget = WidgetOf(window);
  // A top-level window keeps the focus where it is, so keys reach whichever of its controls has
  // it.
  if (!widget->isWindow()) user::SetFocus(window);
  const QPointer<QWidget> top = widget->window();
  // The press may close or destroy the window, or move the focus as Tab does. Both the window and
  // the target are therefore looked at again before the release.
  for (const auto action : {QTest::Press, QTest::Release}) {
    if (!top || !top->isVisible()) break;
    QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top.data();
    QTest::simulateEvent(target, action == QTest::Press, key, ToQt(modifiers), text, false);
  }
  Settle();
}

/// The view of a list box or a simple combo box, scrolled to an item, and that item's middle.
std::pair<QWidget*, QPoint> LocateItem(HWND list, int index) {
  auto* view = qobject_cast<QListView*>(WidgetOf(list));
  // A list box is a list view itself, while a simple combo box holds one as a descendant.
  if (view == nullptr) view = WidgetOf(list)->findChild<QListView*>();
  const QModelIndex item = view->model()->index(index, 0);
  view->scrollTo(item);
  // Cutting the item to the viewport keeps the point on its visible part. An item 300 wide in a
  // viewport 100 wide, both from x = 0, is clicked at x = 49 instead of 149, which lies outside.
  return {view->viewport(), (view->visualRect(item) & view->viewport()->rect()).center()};
}

// For Bar::Control the window is the scroll bar itself. Otherwise only direct children count, so
// that a scroll bar deeper inside, in a nested control, is not taken for the window's own. Null
// when there is none.
QScrollBar* FindScrollBar(HWND window, user::Bar bar) {
  if (bar == user::Bar::Control) return qobject_cast<QScrollBar*>(WidgetOf(window));
  for (auto* child : WidgetOf(window)->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if ((child->orientation() == Qt::Vertical) == (bar == user::Bar::Vertical)) return child;
  }
  return nullptr;
}

QAction* FindAction(const QWidget& menu, const std::string& text) {
  for (QAction* action : menu.actions()) {
    // "&Save\tCtrl+S" is compared as "Save": the part before the tab, without '&'.
    if (action->text().section('\t', 0, 0).remove('&').toStdString() == text) return action;
  }
  return nullptr;
}

}  // namespace

void Settle() {
  // A false result means that a quit message was taken, so one is posted again for the loop that
  // is meant to end on it.
  if (!user::PumpMessages()) user::PostQuitMessage(0);
}

void Click(HWND control) {
  if (!Reach(control)) return;
  QWidget* widget = ClientWidgetOf(control);
  QPoint point = widget->rect().center();
  // A check box or radio button may respond only on its indicator and label, so the middle of a
  // wide one could miss. The point lies 6 pixels in from the leading edge: in a widget 100 wide, x
  // is 6 from left to right and 93 from right to left.
  if (const auto* button = qobject_cast<QAbstractButton*>(widget);
      button && button->isCheckable()) {
    constexpr int kIntoIndicator = 6;
    point =
        QStyle::visualPos(widget->layoutDirection(), widget->rect(), {kIntoIndicator, point.y()});
  }
  ClickWidget(widget, point);
}

void Click(HWND dialog, int id) { Click(user::GetDlgItem(dialog, id)); }

void ClickAt(HWND window, gdi::Point point) {
  if (Reach(window)) ClickWidget(WidgetAt(window, point), PointIn(window, point));
}

void DoubleClickAt(HWND window, gdi::Point point) {
  if (Reach(window)) DoubleClickWidget(WidgetAt(window, point), PointIn(window, point));
}

void RightClickAt(HWND window, gdi::Point point) {
  if (Reach(window)) {
    ClickWidget(WidgetAt(window, point), PointIn(window, point), Qt::RightButton);
  }
}

void PressMouse(HWND window, gdi::Point point, uint8_t modifiers) {
  if (!Reach(window)) return;
  SendMouse(WidgetAt(window, point), QEvent::MouseButtonPress, Qt::LeftButton,
            PointIn(window, point), modifiers);
  Settle();
}

// Does without Reach, since a drag may go on after its window is hidden or loses activation, and
// that must not fail the test.
void ReleaseMouse(HWND window, gdi::Point point, uint8_t modifiers) {
  SendMouse(WidgetAt(window, point), QEvent::MouseButtonRelease, Qt::LeftButton,
            PointIn(window, point), modifiers);
  Settle();
}

void MoveMouse(HWND window, gdi::Point point, uint8_t modifiers) {
  SendMouse(WidgetAt(window, point), QEvent::MouseMove, Qt::NoButton, PointIn(window, point),
            modifiers);
  Settle();
}

void TurnWheel(HWND window, int notches) {
  if (!Reach(window)) return;
  // Qt counts turns towards the user, which scroll down, as negative: 2 notches give an angle
  // delta of -240.
  QWheelEvent event({}, {}, {}, {0, -notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(ClientWidgetOf(window), &event);
  Settle();
}

void PressKey(HWND window, uint16_t key, uint8_t modifiers) {
  // 'A' alone carries the text "a", as an unshifted key does. With a modifier the text is empty,
  // so Ctrl+A arrives as a shortcut and not as a letter to insert.
  const bool printable = key == ' ' || (key >= '0' && key <= 'Z');
  const QString text = printable && modifiers == 0 ? QString(QChar(key).toLower()) : QString();
  SendKey(window, user::qt::QtKeyOf(key), text, modifiers);
}

void TypeText(HWND window, std::string_view text) {
  for (const char character : text) {
    // Qt's Enter key carries "\r" as its text.
    const char typed = character == '\n' ? '\r' : character;
    SendKey(window, QTest::asciiToKey(typed), QString(QLatin1Char(typed)), 0);
  }
}

void ReplaceText(HWND control, std::string_view text) {
  PressKey(control, 'A', user::kControlKey);
  // With nothing to type over the selection, it has to be deleted by a key of its own.
  if (text.empty()) PressKey(control, user::VK_DELETE);
  TypeText(control, text);
}

void ReplaceText(HWND dialog, int id, std::string_view text) {
  ReplaceText(user::GetDlgItem(dialog, id), text);
}

void ChooseItem(HWND list, int index) {
  // A failed assertion returns from this function only, so the caller goes on.
  ASSERT_TRUE(index >= 0 && index < user::GetItemCount(list)) << "no item " << index;
  // A disabled list ignores the choice without failing the test, as it would ignore a user.
  if (!Reach(list) || !user::IsWindowEnabled(list)) return;
  // The choice is made in the popup and confirmed with Return, because setting the index on the
  // combo box itself would not emit the activation signals that a user's choice does.
  if (auto* combo = qobject_cast<QComboBox*>(WidgetOf(list))) {
    user::SetFocus(list);
    combo->showPopup();
    combo->view()->setCurrentIndex(combo->model()->index(index, 0));
    QTest::simulateEvent(combo->view(), true, Qt::Key_Return, Qt::NoModifier, "\r", false);
    Settle();
  } else {
    const auto [viewport, point] = LocateItem(list, index);
    ClickWidget(viewport, point);
  }
}

void ChooseItem(HWND dialog, int id, std::string_view text) {
  HWND list = user::GetDlgItem(dialog, id);
  // Names the wanted text if the index check in the other overload fails.
  SCOPED_TRACE(std::string(text));
  ChooseItem(list, user::FindItem(list, text));
}

void DoubleClickItem(HWND listBox, int index) {
  if (!Reach(listBox)) return;
  const auto [viewport, point] = LocateItem(listBox, index);
  DoubleClickWidget(viewport, point);
}

void DragThumb(HWND window, user::Bar bar, int position) {
  if (!Reach(window)) return;
  QScrollBar* scrollBar = FindScrollBar(window, bar);
  ASSERT_NE(scrollBar, nullptr);
  // The slider has to be down while it moves for Qt to report a drag, and letting it up then
  // reports the release.
  scrollBar->setSliderDown(true);
  scrollBar->setSliderPosition(position);
  scrollBar->setSliderDown(false);
  Settle();
}

// Each text is looked up in the menu that the one before it opens, starting at the menu bar. For
// {"File", "Save"}, File is found in the bar and Save in File's popup, and only Save is triggered.
// An empty path gives false.
bool ChooseMenuItem(HWND window, const std::vector<std::string>& path) {
  if (!Reach(window)) return false;
  const QWidget* menu = WidgetOf(window)->findChild<QMenuBar*>({}, Qt::FindDirectChildrenOnly);
  QAction* action = nullptr;
  for (const std::string& text : path) {
    action = menu != nullptr ? FindAction(*menu, text) : nullptr;
    if (action == nullptr || !action->isEnabled()) return false;
    QMenu* popup = action->menu();
    // The popup is not really shown, so the signal is sent by hand. Handlers that fill the menu or
    // enable its items must run before the next text is looked up.
    if (popup != nullptr) Q_EMIT popup->aboutToShow();
    menu = popup;
  }
  if (action != nullptr) action->trigger();
  Settle();
  return action != nullptr;
}

void CloseWindow(HWND window) {
  if (!Reach(window)) return;
  WidgetOf(window)->close();
  Settle();
}

// The override leads each modal dialog into Run for as long as seam_ lives. seam_ is declared
// after steps_ and so goes first, which means no dialog can reach a destroyed queue.
DialogScript::DialogScript()
    : seam_(user::modalDialogSeam.Override([this](HWND dialog) { Run(dialog); })) {}

DialogScript::~DialogScript() { EXPECT_TRUE(steps_.empty()) << "an expected dialog never opened"; }

void DialogScript::Run(HWND dialog) {
  const std::string caption = user::GetWindowText(dialog);
  if (steps_.empty()) {
    ADD_FAILURE() << "unexpected dialog " << caption;
  } else {
    // Taken off the queue before it runs, because the step may open another dialog. That one
    // enters Run again, inside this call, and must find its own step at the front.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    Settle();
    // Settling may already have closed the dialog.
    if (user::IsWindowVisible(dialog)) step(dialog);
    Settle();
    EXPECT_FALSE(user::IsWindowVisible(dialog)) << "the step left open the dialog " << caption;
  }
  // A dialog that is still open after a failure is closed, so that the modal call can return. One
  // that refuses WM_CLOSE is ended outright.
  if (user::IsWindowVisible(dialog)) user::SendMessage(dialog, user::WM_CLOSE);
  if (user::IsWindowVisible(dialog)) user::EndDialog(dialog, user::IDCANCEL);
}

MessageBoxLog::MessageBoxLog()
    : seam_(user::messageBoxSeam.Override([this](const user::MessageBoxRequest& request) {
        // The answer is read at each request, so a test can change it between two boxes.
        requests.push_back(request);
        return answer;
      })) {}

// Qt's own checker reports each breach as a warning of its category.
struct ItemModelWatch::Checker {
  // Static because Qt takes a plain function as its message handler. Messages of other categories
  // go on to the handler that was there before.
  static void Report(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && std::string_view(context.category) == "qt.modeltest") {
      ADD_FAILURE() << text.toStdString();
    } else if (previous != nullptr) {
      previous(type, context, text);
    }
  }

  explicit Checker(QAbstractItemModel* model)
      : tester(model, QAbstractItemModelTester::FailureReportingMode::Warning) {}

  // Shared by all watches, so only one may live at a time: a second would store Report here as its
  // own predecessor.
  static inline QtMessageHandler previous = nullptr;
  QAbstractItemModelTester tester;
};

ItemModelWatch::ItemModelWatch(HWND window) {
  QWidget* widget = WidgetOf(window);
  const auto* view = qobject_cast<QAbstractItemView*>(widget);
  if (view == nullptr && widget != nullptr) view = widget->findChild<QAbstractItemView*>();
  if (view == nullptr || view->model() == nullptr) {
    ADD_FAILURE() << "the window shows no item model";
    return;
  }
  // Installed before the tester is made, since that already checks the model in its constructor.
  Checker::previous = qInstallMessageHandler(Checker::Report);
  checker_ = std::make_unique<Checker>(view->model());
}

ItemModelWatch::~ItemModelWatch() {
  // Without a checker no handler was installed, so there is none to put back.
  if (checker_) qInstallMessageHandler(std::exchange(Checker::previous, nullptr));
}

std::vector<std::string> MessageBoxLog::Take() {
  std::vector<std::string> texts;
  // The exchange empties the record while the loop runs over the old requests.
  for (const auto& request : std::exchange(requests, {})) texts.push_back(request.text);
  return texts;
}

}  // namespace support
