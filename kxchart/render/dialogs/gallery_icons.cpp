/*
 * Draws the small picture of a graph type as a list of vector shapes. GalleryIcon reads the traits
 * of the type and derives from them the depth of the solids, the backdrop and the drawing routine
 * of the family. Sketch gathers the shapes in the order they are added, and later ones cover
 * earlier ones, so whatever lies behind has to be added first. Finish hands the list over and
 * comes last.
 */
#include "kxchart/render/dialogs/gallery_icons.h"

#include <span>

#include "kxchart/graph/colors.h"
#include "kxchart/graph/type_traits.h"
#include "kxchart/render/elements.h"

namespace kxchart {
namespace {

using user::Shape;
using Points = std::vector<Point>;

constexpr int kSide = 32;
constexpr int kLeft = 3;
constexpr int kBottom = 28;

constexpr COLORREF kRed = gdi::Rgb(230, 40, 40);
constexpr COLORREF kBlue = gdi::Rgb(40, 90, 230);
constexpr COLORREF kYellow = gdi::Rgb(250, 210, 40);

// Coordinates grow downwards, so the line with the smaller y values is the upper one. Both start
// at kLeft, on the axis.
const Points kUpperLine = {{3, 16}, {11, 9}, {18, 13}, {25, 6}};
const Points kLowerLine = {{3, 24}, {11, 19}, {18, 23}, {25, 17}};

/// A sheet of paper on which flat and solid shapes are drawn, the hindmost first.
class Sketch {
 public:
  /// Solids reach this far up and to the right.
  explicit Sketch(int depth) : depth_(depth) {
    Polygon(CornersOf({0, 0, kSide - 1, kSide - 1}), gdi::kWhite, gdi::kGray);
  }

  // Moves the shapes out, so the sketch is spent afterwards.
  user::Artwork Finish() { return {{kSide, kSide}, std::move(shapes_)}; }

  /// The axes of a flat plot, or the floor and the back edge of a 3D one.
  void Backdrop(bool is3D) {
    if (!is3D) {
      Add({.kind = Shape::kPolyline}, {{kLeft, kLeft}, {kLeft, kBottom}, {kSide - kLeft, kBottom}});
      return;
    }
    constexpr int kDeep = 6;
    constexpr int kRight = kSide - kLeft;
    // The floor is a slanted strip with the corners (1, 29), (7, 22), (30, 22) and (23, 29); the
    // back edge rises from its far left corner.
    Polygon({{1, kBottom + 1},
             {1 + kDeep, kBottom - kDeep},
             {kRight + 1, kBottom - kDeep},
             {kRight - kDeep, kBottom + 1}},
            gdi::kLightGray, gdi::kGray);
    Add({.kind = Shape::kPolyline, .outline = gdi::kGray},
        {{1 + kDeep, kBottom - kDeep}, {1 + kDeep, 2}});
  }

  // The top face keeps the colour and the right one is shaded. At depth 2 a front from (5, 16) to
  // (9, 28) gets a top that reaches back to (7, 14) and (11, 14). At depth 0 only the front is
  // drawn.
  void Box(const Rect& front, COLORREF color) {
    Behind({front.TopLeft(), {front.right, front.top}}, color);
    Behind({{front.right, front.top}, {front.right, front.bottom}}, ShadeOf(color));
    Polygon(CornersOf(front), color);
  }

  void Area(Points line, COLORREF color) {
    // The lower right corner is added before the faces, to give the right side one; the lower left
    // corner comes after them, because the left side and the bottom are out of sight.
    line.push_back({line.back().x, kBottom});
    Behind(line, ShadeOf(color));
    line.push_back({line.front().x, kBottom});
    Polygon(line, color);
  }

  void Line(const Points& line, COLORREF color) {
    if (depth_ > 0) {
      // A solid line is a ribbon made of the faces alone, with no front.
      Behind(line, color);
    } else {
      Add({.kind = Shape::kPolyline, .outline = color, .outlineWidth = 2}, line);
    }
  }

  void Dots(const Points& centers, COLORREF color) {
    for (const Point center : centers) {
      // The dot sits two pixels right of its point, so the first one, at x = 3, covers 4 to 6 and
      // clears the axis.
      Add({.kind = Shape::kEllipse, .fill = color, .outline = color},
          {Moved(center, {1, -1}), Moved(center, {3, 1})});
    }
  }

