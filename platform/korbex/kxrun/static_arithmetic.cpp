#include "platform/korbex/kxrun/static_arithmetic.h"

#include <cmath>
#include <limits>
#include <tuple>

#include "kernel/bytes.h"
#include "kernel/saturate.h"
#include "kxcore/types.h"
#include "kxrun/constant_pool.h"

namespace kxrun {
namespace {

bool IsInteger(Type type) {
  return type == Type::Int || type == Type::UInt || type == Type::Long || type == Type::ULong;
}

std::optional<StaticValue> MakeFloating(Type type, double value) {
  const double limit =
      type == Type::Real ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  if (!(std::abs(value) <= limit)) return std::nullopt;
  return StaticValue{type, type == Type::Real ? static_cast<float>(value) : value};
}

std::optional<StaticValue> DecimalResult(const DecimalValue* result) {
  return result ? std::optional(MakeDecimal(*result)) : std::nullopt;
}

std::optional<StaticValue> ConvertInteger(int64_t value, Type type) {
  if (IsInteger(type)) return MakeInteger(type, value);
  if (type != Type::Decimal) return MakeFloating(type, static_cast<double>(value));
  DecimalValue result{};
  return DecimalResult(value < 0 ? CONVLONGTODECIMAL(&result, static_cast<int32_t>(value))
                                 : CONVUNSLONGTODECIMAL(&result, static_cast<uint32_t>(value)));
}

std::optional<StaticValue> ConvertFloating(double value, Type from, Type type) {
  if (IsInteger(type)) return MakeInteger(type, kernel::Saturate<int64_t>(value));
  if (type != Type::Decimal) return MakeFloating(type, value);
  DecimalValue result{};
  if (from == Type::Double) return DecimalResult(CONVDOUBLETODECIMAL(&result, &value));
  const auto real = static_cast<float>(value);
  return DecimalResult(CONVFLOATTODECIMAL(&result, &real));
}

std::optional<StaticValue> ConvertDecimal(const DecimalValue& value, Type type) {
  if (!IsInteger(type)) {
    double result = 0;
    return MakeFloating(type, *CONVDECTODOUBLE(&result, &value));
  }
  DecimalValue whole{};
  if (!TRUNCATEDECIMAL(&whole, &value, 0)) return std::nullopt;
  const int64_t lowBits = kernel::Load<uint32_t>(whole.magnitude);
  return MakeInteger(type, whole.flags & DECIMAL_NEGATIVE ? -lowBits : lowBits);
}

std::optional<int64_t> IntegerPower(int64_t base, int64_t exponent) {
  if (exponent < 0 && base == 0) return std::nullopt;
  if (exponent < 0 && std::abs(base) > 1) return 0;
  uint32_t result = 1;
  auto square = static_cast<uint32_t>(base);
  for (exponent = std::abs(exponent); exponent > 0; exponent /= 2, square *= square) {
    if (exponent % 2 == 1) result *= square;
  }
  return result;
}

std::optional<int64_t> CalculateInteger(Operator operation, int64_t left, int64_t right) {
  switch (operation) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return static_cast<uint32_t>(left) * static_cast<uint32_t>(right);
    case Operator::Divide: return right == 0 ? std::nullopt : std::optional(left / right);
    case Operator::Power: return IntegerPower(left, right);
  }
  return std::nullopt;
}

double CalculateFloating(Operator operation, double left, double right) {
  switch (operation) {
    case Operator::Add: return left + right;
    case Operator::Subtract: return left - right;
    case Operator::Multiply: return left * right;
    case Operator::Divide: return right == 0 ? NAN : left / right;
    case Operator::Power: return std::pow(left, right);
  }
  return NAN;
}

/// In the order of `Operator`.
constexpr decltype(&ADDDECIMAL) kDecimalOperations[] = {
    ADDDECIMAL, SUBTRACTDECIMAL, MULTIPLYDECIMAL, DIVIDEDECIMAL, POWERDECIMAL};

auto Chronological(const std::string& bytes) {
  const DateTimeValue at = RecordFrom<DateTimeValue>(bytes).value_or(DateTimeValue{});
  return std::tuple(at.year, at.month, at.day, at.hour, at.minute, at.second, at.microseconds);
}

}  // namespace

