// A painter draws one shape, in the picture's coordinates, and tells whether a point lies on it.
#pragma once

#include <vector>

#include "kxchart/graph/graph_value.h"
#include "kxchart/render/draw_order.h"
#include "kxchart/render/paint_extent.h"

namespace kxchart {

/// The part of the graph that a shape stands for. Series and items are named by their serials,
/// because a scene may outlive them.
struct GraphPart {
  static constexpr int32_t kNoItem = -1;

  PartKind clickedKind = PartKind::Graph;
  PartKind painterKind = PartKind::Graph;
  int32_t item = kNoItem;
  uint64_t series = 0;  ///< 0 when the part belongs to no series.
  uint64_t owner = 0;   ///< The series or item that the shape goes away with, or 0.
};

/// What every element of a graph has besides its shape, and hands on to its painters.
struct GraphElement {
  GraphPart part;
  ColorSet colors;
  DepthKey key = kNoKey;
  FillRole role = FillRole::Color;
  bool hidden = false;  ///< Not drawn, but found by a click.

  GraphElement With(FillRole newRole, DepthKey newKey) const {
    return {part, colors, newKey, newRole, hidden};
  }
};

/// Points in the picture.
struct Outline {
  std::vector<Point> points;
  PaintExtent extent;
  bool is3D = false;  ///< Whether the shape is ordered by its depth, behind all flat ones.

  static Outline Flat(std::vector<Point> points);
};

/// Clockwise from the top left.
std::vector<Point> CornersOf(const Rect& box);

/// Whether the point lies within two units, measured vertically, of the segment.
bool PointNearSegment(Point point, Point from, Point to);

class GraphPainter {
 public:
  GraphPainter(const GraphElement& element, Outline outline)
      : element_(element), outline_(std::move(outline)) {}
  virtual ~GraphPainter() = default;

  virtual void Draw(DcPair dcs, DrawingTools& tools) const = 0;
  virtual bool HitTest(Point point) const { return extent().Contains(point); }

  const GraphElement& element() const { return element_; }
  const PaintExtent& extent() const { return outline_.extent; }
  bool is3D() const { return outline_.is3D; }

 protected:
  const std::vector<Point>& points() const { return outline_.points; }
  bool Encloses(Point point) const;

 private:
  GraphElement element_;
  Outline outline_;
};

class PolygonPainter final : public GraphPainter {
 public:
  using GraphPainter::GraphPainter;

  void Draw(DcPair dcs, DrawingTools& tools) const override;
  bool HitTest(Point point) const override { return Encloses(point); }
};

class PolylinePainter final : public GraphPainter {
 public:
  PolylinePainter(const GraphElement& element, Outline outline, LineStyle style)
      : GraphPainter(element, std::move(outline)), style_(style) {}

  void Draw(DcPair dcs, DrawingTools& tools) const override;

  /// A line with a bend is hit only inside the polygon that its points make: a flat one near the
  /// line, and a 3D one, which frames a plane, anywhere.
  bool HitTest(Point point) const override;

 private:
  LineStyle style_;
};

/// A symbol.
class BitmapPainter final : public GraphPainter {
 public:
  BitmapPainter(const GraphElement& element, Point center, int32_t size, Symbol symbol);

  void Draw(DcPair dcs, DrawingTools& tools) const override;

 private:
  Point center_;
  int32_t size_;
  Symbol symbol_;
};

/// Where a text goes.
struct TextPlace {
  Point anchor;
  Alignment alignment;
  Rect box;                 ///< Lines are cut to it, unless it has no width.
  std::vector<Point> clip;  ///< For a turned text, instead of the box: nothing shows outside it.

  TextPlace MovedBy(Point offset) const;
};

class TextPainter final : public GraphPainter {
 public:
  /// A click finds the text inside `bounds` and the clip.
  TextPainter(const GraphElement& element, ValuePtr value, TextPlace place, const Rect& bounds,
              bool is3D);

  void Draw(DcPair dcs, DrawingTools& tools) const override;
  bool HitTest(Point point) const override;

 private:
  ValuePtr value_;
  TextPlace place_;
};

/// Stands for a whole solid in the drawing order. Its faces are painters of their own.
class SolidPainter final : public GraphPainter {
 public:
  SolidPainter(const GraphElement& element, const PaintExtent& extent)
      : GraphPainter(element, {.extent = extent, .is3D = true}) {}

  void Draw(DcPair /*dcs*/, DrawingTools& /*tools*/) const override {}
  bool HitTest(Point /*point*/) const override { return false; }
};

}  // namespace kxchart
