/*
 * Lists the built-in window classes, and passes fonts and icons given by handle on to the Qt
 * widgets behind the controls.
 */
#include "platform/os/user/control_classes.h"

#include <QAbstractButton>
#include <QLabel>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/pictures.h"
#include "platform/os/user/qt/widgets.h"
#include "platform/os/user/scroll_bar.h"
#include "user/controls.h"

namespace user {

std::vector<ClassRecord> BuiltInClasses() {
  return {StaticClass(),   ButtonClass(),    EditClass(),     ListBoxClass(),
          ComboBoxClass(), ScrollBarClass(), MdiClientClass()};
}

void SetWindowFont(HWND control, HFONT font) {
  QWidget* widget = qt::WidgetOf(control);
  const auto description = gdi::GetLogFont(font);
  // A control without a widget or a font without a description changes nothing.
  if (widget != nullptr && description) widget->setFont(gdi::qt::ToFont(*description));
}

void SetControlIcon(HWND control, HICON icon) {
  QWidget* widget = qt::WidgetOf(control);
  // For a missing widget both casts below give null, so nothing is set.
  const QPixmap picture = widget != nullptr ? PixmapOf(icon) : QPixmap();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setPixmap(picture);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setIcon(picture);
    // Without this the button would scale the picture to the icon size of the style.
    button->setIconSize(picture.size());
  }
}

}  // namespace user
