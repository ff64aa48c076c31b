// The measuring and drawing operations of TextAttributes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kernel/ascii.h"
#include "kernel/saturate.h"
#include "kxchart/graph/escapes.h"
#include "kxchart/graph/text_attributes.h"

namespace kxchart {
namespace {

constexpr int16_t kHalfTurn = 2 * kQuarterTurn;

double Radians(int tenthsOfDegree) {
  constexpr double kPi = 3.141592;  // Layouts rest on the roundings that this short value gives.
  return tenthsOfDegree / 10.0 * kPi / 180;
}

/// Leaves room for adding a few such lengths.
int32_t Truncate(double length) {
  // Seven such lengths still add up within int32_t, as 7 * 268435456 = 1879048192; an eighth could
  // overflow.
  constexpr int32_t kLimit = 1 << 28;
  return std::clamp(kernel::Saturate<int32_t>(length), -kLimit, kLimit);
}

std::shared_ptr<const gdi::FontMetrics> MetricsOf(const LOGFONT& description, HDC dc) {
  // Locals are destroyed in reverse order, so the selection ends before the font is deleted; GDI
  // must not be asked to delete a font that a device context still holds.
  const gdi::Owned font(gdi::CreateFontIndirect(description));
  const gdi::Selection selection(dc, font.get());
  return gdi::GetFontMetrics(dc);
}

int32_t LineHeight(const gdi::FontMetrics& metrics) {
  return metrics.text.height + metrics.text.externalLeading;
}

double LineWidth(std::string_view line, const gdi::FontMetrics& metrics) {
  double width = 0;
  for (const char character : line) {
    if (character != '\r') width += metrics.Width(character);
  }
  return width;
}

/// Moves a point by `distance` at a right angle to the lines, towards the later ones.
gdi::Point LineOffset(gdi::Point start, double distance, int escapement) {
  if (escapement == 0) return {start.x, start.y + Truncate(distance)};
  // Angles run counterclockwise while y grows downwards, so later lines lie three quarter turns
  // ahead and the sine is subtracted. An escapement of 900 makes the sum 3600, a full turn, which
  // puts later lines to the right.
  const double angle = Radians(escapement + 3 * kQuarterTurn);
  return {start.x + Truncate(distance * std::cos(angle)),
          start.y - Truncate(distance * std::sin(angle))};
}

/// The length, inside the box, of the line through `point` at that angle.
int32_t ChordLength(double angle, gdi::Point point, const gdi::Rect& box) {
  const auto along = [](int32_t distance, double component) {
    constexpr double kParallel = 0.00001;
    // Dividing by the sine or cosine turns a straight distance to an edge into the way along the
    // line. A component near 0 would make that huge, so the plain distance is used then.
    return std::abs(Truncate(std::abs(component) > kParallel ? distance / component : distance));
  };
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // Adds the way to the nearer of the bottom and left edges and the way to the nearer of the top
  // and right ones. From the middle of a 200 by 100 box at 30 degrees both are min(100, 115), so
  // the chord is 200.
  return std::min(along(box.bottom - point.y, sine), along(point.x - box.left, cosine)) +
         std::min(along(point.y - box.top, sine), along(box.right - point.x, cosine));
}

int32_t MaxLineWidth(gdi::Point start, const gdi::Rect& box, int escapement, int32_t lineHeight) {
  if (escapement % kHalfTurn == 0) return box.Width();
  if (escapement % kQuarterTurn == 0) return box.Height();
  const double angle = Radians(escapement);
  // A line of text is a strip, so the shorter of the chords at its start and one line height
  // further on is what counts.
  return std::min(ChordLength(angle, start, box),
                  ChordLength(angle, LineOffset(start, lineHeight, escapement), box));
}

/// As much of the line as fits into the box.
std::string_view ClipLine(std::string_view line, gdi::Point start, const gdi::Rect& box,
                          int escapement, const gdi::FontMetrics& metrics) {
  int32_t room = box.IsEmpty() ? 0 : MaxLineWidth(start, box, escapement, LineHeight(metrics));
  if (room <= 0) return {};
  size_t length = 0;
  while (length < line.size() && line[length] != '\r') {
    // The width is taken off before the test, so a character that fits only in part is dropped.
    // With room for 25 and characters 10 wide, room goes 15, 5, -5 and two characters stay; an
    // exact fit leaves 0 and is kept.
    room -= metrics.Width(line[length]);
    if (room < 0) break;
    ++length;
  }
  return line.substr(0, length);
}

}  // namespace

gdi::TextAlign TextAlignFlags(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  gdi::TextAlign flags;
  if (horizontal == HorizontalAlignment::Center) flags.horizontal = gdi::HorizontalAlign::Center;
  if (horizontal == HorizontalAlignment::Right) flags.horizontal = gdi::HorizontalAlign::Right;
  if (vertical == VerticalAlignment::Bottom) flags.vertical = gdi::VerticalAlign::Bottom;
  if (vertical == VerticalAlignment::Baseline) flags.vertical = gdi::VerticalAlign::Baseline;
  return flags;
}

Alignment TextAttributes::Resolve(Alignment alignment) const {
  return {alignment.horizontal == HorizontalAlignment::Own ? horizontal : alignment.horizontal,
          alignment.vertical == VerticalAlignment::Own ? vertical : alignment.vertical};
}

std::optional<gdi::Size> TextAttributes::MeasureLines(DcPair dcs, std::string_view text) const {
  const auto metrics = text.empty() ? nullptr : MetricsOf(font, dcs.reference);
  if (metrics == nullptr) return std::nullopt;

  const std::string expanded = ExpandEscapes(text);
  double width = 0;
  for (std::string_view rest = expanded; !rest.empty();) {
    width = std::max(width, LineWidth(kernel::TakeUntil(rest, '\n'), *metrics));
  }
  const double lineCount = 1.0 + static_cast<double>(std::ranges::count(expanded, '\n'));
  return gdi::Size{Truncate(width), Truncate(lineCount * LineHeight(*metrics))};
}

std::optional<gdi::Size> TextAttributes::RotatedExtent(DcPair dcs, std::string_view text) {
  const std::optional<gdi::Size> size = MeasureLines(dcs, text);
  if (!size) return std::nullopt;

  const int16_t escapement = NormalizeEscapement();
  if (escapement % kHalfTurn == 0) return size;
  if (escapement % kQuarterTurn == 0) return gdi::Size{size->height, size->width};

  const double along = Radians(escapement);
  const double across = Radians(escapement + kQuarterTurn);
  const auto span = [&](double alongShare, double acrossShare) {
    // The box around a turned rectangle takes a share of both sides. For 100 by 20 at 45 degrees,
    // width and height each come to about 70.7 + 14.1, or 85.
    return std::abs(Truncate(size->width * alongShare)) +
           std::abs(Truncate(size->height * acrossShare));
  };
  return gdi::Size{span(std::cos(along), std::cos(across)),
                   span(std::sin(along), std::sin(across))};
}

gdi::Point TextAttributes::AnchorPoint(DcPair dcs, std::string_view text, const gdi::Rect& box,
                                       Alignment alignment) const {
  const std::optional<gdi::Size> size = MeasureLines(dcs, text);
  if (!size) return box.TopLeft();
  alignment = Resolve(alignment);

  // `along` and `up` lead from the middle of the unturned text to its anchor.
  gdi::Point anchor{box.left + box.Width() / 2, box.top + box.Height() / 2 + 1};
  int32_t along = 0;
  if (alignment.horizontal == HorizontalAlignment::Left) {
    anchor.x = box.left + 1;
    along = -size->width / 2;
  } else if (alignment.horizontal == HorizontalAlignment::Right) {
    anchor.x = box.right - 1;
    along = size->width / 2;
  }
  // Bottom puts the anchor below the middle, any other setting above it. In a box from 0 to 100
  // the middle is 51; unturned text 20 high then gets its anchor at 61 or 41, and covers 41 to 61
  // with a bottom or a top anchor alike.
  const int32_t up = size->height / (alignment.vertical == VerticalAlignment::Bottom ? -2 : 2);
  if (font.lfEscapement % kFullTurn == 0) return {anchor.x, anchor.y - up};

  const double angle = Radians(font.lfEscapement);
  return {anchor.x + Truncate(along * std::cos(angle) - up * std::sin(angle)),
          anchor.y - Truncate(along * std::sin(angle) + up * std::cos(angle))};
}

void TextAttributes::DrawLines(DcPair dcs, std::string_view text, gdi::Point anchor,
                               Alignment alignment, const gdi::Rect& box, COLORREF formatColor) {
  const int16_t escapement = NormalizeEscapement();
  // GDI's compatible graphics mode needs the orientation to equal the escapement. Both must be set
  // before a font is created from them, here and in MetricsOf.
  font.lfOrientation = escapement;
  const auto metrics = MetricsOf(font, dcs.reference);
  if (metrics == nullptr) return;

  const gdi::Owned drawingFont(gdi::CreateFontIndirect(font));
  // Declared after the font so that it is destroyed first: the context gets its old font back
  // before drawingFont is deleted.
  const gdi::SavedState saved(dcs.drawing);
  const ColorValue back = colors().back.Refresh();
  // Only the RGB bits count, so a format colour of 0, which is black, reads as none given and the
  // object's own colour is used.
  const ColorValue ink =
      (formatColor & gdi::kRgbMask) != 0 ? formatColor : colors().color.Refresh();
  alignment = Resolve(alignment);
  gdi::SelectObject(dcs.drawing, drawingFont.get());
  if (IsTransparent(back)) gdi::SetBkMode(dcs.drawing, gdi::BkMode::Transparent);
  gdi::SetBkColor(dcs.drawing, back & gdi::kRgbMask);
  gdi::SetTextColor(dcs.drawing, ink & gdi::kRgbMask);
  gdi::SetTextAlign(dcs.drawing, TextAlignFlags(alignment.horizontal, alignment.vertical));

  const std::string expanded = ExpandEscapes(text);
  // Each line is placed from the anchor by the whole distance, not from the line before, so
  // truncation errors do not add up.
  double distance = 0;
  for (std::string_view rest = expanded; !rest.empty();) {
    const std::string_view line = kernel::TakeUntil(rest, '\n');
    const gdi::Point start = LineOffset(anchor, distance, escapement);
    // A box without width means no clipping here, whereas ClipLine would return nothing for it.
    gdi::TextOut(dcs.drawing, start,
                 box.Width() > 0 ? ClipLine(line, start, box, escapement, *metrics) : line);
    distance += LineHeight(*metrics);
  }
}

}  // namespace kxchart
