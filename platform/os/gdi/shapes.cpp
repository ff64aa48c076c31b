/*
 * Turns drawing calls in a context's own coordinates into operations in device coordinates, which
 * the context's device then performs. The selected pen and brush, the draw mode and the background
 * are resolved here, so an operation carries its final colors. A call whose context is not found
 * draws nothing.
 */
#include "gdi/shapes.h"

#include <array>

#include "platform/os/gdi/context.h"

namespace gdi {
namespace {

// Empty in Copy mode, where pen and brush keep their own colors.
std::optional<COLORREF> ForcedColor(const Context& context) {
  if (context.state.drawMode == DrawMode::Copy) return std::nullopt;
  return context.state.drawMode == DrawMode::Black ? kBlack : kWhite;
}

Stroke CurrentStroke(const Context& context) {
  Stroke stroke = context.state.pen.object;
  // Works on a copy, so the selected pen keeps its unscaled width.
  stroke.width = context.ToDevice().MapPenWidth(stroke.width);
  stroke.color = ForcedColor(context).value_or(stroke.color);
  return stroke;
}

Fill WithGaps(const Context& context, Fill fill) {
  if (fill.hatch) fill.gaps = context.Background();
  return fill;
}

std::optional<Fill> CurrentFill(const Context& context) {
  const std::optional<Fill>& fill = context.state.brush.object.fill;
  // Tested before the forced color, so that a null brush leaves shapes hollow in every draw mode.
  if (!fill) return std::nullopt;
  // The new fill has no hatch: a forced color covers the area evenly.
  if (const auto forced = ForcedColor(context)) return Fill{.color = *forced};
  return WithGaps(context, *fill);
}

// Takes the fill as given, whatever the draw mode, unlike CurrentFill.
void FillWith(HDC dc, const Rect& rect, const Fill& fill) {
  const Context* context = Contexts().Find(dc);
  if (!context) return;
  context->device->Perform(FillArea{context->ToDevice().Map(rect), WithGaps(*context, fill)});
}

}  // namespace

void Polyline(HDC dc, std::span<const Point> points) {
  const Context* context = Contexts().Find(dc);
  if (!context || points.size() < 2) return;
  context->device->Perform(DrawLines{context->ToDevice().Map(points), CurrentStroke(*context)});
}

void Line(HDC dc, Point from, Point to) { Polyline(dc, std::array{from, to}); }

void Polygon(HDC dc, std::span<const Point> corners) {
  const Context* context = Contexts().Find(dc);
  if (!context || corners.size() < 2) return;
  context->device->Perform(DrawPolygon{context->ToDevice().Map(corners), CurrentStroke(*context),
                                       CurrentFill(*context)});
}

void Rectangle(HDC dc, const Rect& box) {
  const Context* context = Contexts().Find(dc);
  if (!context) return;
  const Rect area = context->ToDevice().Map(box);
  if (area.IsEmpty()) return;
  // The outline runs along the last row and column inside the area. Taking 1 off after mapping
  // makes that one device pixel at any scale: an area of (0, 0, 10, 5) gets corners up to (9, 4).
  const Region outline(Rect{area.left, area.top, area.right - 1, area.bottom - 1});
  context->device->Perform(DrawPolygon{{outline.corners().begin(), outline.corners().end()},
                                       CurrentStroke(*context),
                                       CurrentFill(*context)});
}

void Ellipse(HDC dc, const Rect& box) {
  const Context* context = Contexts().Find(dc);
  if (!context) return;
  context->device->Perform(
      DrawEllipse{context->ToDevice().Map(box), CurrentStroke(*context), CurrentFill(*context)});
}

void FillRect(HDC dc, const Rect& rect, HBRUSH brush) {
  const Brush* object = Brushes().Find(brush);
  // A null brush has no fill and paints nothing.
  if (object && object->fill) FillWith(dc, rect, *object->fill);
}

void FillRect(HDC dc, const Rect& rect, COLORREF color) {
  FillWith(dc, rect, Fill{.color = color & kRgbMask});
}

void FrameRect(HDC dc, const Rect& rect, HBRUSH brush) {
  if (rect.IsEmpty()) return;
  const auto [left, top, right, bottom] = rect;
  // The strips are one unit thick before mapping, so they scale with the context. For (0, 0, 10,
  // 5) the bottom one covers y from 4 to 5.
  FillRect(dc, {left, top, right, top + 1}, brush);
  FillRect(dc, {left, bottom - 1, right, bottom}, brush);
  FillRect(dc, {left, top, left + 1, bottom}, brush);
  FillRect(dc, {right - 1, top, right, bottom}, brush);
}

void InvertRegion(HDC dc, const Region& region) {
  const Context* context = Contexts().Find(dc);
  if (context) context->device->Perform(InvertArea{context->ToDevice().Map(region)});
}

}  // namespace gdi
