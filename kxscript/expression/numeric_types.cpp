/*
 * Picks the instruction that converts between two numeric types from a table whose rows and
 * columns follow the order of kNumericTypes, so a change to that order must be made here too.
 */
#include "kxscript/expression/numeric_types.h"

namespace kxscript {
namespace {

using enum kxrun::Opcode;

/// By source type, then by target type.
constexpr std::array<NumericOpcodes, kNumericTypes.size()> kConversions = {{
    {NoOperation, IntToUint, IntToLong, IntToUlong, IntToDecimal, IntToReal, IntToDouble},
    {UintToInt, NoOperation, UintToLong, UintToUlong, UintToDecimal, UintToReal, UintToDouble},
    {LongToInt, LongToUint, NoOperation, LongToUlong, LongToDecimal, LongToReal, LongToDouble},
    {UlongToInt, UlongToUint, UlongToLong, NoOperation, UlongToDecimal, UlongToReal, UlongToDouble},
    {DecimalToInt, DecimalToUint, DecimalToLong, DecimalToUlong, NoOperation, DecimalToReal,
     DecimalToDouble},
    {RealToInt, RealToUint, RealToLong, RealToUlong, RealToDecimal, NoOperation, RealToDouble},
    {DoubleToInt, DoubleToUint, DoubleToLong, DoubleToUlong, DoubleToDecimal, DoubleToReal,
     NoOperation},
}};

}  // namespace

// The tests must precede the lookup: for a type outside kNumericTypes, NumericIndex gives 7, one
// past the last row. Long to Double reads row 2, column 6: LongToDouble.
std::optional<kxrun::Opcode> NumericConversion(kxrun::Type from, kxrun::Type to) {
  if (from == to || !IsNumeric(from) || !IsNumeric(to)) return std::nullopt;
  return kConversions[NumericIndex(from)][NumericIndex(to)];
}

}  // namespace kxscript
