#include "kxrun/evaluator.h"
#include "platform/korbex/kxrun/static_arithmetic.h"

namespace kxrun {
namespace {

StaticValue NumberIn(const RunValue& value) {
  switch (Type(value.type)) {
    case Type::Real: return {Type::Real, value.content.realValue};
    case Type::Double: return {Type::Double, *static_cast<const double*>(value.content.pointer)};
    case Type::Decimal:
      return MakeDecimal(*static_cast<const DecimalValue*>(value.content.pointer));
    default: return MakeInteger(Type::Long, value.content.longValue);
  }
}

/// A number that `type` cannot hold reads as zero.
template <typename Result, typename Content>
Result NumberAs(const RunValue& value, Type type) {
  const std::optional<StaticValue> converted = Convert(NumberIn(value), type);
  return converted ? static_cast<Result>(std::get<Content>(converted->content)) : Result{};
}

}  // namespace

int16_t ToInt(const RunValue& value) { return NumberAs<int16_t, int64_t>(value, Type::Int); }
uint16_t ToUInt(const RunValue& value) { return NumberAs<uint16_t, int64_t>(value, Type::UInt); }
int32_t ToLong(const RunValue& value) { return NumberAs<int32_t, int64_t>(value, Type::Long); }
uint32_t ToULong(const RunValue& value) { return NumberAs<uint32_t, int64_t>(value, Type::ULong); }
float ToReal(const RunValue& value) { return NumberAs<float, double>(value, Type::Real); }
double ToDouble(const RunValue& value) { return NumberAs<double, double>(value, Type::Double); }

DecimalValue ToDecimal(const RunValue& value) {
  const std::optional<StaticValue> converted = Convert(NumberIn(value), Type::Decimal);
  return converted ? DecimalOf(*converted).value_or(DecimalValue{}) : DecimalValue{};
}

}  // namespace kxrun
