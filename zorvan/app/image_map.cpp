/*
 * Finds the address that a click on an image leads to, by reading a text map file line by line.
 * ParseDirective splits a line into method, target and points, and IsInArea tests the click
 * against it. The first area that holds the click wins at once; without one, the nearest `point`
 * decides, and a `default` only when no `point` has coordinates.
 */
#include "zorvan/app/image_map.h"

#include <optional>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "zorvan/app/address.h"
#include "zorvan/app/local_files.h"

namespace zorvan {
namespace {

// ParseDirective leaves whatever follows this many pairs unread.
constexpr size_t kMaxPairs = 100;

struct MapPoint {
  double x = 0;
  double y = 0;
};

// `target` is a view into the parsed line, so a Directive must not outlive that line.
struct Directive {
  std::string method;
  std::string_view target;
  std::vector<MapPoint> points;
};

std::string_view TakeWord(std::string_view& line) {
  line = kernel::TrimLeft(line);
  const std::string_view word = line.substr(0, line.find_first_of(kernel::kWhiteSpace));
  line.remove_prefix(word.size());
  return word;
}

// Only a digit can begin a coordinate, so `-5` gives nothing. From `10,20` the first call takes
// 10, and the second skips the comma and takes 20.
std::optional<double> TakeCoordinate(std::string_view& line) {
  line = kernel::TrimLeft(line, " \t,");
  if (line.empty() || !kernel::IsDigit(line.front())) return std::nullopt;
  const auto number = kernel::ReadLeadingInteger(line);
  line.remove_prefix(number.length);
  return static_cast<double>(number.value);
}

/// Nothing when the last pair lacks its y.
std::optional<Directive> ParseDirective(std::string_view line) {
  Directive directive;
  directive.method = kernel::ToLower(TakeWord(line));
  directive.target = TakeWord(line);
  while (directive.points.size() < kMaxPairs) {
    const auto x = TakeCoordinate(line);
    if (!x) break;
    const auto y = TakeCoordinate(line);
    if (!y) return std::nullopt;
    directive.points.push_back({*x, *y});
  }
  return directive;
}

double SquaredDistance(MapPoint from, MapPoint to) {
  return (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
}

// Counts the edges that a ray from the click towards larger x meets; an odd count means inside.
// Starting from the last corner includes the closing edge. In the square (0,0), (10,0), (10,10),
// (0,10), a click at (5,5) meets only the edge at x = 10, so it is inside.
bool IsInPolygon(const std::vector<MapPoint>& corners, MapPoint click) {
  bool inside = false;
  MapPoint from = corners.back();
  for (const MapPoint& to : corners) {
    const bool spansRay = (from.y >= click.y) != (to.y >= click.y);
    // An edge with equal y at both ends never spans the ray, which keeps the divisor from being
    // zero.
    if (spansRay && from.x + (click.y - from.y) * (to.x - from.x) / (to.y - from.y) >= click.x) {
      inside = !inside;
    }
    from = to;
  }
  return inside;
}

bool IsInArea(const Directive& area, MapPoint click) {
  // Also ensures that IsInPolygon has a last corner to start from.
  if (area.points.size() < 2) return false;
  const MapPoint first = area.points[0];
  const MapPoint second = area.points[1];
  if (area.method == "poly") return IsInPolygon(area.points, click);
  if (area.method == "circle") {
    // The second point lies on the rim: centre (10,10) and rim (13,14) give 25, so a click at
    // (13,12), with 13, is inside.
    return SquaredDistance(first, click) <= SquaredDistance(first, second);
  }
  return area.method == "rect" && first.x <= click.x && click.x <= second.x && first.y <= click.y &&
         click.y <= second.y;
}

}  // namespace

ImageMapResult LookupImageMap(std::string_view path, gdi::Point click) {
  auto text = ReadBytes(path);
  if (!text) return {.error = "Couldn't open configuration file: " + std::string(path)};
  // A last line without its line end does not count.
  text->resize(text->rfind('\n') + 1);

  const MapPoint point{static_cast<double>(click.x), static_cast<double>(click.y)};
  std::string fallBack;
  std::optional<double> nearestPoint;
  for (const std::string& line : SplitLines(*text)) {
    if (line.starts_with('#')) continue;
    const auto directive = ParseDirective(line);
    if (!directive) return {.error = "Missing Y Coordinate"};
    if (IsInArea(*directive, point)) return {.target = MakeFullUrl(path, directive->target)};
    // Once a `point` has been measured, a later `default` no longer counts; an earlier one is
    // overwritten below.
    if (directive->method == "default" && !nearestPoint) fallBack = directive->target;
    if (directive->method != "point" || directive->points.empty()) continue;
    const double distance = SquaredDistance(directive->points.front(), point);
    // At equal distances the earlier line stays.
    if (nearestPoint && distance >= *nearestPoint) continue;
    nearestPoint = distance;
    fallBack = directive->target;
  }
  if (fallBack.empty()) return {.error = "No default specified."};
  return {.target = MakeFullUrl(path, fallBack)};
}

}  // namespace zorvan
