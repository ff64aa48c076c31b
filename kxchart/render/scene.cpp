/*
 * Keeps the painters of a picture and the order in which they are drawn. The scene owns the
 * painters, while the draw list only points at them and is filled by SortPainters. DrawAll walks
 * that list from back to front, and HitTest walks it the other way to find what lies on top.
 */
#include "kxchart/render/scene.h"

#include <algorithm>

namespace kxchart {
namespace {

auto HasKind(PartKind kind) {
  return [kind](const auto& painter) { return painter->element().part.clickedKind == kind; };
}

}  // namespace

// The points lose their depth, but the extent keeps it for sorting.
Outline GraphScene::Project(std::span<const Point3> vertices) const {
  Outline outline{.is3D = true};
  outline.points.reserve(vertices.size());
  for (const Point3& vertex : vertices) {
    const Point3 projected = view.Apply(vertex);
    outline.points.push_back(projected.Flat());
    outline.extent.AddVertex(projected);
  }
  return outline;
}

void GraphScene::SortPainters(DepthRule rule) {
  drawList_.clear();
  AppendToDrawList(true, rule);
  AppendToDrawList(false, DepthRule::Flat);
}

void GraphScene::AppendToDrawList(bool is3D, DepthRule rule) {
  std::vector<const GraphPainter*> members;
  std::vector<Depth> depths;
  for (const auto& painter : painters_) {
    if (painter->is3D() != is3D) continue;
    const PaintExtent& extent = painter->extent();
    members.push_back(painter.get());
    depths.push_back({painter->element().key, extent.minimum.z, extent.maximum.z});
  }
  // DrawOrder's indexes refer to `depths`, so both vectors must be filled in step.
  for (const size_t index : DrawOrder(depths, rule)) drawList_.push_back(members[index]);
}

void GraphScene::DrawAll(DrawingTools& tools) const {
  for (const GraphPainter* painter : drawList_) {
    // A hidden painter stays in the list, and HitTest still asks it.
    if (!painter->element().hidden) painter->Draw(dcs, tools);
  }
}

void GraphScene::ReleaseAll() {
  drawList_.clear();
  painters_.clear();
}

const GraphPainter* GraphScene::FindPainter(PartKind kind) const {
  const auto found = std::ranges::find_if(painters_, HasKind(kind));
  return found == painters_.end() ? nullptr : found->get();
}

void GraphScene::RemovePainters(PartKind kind) {
  // Emptied whole, since its pointers to erased painters would dangle.
  drawList_.clear();
  std::erase_if(painters_, HasKind(kind));
}

const GraphPart* GraphScene::HitTest(Point point,
                                     const std::function<bool(const GraphPart&)>& exists) const {
  const auto topmost =
      std::find_if(drawList_.rbegin(), drawList_.rend(), [&](const GraphPainter* painter) {
        return painter->HitTest(point) && exists(painter->element().part);
      });
  // The part belongs to its painter, so the pointer is good only until that painter is removed.
  return topmost == drawList_.rend() ? nullptr : &(*topmost)->element().part;
}

}  // namespace kxchart
