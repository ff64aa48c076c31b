#pragma once

// What the engine computes while a script is compiled.

#include <optional>

#include "kxnumber/decimal.h"
#include "kxrun/class_record.h"
#include "kxrun/static_value.h"
#include "kxrun/value.h"

namespace kxrun {

/// Runs the code of an initial value: literals, operators, conversions and array lists, up to the
/// end instruction. Nothing when it does anything else, or has no value, as in a division by zero.
std::optional<StaticValue> Evaluate(const ClassRecord& record, const PcodeBuffer& code);

/// Stores `value` as the initial value of `variable`, and brings the elements of an array to the
/// variable's type. False, with nothing stored, when one cannot be converted.
bool SetInitialValue(Variable& variable, StaticValue value);

/// The number that a long, real, double or decimal value holds, as another type. Fractions are cut
/// off, and an integer that is too wide keeps its low bits.
int16_t ToInt(const RunValue& value);
uint16_t ToUInt(const RunValue& value);
int32_t ToLong(const RunValue& value);
uint32_t ToULong(const RunValue& value);
DecimalValue ToDecimal(const RunValue& value);
float ToReal(const RunValue& value);
double ToDouble(const RunValue& value);

}  // namespace kxrun
