#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace kxrun {

/// A value or none, kept apart from its holder, for a large value that few holders have: the
/// others pay for a pointer only. Copies copy the value.
template <typename Value>
class HeapOptional {
 public:
  HeapOptional() = default;
  HeapOptional(Value value) : value_(std::make_unique<Value>(std::move(value))) {}
  HeapOptional(const HeapOptional& other)
      : value_(other ? std::make_unique<Value>(*other) : nullptr) {}
  HeapOptional(HeapOptional&&) noexcept = default;
  HeapOptional& operator=(HeapOptional other) noexcept {
    value_ = std::move(other.value_);
    return *this;
  }
  ~HeapOptional() = default;

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return has_value(); }

  Value& operator*() { return *value_; }
  const Value& operator*() const { return *value_; }
  Value* operator->() { return value_.get(); }
  const Value* operator->() const { return value_.get(); }

  /// Throws `std::bad_optional_access` when there is none.
  const Value& value() const {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }

  /// A default value in place of any earlier one.
  Value& emplace() {
    value_ = std::make_unique<Value>();
    return *value_;
  }

  friend bool operator==(const HeapOptional& first, const HeapOptional& second) {
    return first && second ? *first == *second : first.has_value() == second.has_value();
  }
  friend bool operator==(const HeapOptional& first, const Value& second) {
    return first && *first == second;
  }

 private:
  std::unique_ptr<Value> value_;
};

}  // namespace kxrun
