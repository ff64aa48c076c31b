/*
 * Stands in for a window manager on an X display that has none, by activating, outlining and
 * enlarging windows and dialogs. An application-wide event filter does the work and lets every
 * event pass on. Once an activated window turns out to have a frame, bare_ becomes false and the
 * filter stays idle from then on.
 */
#include "platform/os/user/bare_display.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QWidget>

namespace user {
namespace {

bool IsManagedKind(const QWidget& widget) {
  return widget.isWindow() &&
         (widget.windowType() == Qt::Window || widget.windowType() == Qt::Dialog);
}

void Outline(QWidget& dialog) {
  const QString name = "outline";
  auto* outline = dialog.findChild<QFrame*>(name, Qt::FindDirectChildrenOnly);
  // The frame is found again by its name, so later activations and resizes adjust one outline
  // instead of adding more.
  if (outline == nullptr) outline = new QFrame(&dialog);
  outline->setObjectName(name);
  outline->setAttribute(Qt::WA_TransparentForMouseEvents);
  outline->setFrameShape(QFrame::Box);
  outline->setGeometry(dialog.rect());
  outline->show();
}

}  // namespace

BareDisplayHelper::BareDisplayHelper() {
  if (QGuiApplication::platformName() == "xcb") qApp->installEventFilter(this);
}

bool BareDisplayHelper::eventFilter(QObject* receiver, QEvent* event) {
  if (!bare_ || !receiver->isWidgetType()) return false;
  auto& window = static_cast<QWidget&>(*receiver);
  if (!IsManagedKind(window)) return false;

  // Spontaneous events come from the window system; only the program's own showing and hiding
  // moves the activation.
  if (event->type() == QEvent::Show && !event->spontaneous()) window.activateWindow();
  if (event->type() == QEvent::Hide && !event->spontaneous() && window.parentWidget() != nullptr) {
    window.parentWidget()->activateWindow();
  }
  if (event->type() == QEvent::WindowActivate) {
    // A frame drawn by a window manager makes frameGeometry larger than geometry.
    bare_ = window.frameGeometry() == window.geometry();
    // A maximised window that still has its normal geometry was enlarged by nobody.
    if (bare_ && window.isMaximized() && window.geometry() == window.normalGeometry()) {
      window.setGeometry(window.screen()->availableGeometry());
    }
  }
  const bool needsOutline = bare_ && window.windowType() == Qt::Dialog && window.isActiveWindow();
  if (needsOutline &&
      (event->type() == QEvent::WindowActivate || event->type() == QEvent::Resize)) {
    Outline(window);
  }
  return false;
}

}  // namespace user
