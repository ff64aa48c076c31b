#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kxchart {

/// Shapes with larger keys lie farther back and are drawn first.
using DepthKey = int32_t;

inline constexpr DepthKey kBackdropKey = 99999;
inline constexpr DepthKey kFrontKey = -1;
/// Such a shape is ordered by its depth in 3D, and drawn last in 2D.
inline constexpr DepthKey kNoKey = -99999;

/// The key `offset` farther back; no key stays no key.
constexpr DepthKey Behind(DepthKey key, int32_t offset) {
  return key == kNoKey ? kNoKey : key + offset;
}

struct Depth {
  DepthKey key = kNoKey;
  int32_t nearest = 0;
  int32_t farthest = 0;
};

/// How the depths of two shapes decide which is drawn first.
enum class DepthRule {
  Flat,          ///< They do not.
  FarthestEdge,  ///< The one that reaches farther back, then the one that starts farther back.
  NearestEdge,   ///< The other way round; of two alike, the later one.
};

/// The indexes of `shapes` in drawing order. Keys decide first, then the rule, then the given
/// order. A shape without a key goes before the first keyed one that the rule puts it before.
std::vector<size_t> DrawOrder(std::span<const Depth> shapes, DepthRule rule);

}  // namespace kxchart
