#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "user/window.h"

namespace user {

/// The Qt side of a window. It outlives its window until no Qt code can still be using the widget.
class Peer {
 public:
  /// Takes the widget over.
  Peer(HWND window, QWidget* widget) : window_(window), widget_(widget) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  virtual ~Peer() { delete widget_.data(); }

  HWND window() const { return window_; }
  QWidget* widget() const { return widget_; }

  /// Where children go.
  virtual QWidget* client() const { return widget_; }

  /// The text, where the user can change it.
  virtual std::optional<std::string> ReadText() const { return std::nullopt; }
  virtual void ShowText(std::string_view text);

  virtual void Place(const QRect& rect) { widget_->setGeometry(rect); }

 private:
  HWND window_;
  QPointer<QWidget> widget_;
};

/// A peer that is written for one type of widget.
template <typename Widget, typename Base = Peer>
class PeerOf : public Base {
 public:
  explicit PeerOf(HWND window) : Base(window, new Widget) {}

 protected:
  Widget* native() const { return static_cast<Widget*>(this->widget()); }
};

}  // namespace user
