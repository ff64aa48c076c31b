// How a fuzz target reads its input: a few bytes of options at the front, then the file itself.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace fuzz {

/// The bytes that one run of a target is given, taken from the front.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  explicit FuzzInput(std::string_view bytes) : rest_(bytes) {}

  /// A number from 0 to `bound` - 1 made of the next byte, or 0 when the input is used up.
  int Below(int bound) {
    if (rest_.empty() || bound <= 1) return 0;
    const auto byte = static_cast<unsigned char>(rest_.front());
    rest_.remove_prefix(1);
    return byte % bound;
  }

  /// A number from 0 to `bound` - 1 made of the next two bytes.
  int Wide(int bound) { return (Below(256) * 256 + Below(256)) % std::max(bound, 1); }

  /// A value made of the next bytes as they lie, any value at all; zeros where the input ends.
  template <typename Value>
  Value Raw() {
    static_assert(std::is_trivially_copyable_v<Value>);
    std::array<char, sizeof(Value)> bytes{};
    const size_t count = std::min(bytes.size(), rest_.size());
    std::copy_n(rest_.begin(), count, bytes.begin());
    rest_.remove_prefix(count);
    return std::bit_cast<Value>(bytes);
  }

  /// The bytes up to the next `separator`, which is dropped; all the rest when there is none.
  std::string_view Until(char separator) {
    const size_t end = std::min(rest_.find(separator), rest_.size());
    const std::string_view taken = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return taken;
  }

  /// Everything not yet taken.
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
