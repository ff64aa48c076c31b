// The values of tokens, which wait between the lexer and the action that takes them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory_resource>
#include <span>
#include <string_view>
#include <variant>

#include "kxcore/types.h"
#include "kxnumber/decimal.h"
#include "kxscript/trace.h"

namespace kxscript {

/// Followed by a zero.
struct TokenText {
  std::span<char> characters;

  std::string_view view() const {
    return characters.empty() ? "" : std::string_view(characters.data(), characters.size());
  }
};

struct TokenTime {
  DateTimeValue time;
};

struct TokenDate {
  DateTimeValue date;
};

using TokenValue =
    std::variant<TokenText, uint32_t, float, double, DecimalValue, TokenTime, TokenDate>;

class TokenValues {
 public:
  TokenValues(DebugRecord* debug, std::pmr::memory_resource* memory)
      : debug_(debug), value_queue_(memory) {}

  void Put(const TokenValue& value) {
    if (kxcore::IsTracing(debug_)) Trace("Set", value);
    value_queue_.push_back(value);
    ++put_count_;
  }

  /// The oldest value; zero or empty when there is none or it is of another kind.
  template <typename Value>
  Value Take() {
    Value value{};
    if (!value_queue_.empty()) {
      if (const Value* oldest = std::get_if<Value>(&value_queue_.front())) value = *oldest;
      value_queue_.pop_front();
    }
    if (kxcore::IsTracing(debug_)) Trace("Get", value);
    return value;
  }

  size_t size() const { return value_queue_.size(); }

  /// How many values were ever queued: cheaper to ask than size().
  size_t put_count() const { return put_count_; }

  /// Drops all but the `kept` newest values.
  void gr_discard_lex_values(size_t kept = 0) {
    while (value_queue_.size() > kept) value_queue_.pop_front();
  }

 private:
  void Trace(std::string_view verb, const TokenValue& value) const;

  DebugRecord* debug_;
  std::pmr::deque<TokenValue> value_queue_;
  size_t put_count_ = 0;
};

}  // namespace kxscript
