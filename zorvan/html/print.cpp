// Dividing a page among sheets of paper.
#include <algorithm>

#include "zorvan/html/paint.h"
#include "zorvan/html/painter.h"

namespace zorvan {
namespace {

constexpr int32_t kTopOfLaterSheets = 15;
constexpr int32_t kFootRoom = 42;
constexpr int32_t kEndOfPage = INT32_MAX;

/// The top edge of a cell lies this far above its first line, and belongs on the same sheet.
constexpr Coord kFrameAboveLine = 3;

/// An item stays with its line, unless no sheet could hold that.
Span Unbreakable(const Span& line, const Span& item, const gdi::Rect& paper) {
  const Span whole = line.United(item);
  return whole.bottom - whole.top < paper.Height() - kTopOfLaterSheets - kFootRoom ? whole : item;
}

/// Draws nothing, and notes what a break must not cut.
class Survey final : public Surface {
 public:
  Survey(HDC dc, const gdi::Rect& paper) : Surface(dc, {}, {INT32_MIN, INT32_MIN}), paper_(paper) {}

  std::vector<Span> TakeFromTop() {
    std::ranges::sort(spans_, {}, &Span::top);
    return std::move(spans_);
  }

 private:
  Showing ShowItem(const Span& line, const Span& item) override {
    const Span span = Unbreakable(line, item, paper_);
    spans_.push_back({Narrow(span.top), Narrow(span.bottom)});
    return {};
  }

  gdi::Rect paper_;
  std::vector<Span> spans_;
};

class Sheet final : public Surface {
 public:
  Sheet(HDC dc, const gdi::Rect& paper, const PrintedPage& sheet)
      : Surface(dc, {0, sheet.scrollY}, {sheet.start, sheet.end}), paper_(paper), sheet_(sheet) {}

 private:
  Showing ShowItem(const Span& line, const Span& item) override {
    const auto [top, bottom] = Unbreakable(line, item, paper_);
    const bool begunEarlier = top < sheet_.start;
    const bool continuesLater = bottom >= sheet_.limit;
    if (top >= sheet_.end || (begunEarlier && bottom < sheet_.previousLimit)) return {};
    if (!begunEarlier && !continuesLater) return {true};
    return {true, Span{sheet_.start, continuesLater ? sheet_.end : sheet_.limit}};
  }

  std::optional<Span> FrameCut() const override {
    const Coord foot = Coord{sheet_.limit} + kFootRoom;
    return Span{sheet_.start - kFrameAboveLine, std::min(sheet_.end - kFrameAboveLine, foot)};
  }

  gdi::Rect paper_;
  PrintedPage sheet_;
};

/// Goes down the spans of a page, sheet by sheet.
class BreakFinder {
 public:
  explicit BreakFinder(std::vector<Span> spans) : spans_(std::move(spans)) {}

  /// Where the sheet after this one starts: at the first span that does not fit. What stands first
  /// on the sheet cannot do better on the next, so it is cut at the limit instead.
  int32_t FindEnd(const PrintedPage& sheet) {
    const bool continues = reach_ >= sheet.previousLimit;
    const Coord first = continues || next_ == spans_.size() ? sheet.start : spans_[next_].top;
    const auto misfit = std::find_if(
        spans_.begin() + static_cast<ptrdiff_t>(next_), spans_.end(),
        [&](const Span& span) { return span.top > first && span.bottom >= sheet.limit; });
    Coord end = misfit == spans_.end() ? kEndOfPage : misfit->top;
    for (; next_ < spans_.size() && spans_[next_].top < end; ++next_) {
      reach_ = std::max(reach_, spans_[next_].bottom);
    }
    if (reach_ > sheet.limit) end = std::min<Coord>(end, sheet.limit);
    return static_cast<int32_t>(end);
  }

 private:
  std::vector<Span> spans_;
  size_t next_ = 0;   ///< The first span that no sheet has begun.
  Coord reach_ = -1;  ///< The lowest bottom among those before it.
};

}  // namespace

std::vector<PrintedPage> Paginate(HDC dc, HtmlPage& page, const PageView& view) {
  const gdi::Rect& paper = view.m_drawArea;
  Survey survey(dc, paper);
  Painter::PaintPage(survey, page, view, true);
  std::vector<Span> spans = survey.TakeFromTop();

  const int32_t firstLimit = std::max(paper.bottom - kFootRoom, paper.top + 2 * kTopOfLaterSheets);
  const auto sheetFrom = [&](int32_t start, int32_t previousLimit) -> PrintedPage {
    const int32_t scrollY = start - paper.top - kTopOfLaterSheets;
    return {scrollY, start, kEndOfPage, firstLimit + scrollY, previousLimit};
  };
  PrintedPage sheet{.start = paper.top, .limit = firstLimit, .previousLimit = paper.top};
  if (!spans.empty() && spans.front().bottom >= firstLimit) {
    sheet = sheetFrom(Narrow(spans.front().top), paper.top);  // the first would have been blank
  }

  std::vector<PrintedPage> sheets;
  for (BreakFinder breaks(std::move(spans));; sheet = sheetFrom(sheet.end, sheet.limit)) {
    sheet.end = breaks.FindEnd(sheet);
    sheets.push_back(sheet);
    if (sheet.end == kEndOfPage) return sheets;
  }
}

void PrintPage(HDC dc, HtmlPage& page, const PageView& view, const PrintedPage& sheet) {
  Sheet surface(dc, view.m_drawArea, sheet);
  Painter::PaintPage(surface, page, view, false);
}

}  // namespace zorvan
