/*
 * Converts VARIANT values between number types and fits values to the element type of an array. A
 * conversion from one type to another goes through a double, and one that fails leaves the value
 * as it was. SAFEARRAY::PutElement checks the indices, converts its own copy of the value and only
 * then stores it.
 */
#include "ole/automation.h"

#include <cmath>
#include <limits>

namespace ole {
namespace {

constexpr double kCurrencyScale = 10000;

std::optional<double> NumberOf(const VARIANT& value) {
  switch (TypeOf(value)) {
    case VT_I2: return std::get<int16_t>(value);
    case VT_I4: return std::get<int32_t>(value);
    case VT_R4: return std::get<float>(value);
    case VT_R8: return std::get<double>(value);
    case VT_CY:
      return static_cast<double>(std::get<CURRENCY>(value).tenThousandths) / kCurrencyScale;
    default: return std::nullopt;
  }
}

// Rounds in the current mode, by default halves to even, so 2.5 gives 2 and 3.5 gives 4.
template <typename Integer>
std::optional<Integer> Rounded(double number) {
  const double whole = std::nearbyint(number);
  const auto lowest = static_cast<double>(std::numeric_limits<Integer>::min());
  // The upper bound is -lowest, a power of two that a double holds exactly, as it does not hold
  // INT64_MAX. NaN fails both comparisons and so is refused too.
  if (!(whole >= lowest && whole < -lowest)) return std::nullopt;
  return static_cast<Integer>(whole);
}

template <typename Held, typename Number>
HRESULT Assign(VARIANT& value, std::optional<Number> number) {
  if (!number) return DISP_E_OVERFLOW;
  value = Held{*number};
  return S_OK;
}

}  // namespace

// The index serves as the type, so the alternatives of VARIANT must stand in the order of the VT_
// numbers. A held array pointer must not be null.
VARTYPE TypeOf(const VARIANT& value) {
  const auto* array = std::get_if<std::shared_ptr<const SAFEARRAY>>(&value);
  return array != nullptr ? (*array)->ElementType() | VT_ARRAY : VARTYPE(value.index());
}

HRESULT VariantChangeType(VARIANT& value, VARTYPE type) {
  if (type == VT_VARIANT || type == TypeOf(value)) return S_OK;
  const std::optional<double> number = NumberOf(value);
  if (!number) return DISP_E_TYPEMISMATCH;
  switch (type) {
    case VT_I2: return Assign<int16_t>(value, Rounded<int16_t>(*number));
    case VT_I4: return Assign<int32_t>(value, Rounded<int32_t>(*number));
    case VT_CY: return Assign<CURRENCY>(value, Rounded<int64_t>(*number * kCurrencyScale));
    case VT_R4:
      if (std::abs(*number) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      value = static_cast<float>(*number);
      return S_OK;
    case VT_R8: value = *number; return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

std::shared_ptr<SAFEARRAY> SAFEARRAY::Create(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds) {
  constexpr uint64_t kMaxElements = uint64_t{1} << 24;
  if (bounds.empty()) return nullptr;
  uint64_t count = 1;
  for (const SAFEARRAYBOUND& bound : bounds) {
    // Capped after each factor to keep the product from wrapping; one above the limit is enough to
    // refuse it.
    count = std::min(count * bound.count, kMaxElements + 1);
  }
  if (count > kMaxElements) return nullptr;

  auto array = std::make_shared<SAFEARRAY>();
  array->type_ = type;
  array->bounds_.assign(bounds.begin(), bounds.end());
  array->elements_.resize(count);
  return array;
}

HRESULT SAFEARRAY::PutElement(std::span<const int32_t> indices, VARIANT value) {
  if (indices.size() != bounds_.size()) return DISP_E_BADINDEX;
  size_t position = 0;
  for (size_t i = 0; i < indices.size(); ++i) {
    const int64_t offset = int64_t{indices[i]} - bounds_[i].lower;
    if (offset < 0 || offset >= bounds_[i].count) return DISP_E_BADINDEX;
    // The last index varies fastest: with counts 3 and 4 and offsets 1 and 3 the position is 1 * 4
    // + 3 = 7.
    position = position * bounds_[i].count + static_cast<size_t>(offset);
  }
  // Null is stored as it is, whatever the element type.
  if (TypeOf(value) != VT_NULL) {
    if (const HRESULT failure = VariantChangeType(value, type_)) return failure;
  }
  elements_[position] = std::move(value);
  return S_OK;
}

}  // namespace ole
