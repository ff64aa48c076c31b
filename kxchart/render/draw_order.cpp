#include "kxchart/render/draw_order.h"

#include <algorithm>
#include <utility>

namespace kxchart {
namespace {

/// A shape of higher rank is drawn first.
std::pair<int32_t, int32_t> RankOf(const Depth& shape, DepthRule rule) {
  switch (rule) {
    case DepthRule::FarthestEdge: return {shape.farthest, shape.nearest};
    case DepthRule::NearestEdge: return {shape.nearest, shape.farthest};
    case DepthRule::Flat: break;
  }
  return {};
}

}  // namespace

std::vector<size_t> DrawOrder(std::span<const Depth> shapes, DepthRule rule) {
  const bool laterWinsTies = rule == DepthRule::NearestEdge;
  const auto rank = [&](size_t index) { return RankOf(shapes[index], rule); };

  std::vector<size_t> keyed;
  std::vector<size_t> unkeyed;
  for (size_t i = 0; i < shapes.size(); ++i) {
    (shapes[i].key == kNoKey ? unkeyed : keyed).push_back(i);
  }
  for (std::vector<size_t>* group : {&keyed, &unkeyed}) {
    if (laterWinsTies) std::ranges::reverse(*group);
    std::ranges::stable_sort(*group, std::greater(), [&](size_t index) {
      return std::pair(shapes[index].key, rank(index));
    });
  }

  // The keyed shapes are not in order of rank, so this is no ordinary merge. But whatever an
  // unkeyed shape fails to precede, those of lower rank fail to precede too.
  const auto precedes = [&](size_t a, size_t b) {
    return laterWinsTies ? rank(a) >= rank(b) : rank(a) > rank(b);
  };
  std::vector<size_t> order;
  order.reserve(shapes.size());
  auto next = keyed.begin();
  for (const size_t index : unkeyed) {
    while (next != keyed.end() && !precedes(index, *next)) order.push_back(*next++);
    order.push_back(index);
  }
  order.insert(order.end(), next, keyed.end());
  return order;
}

}  // namespace kxchart
