#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "kxchart/render/painters.h"
#include "kxchart/render/view_matrix.h"

namespace kxchart {

/// The painters of one picture. Layouts add elements, which become painters at once; the scene
/// orders and draws those, and keeps them for hit tests until the next paint.
class GraphScene {
 public:
  DcPair dcs;
  ViewMatrix view;  ///< Must be built before a 3D element is added.

  /// Adds an element with one of the shapes of elements.h. Of painters that nothing else orders,
  /// those of earlier elements are drawn first, and within an element the one made last.
  template <typename Shape>
  void Add(const GraphElement& element, Shape&& shape) {
    const auto first = static_cast<std::ptrdiff_t>(painters_.size());
    std::forward<Shape>(shape).MakePainters(*this, element);
    std::reverse(painters_.begin() + first, painters_.end());
  }

  /// For the shapes.
  template <typename Painter, typename... Arguments>
  void AddPainter(Arguments&&... arguments) {
    painters_.push_back(std::make_unique<Painter>(std::forward<Arguments>(arguments)...));
  }

  Outline Project(std::span<const Point3> vertices) const;

  /// Puts the 3D painters, ordered by `rule`, behind the flat ones.
  void SortPainters(DepthRule rule);

  void DrawAll(DrawingTools& tools) const;
  void ReleaseAll();

  /// The first painter of that clicked kind, or null.
  const GraphPainter* FindPainter(PartKind kind) const;

  /// The scene must be sorted again before it is drawn or hit.
  void RemovePainters(PartKind kind);

  /// The part of the topmost painter at the point, among the parts that still `exist`; or null.
  const GraphPart* HitTest(Point point, const std::function<bool(const GraphPart&)>& exists) const;

 private:
  void AppendToDrawList(bool is3D, DepthRule rule);

  std::vector<std::unique_ptr<GraphPainter>> painters_;
  std::vector<const GraphPainter*> drawList_;
};

}  // namespace kxchart
