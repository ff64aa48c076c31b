// Lines and areas, in logical units, without antialiasing.
#pragma once

#include <span>

#include "gdi/device_context.h"

namespace gdi {

/// Draws with the pen. A thin line leaves out its last pixel.
void Polyline(HDC dc, std::span<const Point> points);
void Line(HDC dc, Point from, Point to);

/// Fills with the brush by the even-odd rule, then outlines with the pen.
void Polygon(HDC dc, std::span<const Point> corners);

/// Fills with the brush and outlines with the pen, inside the box.
void Rectangle(HDC dc, const Rect& box);
void Ellipse(HDC dc, const Rect& box);

void FillRect(HDC dc, const Rect& rect, HBRUSH brush);
void FillRect(HDC dc, const Rect& rect, COLORREF color);

/// Paints a border of one unit just inside the rectangle.
void FrameRect(HDC dc, const Rect& rect, HBRUSH brush);

/// Inverts the pixels, so doing it twice restores them. Paper is left as it is.
void InvertRegion(HDC dc, const Region& region);

}  // namespace gdi
