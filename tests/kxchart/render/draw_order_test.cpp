/*
 * Compares DrawOrder with a slow, literal model of the same order on random lists of shapes, under
 * all three depth rules. OrderByInsertion builds the expected order one shape at a time and asks
 * GoesInFront where each belongs.
 */
#include "kxchart/render/draw_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kxchart {
namespace {

// Differing keys decide, the higher first; equal or absent ones leave it to the rule. On a full
// tie NearestEdge puts the added shape in front, through its <=, while FarthestEdge leaves it
// behind.
bool GoesInFront(const Depth& added, const Depth& listed, DepthRule rule) {
  if (added.key != kNoKey && listed.key != kNoKey && added.key != listed.key) {
    return added.key > listed.key;
  }
  switch (rule) {
    case DepthRule::FarthestEdge:
      return listed.farthest < added.farthest ||
             (listed.farthest == added.farthest && listed.nearest < added.nearest);
    case DepthRule::NearestEdge:
      return listed.nearest < added.nearest ||
             (listed.nearest == added.nearest && listed.farthest <= added.farthest);
    case DepthRule::Flat: break;
  }
  return false;
}

/// The order by definition: each shape, keyed ones first, goes before the first that it beats.
std::vector<size_t> OrderByInsertion(const std::vector<Depth>& shapes, DepthRule rule) {
  std::vector<size_t> order;
  for (const bool keyed : {true, false}) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      if ((shapes[i].key != kNoKey) != keyed) continue;
      const auto beaten = [&](size_t listed) {
        return GoesInFront(shapes[i], shapes[listed], rule);
      };
      // Without a beaten shape find_if returns the end, so the shape is appended.
      order.insert(std::ranges::find_if(order, beaten), i);
    }
  }
  return order;
}

TEST(DrawOrder, EqualsInsertingTheShapesOneByOne) {
  constexpr DepthKey kKeys[] = {kNoKey, kNoKey, kBackdropKey, 7, kFrontKey, kNoKey - 5};
  std::mt19937 random(3);
  const auto below = [&](size_t limit) { return static_cast<int32_t>(random() % limit); };
  for (int round = 0; round < 500; ++round) {
    std::vector<Depth> shapes(below(40));
    for (Depth& shape : shapes) {
      // Edges take five values each, -3 to 1 and -1 to 3, so ties are frequent.
      shape = {kKeys[below(std::size(kKeys))], below(5) - 3, below(5) - 1};
    }
    for (const DepthRule rule :
         {DepthRule::Flat, DepthRule::FarthestEdge, DepthRule::NearestEdge}) {
      ASSERT_EQ(DrawOrder(shapes, rule), OrderByInsertion(shapes, rule)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace kxchart
