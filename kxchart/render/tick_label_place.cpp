/*
 * Works out anchor, alignment and box or clip of tick labels, relative to a tick at position 0.
 * The label's turn first decides the alignment; then a box is laid from the axis outward over the
 * band. Confine keeps that box for an upright label, and for a turned one makes it a clip whose
 * outer side is sheared to follow the text. Both axis directions take the same steps with x and y
 * exchanged.
 */
#include "kxchart/render/tick_label_place.h"

#include <cmath>

namespace kxchart {
namespace {

constexpr int16_t kEighthTurn = kQuarterTurn / 2;
constexpr int16_t kHalfTurn = kFullTurn / 2;

// True for a quarter and for three quarters of a turn.
bool IsVertical(int16_t turn) { return turn % kHalfTurn == kQuarterTurn; }
bool IsSlanted(int16_t turn) { return turn % kQuarterTurn != 0; }
bool Rises(int16_t turn) { return turn <= kHalfTurn; }

/// Such a label is anchored at its baseline.
bool IsSteep(int16_t turn) {
  // Strictly between one eighth and seven eighths of a turn, so a label turned by exactly an
  // eighth is not steep, while one that is upside down is.
  return turn > kEighthTurn && turn < kFullTurn - kEighthTurn && !IsVertical(turn);
}

/// How far the outer side of the clip is shifted against the side at the axis.
int32_t Shear(const TickLabelRoom& room) {
  if (!IsSlanted(room.turn)) return 0;
  // The two eighth turns are handled exactly, since a tangent just short of 1 would lose a pixel
  // in Trunc.
  if (room.turn == kEighthTurn) return room.band;
  if (room.turn == kFullTurn - kEighthTurn) return -room.band;
  return Trunc(room.band * std::tan(room.turn * kHalfCircle / kHalfTurn));
}

/// The length of a label's box along the axis; `size` caps it when `capped`.
int32_t BoxLength(const TickLabelRoom& room, bool capped, int32_t size) {
  // With a step of 20 and 3 ticks per label the length is 60; capped by a size of 12 it is 36.
  return Trunc(1.0 * (capped ? std::min(room.step, size) : room.step) * room.ticksPerLabel);
}

/// Exchanges the box of a turned label for a clip, whose corners on one side move by `shift`.
TextPlace Confine(TextPlace place, int16_t turn, int32_t Point::*coordinate, int32_t side,
                  Point shift) {
  if (turn == 0) return place;
  place.clip = CornersOf(std::exchange(place.box, {}));
  for (Point& corner : place.clip) {
    // Corners at the axis stay where they are, so the clip leans without leaving its tick.
    if (corner.*coordinate == side) corner = Moved(corner, shift);
  }
  return place;
}

Alignment AlignAlongHorizontalAxis(int16_t turn, bool above) {
  const auto awayFromAxis = above ? VerticalAlignment::Bottom : VerticalAlignment::Top;
  if (turn == 0) return {HorizontalAlignment::Center, awayFromAxis};
  // A rising label above the axis starts at its tick, and one below the axis ends there; for
  // falling labels it is the reverse.
  return {Rises(turn) == above ? HorizontalAlignment::Left : HorizontalAlignment::Right,
          IsVertical(turn) ? VerticalAlignment::Top
          : IsSteep(turn)  ? VerticalAlignment::Baseline
                           : awayFromAxis};
}

Alignment AlignBesideVerticalAxis(int16_t turn, bool onRight) {
  const auto awayFromAxis = onRight ? HorizontalAlignment::Left : HorizontalAlignment::Right;
  if (turn == 0) return {awayFromAxis, VerticalAlignment::Top};
  if (IsSteep(turn)) return {awayFromAxis, VerticalAlignment::Baseline};
  return {IsVertical(turn) ? HorizontalAlignment::Center : awayFromAxis,
          Rises(turn) == onRight ? VerticalAlignment::Top : VerticalAlignment::Bottom};
}

}  // namespace

int32_t TicksForWholeLabels(const TickLabelRoom& room, Orientation axis) {
  const bool horizontal = axis == Orientation::Horizontal;
  // Only labels parallel to the axis can run into the next one lengthwise; the others keep their
  // ticks.
  const bool runsAlongAxis = !IsSlanted(room.turn) && IsVertical(room.turn) != horizontal;
  if (!runsAlongAxis) return room.ticksPerLabel;
  const double length = horizontal ? room.largest.width : room.largest.height;
  // A width of 70 with a step of 20 and 2 ticks per label gives 1.75, rounded up to 2, and so 4
  // ticks. A step of 0 counts as 1 to avoid dividing by zero.
  const double labels = std::ceil(length / std::max(1, room.step) / room.ticksPerLabel);
  return std::max(1, Trunc(labels)) * room.ticksPerLabel;
}

TextPlace PlaceAlongHorizontalAxis(const TickLabelRoom& room, bool above) {
  const int16_t turn = room.turn;
  const Alignment alignment = AlignAlongHorizontalAxis(turn, above);
  // Moves a vertical label by half its width to centre it on the tick: a width of 14 gives -7 when
  // it rises and 7 when it falls.
  const int32_t anchor = IsVertical(turn) ? room.largest.width / (Rises(turn) ? -2 : 2) : 0;

  const int32_t width = BoxLength(room, !IsSlanted(turn), room.largest.width);
  const int32_t left = turn == 0 || IsVertical(turn)                        ? -width / 2
                       : alignment.horizontal == HorizontalAlignment::Right ? 0
                                                                            : -width;
  const int32_t outward = above ? -1 : 1;
  const int32_t outerSide = room.edge + outward * room.band;
  const Rect box = BoxBetween({left, room.edge}, {left + width, outerSide});
  // A label turned by an eighth below the axis, with a band of 40, has its outer side moved 40 to
  // the left; above the axis it moves to the right.
  return Confine({{anchor, room.edge}, alignment, box}, turn, &Point::y, outerSide,
                 {-outward * Shear(room), 0});
}

TextPlace PlaceBesideVerticalAxis(const TickLabelRoom& room, bool onRight, bool centerBox) {
  const int16_t turn = room.turn;
  const Alignment alignment = AlignBesideVerticalAxis(turn, onRight);
  // An upright label is aligned by its top, so it starts half its height before the tick: a height
  // of 16 gives -8.
  const int32_t anchor = turn == 0 ? -room.largest.height / 2 : 0;

  const int32_t height = BoxLength(room, IsSlanted(turn), room.largest.height);
  // `centerBox` matters only to upright labels, because the anchor of turned ones is 0.
  const int32_t top = IsVertical(turn)                                  ? -height / 2
                      : alignment.vertical == VerticalAlignment::Bottom ? -height
                      : centerBox                                       ? anchor
                                                                        : 0;
  const int32_t outward = onRight ? 1 : -1;
  const int32_t outerSide = room.edge + outward * room.band;
  const Rect box = BoxBetween({room.edge, top}, {outerSide, top + height});
  return Confine({{room.edge, anchor}, alignment, box}, turn, &Point::x, outerSide,
                 {0, -outward * Shear(room)});
}

}  // namespace kxchart
