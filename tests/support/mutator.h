#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace support {

/// Damages input in small ways; the same seed gives the same damage on every machine.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  /// A number from 0 to `limit` - 1.
  size_t Below(size_t limit) { return random_() % limit; }

  /// `bytes` after a few changes: bytes overwritten, runs removed or repeated, the end cut off.
  std::string Mutate(std::string bytes);

 private:
  void ChangeOnce(std::string& bytes);

  std::mt19937 random_;
};

}  // namespace support
