#pragma once

#include <QObject>

namespace user {

/// On an X display without a window manager nobody activates, maximises or frames a window, and an
/// inactive window has no caret and no menu keys. While this object exists, the program does all
/// that itself.
class BareDisplayHelper : public QObject {
 public:
  BareDisplayHelper();

  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool bare_ = true;  ///< Until a window is seen with a frame around it.
};

}  // namespace user
