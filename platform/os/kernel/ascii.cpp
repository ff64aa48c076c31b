/*
 * Folds, searches, hashes, quotes and copies text byte by byte, with case handled by the
 * per-character ASCII helpers so that bytes above 0x7F pass unchanged.
 */
#include "kernel/ascii.h"

#include <cstdint>
#include <cstring>

namespace kernel {

std::string ToLower(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = ToLower(c);
  return folded;
}

std::string ToUpper(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = ToUpper(c);
  return folded;
}

size_t FindIgnoringCase(std::string_view text, std::string_view part, size_t from) {
  // Checking `at` first keeps the subtraction from wrapping; an empty part matches at `from`.
  for (size_t at = from; at <= text.size() && part.size() <= text.size() - at; ++at) {
    if (EqualsIgnoringCase(text.substr(at, part.size()), part)) return at;
  }
  return std::string_view::npos;
}

std::string Quoted(std::string_view text, char quote) {
  std::string quoted(1, quote);
  for (const char c : text) quoted.append(c == quote ? 2 : 1, c);
  quoted += quote;
  return quoted;
}

std::string WithCarriageReturns(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (const char c : text) {
    // Looks at the output so far, so an existing CR LF stays as it is.
    if (c == '\n' && !converted.ends_with('\r')) converted += '\r';
    converted += c;
  }
  return converted;
}

size_t CopyToField(std::span<char> field, std::string_view text) {
  if (field.empty()) return 0;
  // Leaves room for the NUL: "hello" in a field of 4 becomes "hel" and returns 3.
  const size_t count = std::min(text.size(), field.size() - 1);
  if (count > 0) std::memmove(field.data(), text.data(), count);
  field[count] = '\0';
  return count;
}

size_t HashIgnoringCase::operator()(std::string_view text) const {
  constexpr uint64_t kFnvOffset = 0xcbf29ce484222325;
  constexpr uint64_t kFnvPrime = 0x100000001b3;
  uint64_t hash = kFnvOffset;
  // Unsigned, or bytes above 0x7F could sign-extend into the high bits.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(ToLower(c))) * kFnvPrime;
  return hash;
}

}  // namespace kernel