  /// A solid pie is seen at a slant, over a disc that makes its rim.
  void Pie() {
    constexpr int kRadius = 13;
    const double squeeze = depth_ > 0 ? 0.55 : 1;
    const auto wedge = [&](double from, double to, COLORREF color, int drop) {
      // The arc is computed at ten times the size and scaled down, which leaves the rounding to
      // the last step.
      Points corners = Sector{{}, kRadius * 10, from * kFullCircle, to * kFullCircle}.Arc();
      // A part of the circle needs the centre as a corner to become a wedge; the full disc does
      // without it.
      if (to - from < 1) corners.emplace_back();
      for (Point& corner : corners) {
        corner = {Round(kSide / 2 + corner.x / 10.0),
                  Round(kSide / 2 + drop + corner.y * squeeze / 10)};
      }
      Polygon(corners, color);
    };
    // At depth 3 the rim is centred at y = 19 and the wedges at 13. The rim goes first so that
    // they cover all but its lower edge.
    if (depth_ > 0) wedge(0, 1, ShadeOf(kBlue), depth_);
    wedge(0.25, 0.55, kRed, -depth_);
    wedge(0.55, 1, kBlue, -depth_);
    wedge(0, 0.25, kYellow, -depth_);
  }

 private:
  /// The faces behind the segments of a line.
  void Behind(const Points& line, COLORREF color) {
    const Point back{depth_, -depth_};
    // At depth 0, or with fewer than two points, there are no faces.
    for (size_t i = 1; depth_ > 0 && i < line.size(); ++i) {
      Polygon({line[i - 1], Moved(line[i - 1], back), Moved(line[i], back), line[i]}, color);
    }
  }

  void Polygon(const Points& corners, COLORREF fill, COLORREF outline = gdi::kBlack) {
    Add({.kind = Shape::kPolygon, .fill = fill, .outline = outline}, corners);
  }

  void Add(Shape shape, const Points& points) {
    for (const Point point : points) {
      // Points are flattened to x, y, x, y. An ellipse takes two of them, opposite corners of its
      // box.
      shape.coordinates.insert(shape.coordinates.end(), {point.x, point.y});
    }
    shapes_.push_back(std::move(shape));
  }

  int depth_;
  std::vector<Shape> shapes_;
};

/// A bar, measured from the corner of the axes: where it stands and how thick it is, and the values
/// from and to which it runs.
struct Bar {
  int edge;
  int thickness;
  int from;
  int to;
  COLORREF color;
};

constexpr Bar kClusters[] = {
    {2, 4, 0, 12, kRed}, {6, 4, 0, 17, kBlue}, {14, 4, 0, 16, kRed}, {18, 4, 0, 22, kBlue}};
// The second part of a stack has the same edge as the first and starts at the value where that one
// ends, 7 or 12.
constexpr Bar kStacks[] = {
    {3, 7, 0, 7, kRed}, {3, 7, 7, 15, kBlue}, {14, 7, 0, 12, kRed}, {14, 7, 12, 22, kBlue}};
// The blue row is the rear one, moved by 4 both along the axis and in value. It is listed first so
// that the red row overlaps it.
constexpr Bar kRows[] = {
    {6, 5, 4, 17, kBlue}, {17, 5, 4, 22, kBlue}, {2, 5, 0, 8, kRed}, {13, 5, 0, 12, kRed}};

void DrawBars(Sketch& sketch, std::span<const Bar> bars, bool upright) {
  // Swaps the axes for lying bars. The bar {2, 4, 0, 12} covers x 5 to 9 and y 16 to 28 upright,
  // but x 3 to 15 and y 22 to 26 lying.
  const auto at = [&](int along, int value) {
    return upright ? Point{kLeft + along, kBottom - value} : Point{kLeft + value, kBottom - along};
  };
  for (const Bar& bar : bars) {
    sketch.Box(BoxBetween(at(bar.edge, bar.from), at(bar.edge + bar.thickness, bar.to)), bar.color);
  }
}

}  // namespace

user::Artwork GalleryIcon(GraphType type) {
  // The type must be one that TraitsOf knows, as the result is dereferenced at once.
  const TypeTraits& traits = *TraitsOf(type);
  Sketch sketch(traits.is3D ? 3 : traits.has3DObjects ? 2 : 0);
  if (traits.family != GraphFamily::Pie) sketch.Backdrop(traits.is3D != 0);

  // The upper line goes first: a filled upper area drawn last would hide the lower one.
  const auto drawBoth = [&](auto draw) {
    (sketch.*draw)(kUpperLine, kBlue);
    (sketch.*draw)(kLowerLine, kRed);
  };
  switch (traits.family) {
    case GraphFamily::Area: drawBoth(&Sketch::Area); break;
    case GraphFamily::Line: drawBoth(&Sketch::Line); break;
    case GraphFamily::Scatter: drawBoth(&Sketch::Dots); break;
    case GraphFamily::Pie: sketch.Pie(); break;
    case GraphFamily::Bar:
    case GraphFamily::Column:
      // 3D is asked before stacked, so a 3D type gets the two rows whatever its stacking.
      DrawBars(sketch,
               traits.is3D      ? kRows
               : traits.stacked ? kStacks
                                : kClusters,
               traits.family == GraphFamily::Column);
      break;
  }
  return sketch.Finish();
}

}  // namespace kxchart
