// The toolbar and the status bar of the main window.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window.h"

namespace framework {

class MdiFrame;

/// A button, or with command 0 a gap.
struct ToolSlot {
  static constexpr int kDefaultGap = 6;

  int command = 0;
  HICON icon = nullptr;
  int gap = kDefaultGap;

  friend bool operator==(const ToolSlot&, const ToolSlot&) = default;
};

/// A row of picture buttons. Other controls may be made its children, in its gaps; the frame hears
/// their commands too.
class ToolBar : public Window {
 public:
  bool Create(MdiFrame& frame, gdi::Size buttonSize);

  void SetSlots(std::span<const ToolSlot> slots);
  gdi::Rect SlotRect(size_t slot) const;
  int Height() const;

  /// Enables each button as its command's rule says.
  void UpdateButtons();

 protected:
  bool OnCommand(const user::Command& command) override;
  void OnPaint() override;

 private:
  int WidthOf(const ToolSlot& slot) const;

  MdiFrame* frame_ = nullptr;
  gdi::Size buttonSize_;
  std::vector<ToolSlot> slots_;
  std::vector<HWND> buttons_;
};

/// A message pane, then the caps-lock, num-lock and scroll-lock indicators.
class StatusBar : public Window {
 public:
  static constexpr int kHeight = 22;

  bool Create(const MdiFrame& frame);

  /// Shows the text at once, without waiting for the message loop.
  void SetText(std::string_view text);
  const std::string& text() const { return text_; }

  void UpdateIndicators();

 protected:
  void OnPaint() override;

 private:
  std::string text_;
  std::vector<bool> lit_;
};

}  // namespace framework
