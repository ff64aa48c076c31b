/*
 * Implements static controls in two ways. Labels are Qt widgets that draw their own text, while
 * the white frame is a Canvas whose WM_PAINT is answered in StaticProc. A label keeps the
 * rectangle that it was asked to fill, since its real width depends on the text.
 */
#include <QLabel>
#include <algorithm>

#include "gdi/shapes.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/control_classes.h"
#include "user/controls.h"

namespace user {
namespace {

class LabelPeer : public PeerOf<QLabel> {
 public:
  LabelPeer(HWND window, uint32_t style) : PeerOf(window), kind_(style & kControlKindMask) {
    // Text that looks like markup is shown as it stands.
    native()->setTextFormat(Qt::PlainText);
    // Mouse events pass through to the widget underneath.
    native()->setAttribute(Qt::WA_TransparentForMouseEvents);
    native()->setAlignment(Qt::AlignTop | (kind_ == SS_CENTER  ? Qt::AlignHCenter
                                           : kind_ == SS_RIGHT ? Qt::AlignRight
                                                               : Qt::AlignLeft));
    // Only a label with a buddy underlines its mnemonic.
    if ((style & SS_NOPREFIX) == 0) native()->setBuddy(native());
  }

  void ShowText(std::string_view text) override {
    if (kind_ == SS_ICON) return;
    native()->setText(gdi::qt::ToQString(text).remove('\r'));
    // The width needed depends on the text, so the label is placed again from the rectangle last
    // asked for.
    Place(place_);
  }

  // A label without room for a second line grows to the right sooner than lose its end.
  void Place(const QRect& rect) override {
    place_ = rect;
    // With a font height of 16, a label 32 high wraps and one 31 high stays on one line.
    const bool wraps = rect.height() >= 2 * native()->fontMetrics().height();
    native()->setWordWrap(wraps);
    // Only SS_LEFT grows: at 80 wide with 95 needed, it becomes 95. Centred or right-aligned text
    // would shift if the right edge moved.
    const int needed = wraps || kind_ != SS_LEFT ? 0 : native()->sizeHint().width();
    native()->setGeometry(rect.x(), rect.y(), std::max(rect.width(), needed), rect.height());
  }

 private:
  uint32_t kind_;
  QRect place_;
};

LRESULT StaticProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  const PaintScope paint(window);
  gdi::FrameRect(paint.dc(), GetClientRect(window), gdi::WhiteBrush());
  return 0;
}

std::unique_ptr<Peer> MakeStatic(HWND window, const WindowSpec& spec) {
  if ((spec.style & kControlKindMask) == SS_WHITEFRAME) {
    return std::make_unique<Canvas>(window, spec.style, WindowClass{});
  }
  return std::make_unique<LabelPeer>(window, spec.style);
}

}  // namespace

ClassRecord StaticClass() { return {std::string(kStaticClass), StaticProc, MakeStatic}; }

}  // namespace user
