#pragma once

#include <QScrollBar>

#include "platform/os/user/window_table.h"

namespace user {

/// A scroll bar that only asks: its thumb stays where SetPosition last put it.
class ScrollBarWidget : public QScrollBar {
 public:
  enum class Role : bool {
    PartOfWindow,  ///< Asks the window that it belongs to.
    Control,       ///< Is the window, and asks its parent.
  };

  using QScrollBar::QScrollBar;

  void Connect(Qt::Orientation orientation, HWND window, Role role);
  void Request(ScrollCode code, int position = 0) const;

  void SetLimits(int minimum, int maximum);
  void SetPosition(int position);
  int position() const { return position_; }

 private:
  void OnAction(int action);
  void DropThumb();

  HWND window_ = nullptr;
  Role role_ = Role::Control;
  int position_ = 0;
};

ClassRecord ScrollBarClass();

}  // namespace user
