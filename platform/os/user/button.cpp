/*
 * Implements the button window class with Qt widgets. MakeButton picks the widget by the kind bits
 * of the style and, except for a group box, wraps it in a ButtonPeer, which turns Qt signals into
 * notifications to the parent window. A click on a radio button settles the checks of its group
 * before the parent hears of it. The public functions at the end reach the widget through its
 * window handle and have no effect, or answer false, if that widget is not a button.
 */
#include <qdrawutil.h>
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/control_classes.h"
#include "platform/os/user/qt/widgets.h"
#include "user/controls.h"
#include "user/message_loop.h"

namespace user {
namespace {

QAbstractButton* FindButton(HWND window) {
  return qobject_cast<QAbstractButton*>(qt::WidgetOf(window));
}

/// The radio buttons from the nearest WS_GROUP sibling before `button` up to the next one.
std::vector<HWND> RadioGroupOf(HWND button) {
  std::vector<HWND> group;
  bool found = false;
  for (HWND sibling : GetChildWindows(GetParent(button))) {
    // This test comes before `found` is updated, so a button that has WS_GROUP itself starts its
    // group instead of ending it. With WS_GROUP on siblings 1, 3 and 5 and a search for 4, the
    // list is cleared at 3 and the loop stops at 5, which leaves 3 and 4.
    if (FindWindow(sibling)->Has(WS_GROUP)) {
      if (found) break;
      group.clear();
    }
    found = found || sibling == button;
    if (qobject_cast<QRadioButton*>(qt::WidgetOf(sibling)) != nullptr) group.push_back(sibling);
  }
  return group;
}

/// An etched frame with its title in the top edge. It lies among the controls that it surrounds.
class GroupFrame : public QWidget {
 public:
  // Without this the frame could catch clicks meant for the controls that it overlaps.
  GroupFrame() { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    constexpr int kTitleIndent = 7;
    constexpr int kTitleGap = 2;
    const QRect title(QPoint(kTitleIndent, 0),
                      fontMetrics().size(Qt::TextShowMnemonic, windowTitle()));
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(title, Qt::TextShowMnemonic, windowTitle());
    if (!windowTitle().isEmpty()) {
      // Cuts the title and a small gap on both sides out of the clip, so that the frame line does
      // not cross the text. The text has to be drawn before this, or it would be clipped away too.
      painter.setClipRegion(QRegion(rect()) - title.adjusted(-kTitleGap, 0, kTitleGap, 0));
    }
    // The top line runs through the middle of the title: a title 16 pixels high puts it at 8.
    qDrawShadeRect(&painter, rect().adjusted(0, title.height() / 2, 0, 0), palette(), true);
  }
};

class ButtonPeer : public Peer {
 public:
  ButtonPeer(HWND window, uint32_t style, QAbstractButton* button)
      : Peer(window, button), button_(button), style_(style) {
    button->setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::NoFocus);
    if ((style & BS_LEFTTEXT) != 0) button->setLayoutDirection(Qt::RightToLeft);
    QObject::connect(button, &QAbstractButton::clicked, [this] { OnClicked(); });
    // Only tool buttons report being pressed and released; the other kinds report just the click.
    if (kind() != BS_TOOLBUTTON) return;
    QObject::connect(button, &QAbstractButton::pressed,
                     [window] { NotifyParent(window, BN_PUSHED); });
    QObject::connect(button, &QAbstractButton::released,
                     [window] { NotifyParent(window, BN_UNPUSHED); });
  }

  void ShowText(std::string_view text) override {
    QString shown = gdi::qt::ToQString(text);
    if (kind() == BS_TOOLBUTTON) {
      button_->setToolTip(shown);
    } else {
      // Qt takes a single ampersand as the mark of a shortcut key, so it is doubled where the
      // style wants it shown, as in "R&D".
      button_->setText((style_ & BS_NOPREFIX) != 0 ? shown.replace("&", "&&") : shown);
    }
  }

  // A labelled check box or radio button grows to the right sooner than lose the end of its text.
  void Place(const QRect& rect) override {
    const bool grows = button_->isCheckable() && !button_->text().isEmpty();
    const int needed = grows ? button_->sizeHint().width() : 0;
    button_->setGeometry(rect.x(), rect.y(), std::max(rect.width(), needed), rect.height());
  }

 private:
  uint32_t kind() const { return style_ & kControlKindMask; }

  void OnClicked() const {
    if (kind() == BS_AUTORADIOBUTTON) {
      // The clicked button is set as well, because a click on a checked radio button has just
      // unchecked it. setChecked emits no clicked signal, so this does not come back here.
      for (HWND member : RadioGroupOf(window())) SetChecked(member, member == window());
    }
    NotifyParent(window(), BN_CLICKED);
  }

  QAbstractButton* button_;
  uint32_t style_;
};

QAbstractButton* MakeButtonWidget(uint32_t kind) {
  if (kind == BS_AUTOCHECKBOX) return new QCheckBox;
  if (kind == BS_AUTORADIOBUTTON) {
    auto* radio = new QRadioButton;
    // Qt would make one group of all siblings, and never let it be empty.
    radio->setAutoExclusive(false);
    return radio;
  }
  if (kind == BS_TOOLBUTTON) {
    auto* tool = new QToolButton;
    tool->setAutoRaise(true);
    return tool;
  }
  auto* push = new QPushButton;
  push->setDefault(kind == BS_DEFPUSHBUTTON);
  return push;
}

std::unique_ptr<Peer> MakeButton(HWND window, const WindowSpec& spec) {
  const uint32_t kind = spec.style & kControlKindMask;
  if (kind == BS_GROUPBOX) return std::make_unique<Peer>(window, new GroupFrame);
  return std::make_unique<ButtonPeer>(window, spec.style, MakeButtonWidget(kind));
}

}  // namespace

ClassRecord ButtonClass() { return {std::string(kButtonClass), DefWindowProc, MakeButton}; }

void PressButton(HWND button) {
  // Takes the same path as a click of the user: the parent is notified, and a disabled button
  // ignores it.
  if (QAbstractButton* widget = FindButton(button)) widget->click();
}

bool IsChecked(HWND button) {
  const QAbstractButton* widget = FindButton(button);
  return widget != nullptr && widget->isChecked();
}

void SetChecked(HWND button, bool checked) {
  // Sends no BN_CLICKED, and does not uncheck the other radio buttons of a group.
  if (QAbstractButton* widget = FindButton(button)) widget->setChecked(checked);
}

}  // namespace user
