// The view's window: layout, painting, scrolling and printing.
#include "zorvan/app/view.h"

#include <algorithm>
#include <utility>

#include "kernel/saturate.h"
#include "user/controls.h"
#include "user/paint.h"
#include "zorvan/app/application.h"
#include "zorvan/app/document.h"
#include "zorvan/app/main_frame.h"
#include "zorvan/html/layout.h"

namespace zorvan {
namespace {

// The room below and beside a page, and what two screenfuls share, in heights of normal text.
constexpr int kRoomBelow = 6;
// Added even when the page fits, so a narrow page can still scroll sideways by three text heights.
constexpr int kRoomBeside = 3;
constexpr int kPageOverlap = 2;

constexpr int kMaxKeyRepeats = 5;

struct ScrollKey {
  user::VirtualKey key;
  user::MessageCode message;
  user::ScrollCode request;
};

constexpr ScrollKey kScrollKeys[] = {
    {user::VK_PRIOR, user::WM_VSCROLL, user::SB_PAGEUP},
    {user::VK_NEXT, user::WM_VSCROLL, user::SB_PAGEDOWN},
    {user::VK_UP, user::WM_VSCROLL, user::SB_LINEUP},
    {user::VK_DOWN, user::WM_VSCROLL, user::SB_LINEDOWN},
    {user::VK_HOME, user::WM_VSCROLL, user::SB_TOP},
    {user::VK_END, user::WM_VSCROLL, user::SB_BOTTOM},
    {user::VK_LEFT, user::WM_HSCROLL, user::SB_LINEUP},
    {user::VK_RIGHT, user::WM_HSCROLL, user::SB_LINEDOWN},
};

/// Five quarters of the font's height.
int LineStep(const FontSetting& font) {
  // 72 points to the inch times four quarters. At 96 dots per inch, 12 points give 12 * 96 * 5 /
  // 288 = 20 pixels.
  constexpr int kQuarterPointsPerInch = 288;
  return std::max(1, font.points * gdi::kScreenDpi * 5 / kQuarterPointsPerInch);
}

/// Seven inches by nine and a half, a third of an inch from the left and half an inch from the top;
/// less where the paper ends sooner.
gdi::Rect PrintedArea(const gdi::DeviceCaps& printer) {
  return gdi::Rect::At({printer.dpiX / 3, printer.dpiY / 2},
                       {7 * printer.dpiX, 19 * printer.dpiY / 2})
      .Intersected(gdi::Rect::At({}, printer.size));
}

}  // namespace

CDorvelView::CDorvelView(CDorvelApp& app, CDorvelDoc& document)
    : View(document), app_(app), state_(app.state), document_(document) {
  AddViewCommands();
}

void CDorvelView::PreCreateWindow(user::WindowSpec& spec) {
  spec.className = CHtmlChildWnd::RegisteredClass();
  spec.style |= user::WS_HSCROLL | user::WS_VSCROLL;
}

// The fragment is copied because FollowLink sets the program's one only around OpenUrl, while this
// view needs it at its first paint.
bool CDorvelView::OnCreate() {
  MakeFonts(*this, gdi::kScreenDpi);
  state_.CurrentDocument = &document_;
  document_.m_view = this;
  m_pendingFragment = state_.PendingFragment;
  return true;
}

void CDorvelView::OnActivateView() {
  app_.frame().ShowPageButtons();
  state_.LinkHoverEnabled = true;
}

void CDorvelView::MakeFonts(PageView& view, int dpi) const {
  const auto make = [this, dpi](FontRole role) {
    LOGFONT font = state_.settings.Font(role).LogFont(gdi::kScreenDpi);
    // The screen height is scaled to the device: -16 at 96 dots per inch becomes -50 on a 300 dpi
    // printer. For the window the factor is 1.
    font.lfHeight = kernel::Saturate<int16_t>(font.lfHeight * dpi / gdi::kScreenDpi);
    return gdi::Owned(gdi::CreateFontIndirect(font));
  };
  view.m_normalFont = make(FontRole::Normal);
  view.m_fixedFont = make(FontRole::FixedWidth);
  // Relies on the header roles being consecutive enumerators, in the order of m_headerFonts.
  auto role = static_cast<int>(FontRole::Header1);
  for (auto& header : view.m_headerFonts) header = make(static_cast<FontRole>(role++));
  view.m_normalPoints = state_.settings.Font(FontRole::Normal).points;
}

// Layout comes first because it computes the extents that the position is then cut to.
void CDorvelView::OnSize() {
  LayOutAnew();
  ScrollIntoRange();
}

void CDorvelView::LayOutAnew() {
  m_drawArea = user::GetClientRect(handle());
  const user::WindowDC screen(nullptr);
  const gdi::Size page = LayoutFlow(screen.get(), document_.m_elements, m_drawArea.Width(),
                                    &document_.m_lineTable, *this);
  const FontSetting& font = state_.settings.Font(FontRole::Normal);
  const int textHeight = std::max(1, font.PixelHeight(gdi::kScreenDpi));
  const int lineStep = LineStep(font);
  // With a page of 1000 pixels, text of 16 and a window of 400, the extent is 1000 + 96 - 400 =
  // 696 and a page step is 400 - 32 = 368. In a very low window the page step falls back to one
  // line.
  vertical_ = {std::max(1, page.height + kRoomBelow * textHeight - m_drawArea.Height()), lineStep,
               std::max(lineStep, m_drawArea.Height() - kPageOverlap * textHeight)};
  horizontal_ = {std::max(0, page.width - m_drawArea.Width()) + kRoomBeside * textHeight, lineStep,
                 m_drawArea.Width() / 2};
  m_fullPaint = true;
  user::InvalidateWindow(handle());
}

void CDorvelView::OnPaint() {
  // Must run before the paint scope opens, as the new layout invalidates the window.
  // CreateFormControls sets the flag again if it fails.
  if (FormControlsPending) {
    CreateFormControls();
    LayOutAnew();
  }
  // Widens the paint area to the whole window before PaintScope fixes it.
  if (m_fullPaint) user::InvalidateWindow(handle());
  {
    const user::PaintScope paint(handle());
    LayoutAndPaint(paint.dc(), document_, *this, paint.area());
  }
  // The flag is cleared only after painting, and the controls are placed from what that paint
  // worked out.
  if (std::exchange(m_fullPaint, false)) {
    document_.SetTitle(document_.ShownTitle());
    app_.m_history.RecordPageHeight(vertical_.extent);
    PlaceFormControls();
  }
  // Comes last, since anchors get their rectangles from the paint above. The exchange empties the
  // fragment, so later paints leave the user's position alone.
  ScrollToFragment(std::exchange(m_pendingFragment, {}));
}

void CDorvelView::OnVScroll(const user::Scroll& request) {
  const int32_t target = vertical_.Target(request, m_scrollY);
  if (target != m_scrollY) {
    ScrollTo({m_scrollX, target});
    // ScrollTo has updated m_scrollY by now, so the history gets the new position.
    app_.m_history.RecordScrollPosition(vertical_.Percent(m_scrollY));
  }
  if (request.code == kRestoreRequest) user::UpdateWindow(handle());
}

void CDorvelView::OnHScroll(const user::Scroll& request) {
  ScrollTo({horizontal_.Target(request, m_scrollX), m_scrollY});
  user::UpdateWindow(handle());
}

void CDorvelView::OnKeyDown(uint16_t key, int repeatCount) {
  const auto* scroll = std::ranges::find(kScrollKeys, key, &ScrollKey::key);
  if (scroll == std::end(kScrollKeys)) return;
  // A count of 0 still scrolls once and 20 scrolls five times. Each message is handled before the
  // next is sent, so every step starts from the position that the last one reached.
  for (int repeat = std::clamp(repeatCount, 1, kMaxKeyRepeats); repeat > 0; --repeat) {
    user::SendMessage(handle(), scroll->message, scroll->request);
  }
}

// The deltas are old minus new: going from 100 to 140 gives -40, which moves the contents up. The
// bars are set before the early return because a new layout can change the percentages while the
// position stays. With a full paint due, OnPaint places the controls itself.
void CDorvelView::ScrollTo(gdi::Point position) {
  const int32_t dx = std::exchange(m_scrollX, position.x) - position.x;
  const int32_t dy = std::exchange(m_scrollY, position.y) - position.y;
  user::SetScrollPos(handle(), user::Bar::Horizontal, horizontal_.Percent(m_scrollX));
  user::SetScrollPos(handle(), user::Bar::Vertical, vertical_.Percent(m_scrollY));
  if (dx == 0 && dy == 0) return;
  user::ScrollWindow(handle(), dx, dy);
  if (!m_fullPaint) PlaceFormControls();
}

void CDorvelView::ScrollIntoRange() {
  ScrollTo({std::min(m_scrollX, horizontal_.extent), std::min(m_scrollY, vertical_.extent)});
}

void CDorvelView::ScrollToFragment(std::string_view fragment) {
  if (const auto top = FindFragment(fragment, document_, *this)) ScrollTo({m_scrollX, *top});
}

// The percentage is one of the height that the page had then.
void CDorvelView::RestoreScrollPosition(const HistoryEntry& entry) {
  const ScrollAxis then{.extent = std::max(1, entry.pageHeight)};
  // Uses the extent recorded at the time, not today's, then caps the result, as the page may be
  // shorter in this window. It has to be stored before the request below is made.
  vertical_.pending = std::min(then.Position(entry.scrollPosition), vertical_.extent);
  OnVScroll({kRestoreRequest});
}

void CDorvelView::OnBeginPrinting(HDC printer) {
  const gdi::DeviceCaps caps = gdi::GetDeviceCaps(printer);
  // The job has its own PageView, so the window keeps its fonts and drawing area. The line table
  // is the document's, however, and is overwritten for the paper's width.
  PrintJob& job = printJob_.emplace(PrintJob{});
  job.view.m_printing = true;
  job.view.m_drawArea = PrintedArea(caps);
  MakeFonts(job.view, caps.dpiY);
  LayoutFlow(printer, document_.m_elements, job.view.m_drawArea.Width(), &document_.m_lineTable,
             job.view);
  job.sheets = Paginate(printer, document_, job.view);
}

bool CDorvelView::OnPrint(HDC printer) {
  PrintJob& job = printJob_.value();
  PrintPage(printer, document_, job.view, job.sheets.at(job.printed++));
  // True while sheets remain: three sheets answer true, true, false.
  return job.printed < job.sheets.size();
}

void CDorvelView::OnEndPrinting() {
  printJob_.reset();
  // Refills the line table for the window's width after printing used it.
  LayOutAnew();
}

}  // namespace zorvan