StaticValue MakeInteger(Type type, int64_t value) {
  switch (type) {
    case Type::UInt: return {type, int64_t{static_cast<uint16_t>(value)}};
    case Type::Long: return {type, int64_t{static_cast<int32_t>(value)}};
    case Type::ULong: return {type, int64_t{static_cast<uint32_t>(value)}};
    default: return {type, int64_t{static_cast<int16_t>(value)}};
  }
}

StaticValue MakeDecimal(const DecimalValue& value) {
  return {Type::Decimal, std::string(BytesOf(value))};
}

std::optional<DecimalValue> DecimalOf(const StaticValue& value) {
  const auto* bytes = std::get_if<std::string>(&value.content);
  return bytes && value.type == Type::Decimal ? RecordFrom<DecimalValue>(*bytes) : std::nullopt;
}

std::optional<StaticValue> Convert(StaticValue value, Type type) {
  if (value.type == type || type == Type::Any || (IsClassType(type) && IsClassType(value.type))) {
    return value;
  }
  const auto* integer = std::get_if<int64_t>(&value.content);
  const auto* text = std::get_if<std::string>(&value.content);
  if (integer && value.type == Type::Char && type == Type::String) {
    return StaticValue{type, std::string(*integer == 0 ? 0 : 1, static_cast<char>(*integer))};
  }
  if (text && value.type == Type::String && type == Type::Char) {
    return MakeInteger(type, static_cast<unsigned char>((*text)[0]));
  }

  if (ClassOf(value.type) != TypeClass::Numeric || ClassOf(type) != TypeClass::Numeric) {
    return std::nullopt;
  }
  if (integer) return ConvertInteger(*integer, type);
  if (const auto* floating = std::get_if<double>(&value.content)) {
    return ConvertFloating(*floating, value.type, type);
  }
  const std::optional<DecimalValue> decimal = DecimalOf(value);
  return decimal ? ConvertDecimal(*decimal, type) : std::nullopt;
}

std::optional<StaticValue> Calculate(Operator operation, const StaticValue& left,
                                     const StaticValue& right) {
  if (left.type != right.type || left.content.index() != right.content.index()) return std::nullopt;
  if (const auto* integer = std::get_if<int64_t>(&left.content)) {
    const auto result = CalculateInteger(operation, *integer, std::get<int64_t>(right.content));
    return result ? std::optional(MakeInteger(left.type, *result)) : std::nullopt;
  }
  if (const auto* floating = std::get_if<double>(&left.content)) {
    return MakeFloating(left.type,
                        CalculateFloating(operation, *floating, std::get<double>(right.content)));
  }
  const std::optional<DecimalValue> first = DecimalOf(left);
  const std::optional<DecimalValue> second = DecimalOf(right);
  if (!first || !second) return std::nullopt;
  DecimalValue result{};
  return DecimalResult(kDecimalOperations[size_t(operation)](&result, &*first, &*second));
}

std::optional<StaticValue> Negate(const StaticValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value.content)) {
    return MakeInteger(value.type, -*integer);
  }
  if (const auto* floating = std::get_if<double>(&value.content)) {
    return MakeFloating(value.type, -*floating);
  }
  std::optional<DecimalValue> decimal = DecimalOf(value);
  return decimal ? DecimalResult(CHANGESIGNDECIMAL(&*decimal, &*decimal)) : std::nullopt;
}

std::optional<std::partial_ordering> Order(const StaticValue& left, const StaticValue& right) {
  if (left.content.index() != right.content.index()) return std::nullopt;
  if (const auto* integer = std::get_if<int64_t>(&left.content)) {
    return *integer <=> std::get<int64_t>(right.content);
  }
  if (const auto* floating = std::get_if<double>(&left.content)) {
    return *floating <=> std::get<double>(right.content);
  }
  const auto* bytes = std::get_if<std::string>(&left.content);
  if (!bytes) return std::nullopt;
  if (const auto first = DecimalOf(left), second = DecimalOf(right); first && second) {
    return COMPAREDECIMAL(&*first, &*second) <=> 0;
  }
  const auto& otherBytes = std::get<std::string>(right.content);
  if (left.type == Type::String) return *bytes <=> otherBytes;
  return Chronological(*bytes) <=> Chronological(otherBytes);
}

}  // namespace kxrun
