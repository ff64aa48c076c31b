/*
 * Wraps the arithmetic, text and floating-point code in functions that C can call on records owned
 * by the caller. A typical call opens an EntryScope, checks the operands and then the result
 * pointer, loads the records into Numbers, runs the operation, and stores or refuses the Outcome.
 * Loading comes before storing, which is what lets a result share a record with an operand. Codes
 * reach the caller through Report and the shared error state, so the scope has to be open before
 * the first check can fail.
 */
#include <algorithm>
#include <utility>

#include "kxnumber/arithmetic.h"
#include "kxnumber/decimal.h"
#include "kxnumber/error_state.h"
#include "kxnumber/floating.h"
#include "kxnumber/power.h"
#include "kxnumber/text.h"

using namespace kxnumber;

namespace {

/// The fault of the first bad operand.
template <typename... Rest>
DecimalCode CheckOperands(const DecimalValue* first, const Rest*... rest) {
  // Null is ruled out before the scale is read. Operands are taken from left to right, so a bad
  // scale in the first hides a null second.
  if (first == nullptr) return DECIMAL_NULL_POINTER;
  if (first->scale < 0 || first->scale > DECIMAL_MAX_SCALE) return DECIMAL_BAD_SCALE;
  if constexpr (sizeof...(rest) > 0) return CheckOperands(rest...);
  return DECIMAL_OK;
}

// Serves exports without operands, such as ZERODECIMAL, whose empty pack the template above cannot
// accept.
DecimalCode CheckOperands() { return DECIMAL_OK; }

// The std::nullptr_t converts to whichever pointer type the caller returns, be it DecimalValue* or
// char*.
std::nullptr_t Fail(DecimalCode code) {
  Report(code);
  return nullptr;
}

// A failure leaves `result` untouched. A warning is reported only after the store, so the callback
// runs when the record is already complete, and the caller still gets a non-null pointer.
DecimalValue* Deliver(DecimalValue* result, const Outcome& outcome) {
  if (outcome.failed) return Fail(outcome.code);
  outcome.number.Store(*result);
  if (outcome.code != DECIMAL_OK) Report(outcome.code);
  return result;
}

/// The frame of an export that yields a decimal.
template <typename Operation, typename... Operands>
[[gnu::flatten]] DecimalValue* Calculate(Entry entry, DecimalValue* result, Operation operation,
                                         const Operands*... operands) {
  // Must come first, because Report reads the entry that this sets. An export called while another
  // is running keeps the outer name.
  const EntryScope scope(entry);
  if (const DecimalCode fault = CheckOperands(operands...); fault != DECIMAL_OK) return Fail(fault);
  if (result == nullptr) return Fail(DECIMAL_NULL_POINTER);
  return Deliver(result, operation(Number::Load(*operands)...));
}

/// The frame of an export that answers a question, or else with the error's code.
template <typename Question, typename... Operands>
int16_t Ask(Entry entry, Question question, const Operands*... operands) {
  const EntryScope scope(entry);
  const DecimalCode fault = CheckOperands(operands...);
  if (fault == DECIMAL_OK) return static_cast<int16_t>(question(Number::Load(*operands)...));
  Report(fault);
  // The codes returned here, -301 and -303, cannot be mistaken for an answer: signs and
  // comparisons give -1 to 1, and scales run from 0 to 28.
  return static_cast<int16_t>(fault);
}

/// A binary operation, with its rounding if it takes one, in a form that the frame can inline.
template <auto operation, Rounding... rounding>
constexpr auto kBinary =
    [](const Number& a, const Number& b) { return operation(a, b, rounding...); };

// RoundTo tests `decimals`, so a bad operand or a null result is reported ahead of a bad number of
// decimals.
DecimalValue* ToDecimals(Entry entry, DecimalValue* result, const DecimalValue* a, int decimals,
                         Rounding rounding) {
  return Calculate(
      entry, result, [=](const Number& x) { return RoundTo(x, decimals, rounding); }, a);
}

// An int64_t holds every int16_t, uint16_t, int32_t and uint32_t, so one path serves all four
// integer exports without loss.
DecimalValue* FromInteger(Entry entry, DecimalValue* result, int64_t value) {
  return Calculate(entry, result, [=] { return Number::FromInteger(value); });
}

// Unlike Deliver, this writes to the result even on failure, so callers must have ruled out a null
// `result`.
DecimalValue* DeliverConverted(DecimalValue* result, const std::optional<Number>& number) {
  number.value_or(kPlainZero).Store(*result);
  return number ? result : Fail(DECIMAL_OUT_OF_RANGE);
}

// A float is widened to double without change, so 0.1f arrives as about 0.10000000149 and the
// extra digits show up in the decimal.
template <typename Real>
DecimalValue* FromReal(Entry entry, DecimalValue* result, const Real* value) {
  const EntryScope scope(entry);
  if (value == nullptr || result == nullptr) return Fail(DECIMAL_NULL_POINTER);
  return DeliverConverted(result, FromDouble(*value));
}

template <typename Integer>
Integer ToInteger(const Number& number) {
  // Rounds half away from zero, before the range is tested: 32767.5 becomes 32768 and no longer
  // fits an int16_t, while -0.4 becomes 0 and fits an unsigned type.
  const Number whole = DecRescale(number, 0).number;
  // The cap keeps the cast to int64_t in range. A capped value is still far beyond 32 bits, so the
  // test below rejects it for the integer types served here.
  const int64_t value =
      whole.Sign() * static_cast<int64_t>(std::min(whole.magnitude, kResultLimit - 1));
  if (!std::in_range<Integer>(value)) {
    Report(DECIMAL_OUT_OF_RANGE);
    return 0;
  }
  // Compares by value, not by scale: 2.00 equals 2 and passes silently, whereas 2.50 was rounded
  // to 3 and warns. An out-of-range value has already returned, so it is reported once.
  if (Compare(whole, number) != 0) Report(DECIMAL_DIGITS_DROPPED);
  return static_cast<Integer>(value);
}

// Returns `out` on every path, so failure shows only in the report and in the zero stored. A bad
// operand is reported in preference to a null `out`, which is why the store of zero needs its own
// null test.
template <typename Binary>
Binary* ToBinary(Entry entry, Binary* out, const DecimalValue* a) {
  const EntryScope scope(entry);
  if (const DecimalCode fault = CheckOperands(a); fault != DECIMAL_OK) {
    if (out != nullptr) *out = 0;
    Report(fault);
  } else if (out == nullptr) {
    Report(DECIMAL_NULL_POINTER);
  } else if constexpr (std::is_integral_v<Binary>) {
    *out = ToInteger<Binary>(Number::Load(*a));
  } else {
    *out = static_cast<Binary>(ToDouble(Number::Load(*a)));
  }
  return out;
}

}  // namespace

// The exit procedure that 16-bit Windows expects of a DLL, where 1 means success. It spells out
// its linkage and visibility because decimal.h, which sets both for the other exports, does not
// declare it.
extern "C" __attribute__((visibility("default"))) int16_t WEP(int16_t /*exitCode*/) { return 1; }

DecimalValue* CONVASCIITODECIMAL(DecimalValue* result, char* text) {
  const EntryScope scope(Entry::FromText);
  if (text == nullptr || *text == '\0') return Fail(DECIMAL_NO_TEXT);
  if (result == nullptr) return Fail(DECIMAL_NULL_POINTER);
  // Trimming writes to the caller's text, so it waits until both pointers have passed.
  const ParsedNumber parsed = Parse(TrimInPlace(text));
  // Does not end the call: the parsed outcome is still delivered. With the default handler this
  // code, coming first, outlasts one that Deliver may add.
  if (parsed.underflowed) Report(DECIMAL_OUT_OF_RANGE);
  return Deliver(result, parsed.outcome);
}

char* CONVDECIMALTOASCII(char* buffer, const DecimalValue* a) {
  const EntryScope scope(Entry::ToText);
  if (buffer == nullptr) return Fail(DECIMAL_NO_TEXT);
  if (const DecimalCode fault = CheckOperands(a); fault != DECIMAL_OK) {
    // Copies the whole literal, its NUL included, so 7 bytes are written.
    std::ranges::copy("(null)", buffer);
    return Fail(fault);
  }
  Format(Number::Load(*a), std::span<char, DECIMAL_TEXT_SIZE>(buffer, DECIMAL_TEXT_SIZE));
  return buffer;
}

DecimalValue* CONVINTTODECIMAL(DecimalValue* result, int16_t value) {
  return FromInteger(Entry::FromInt, result, value);
}

DecimalValue* CONVUNSTODECIMAL(DecimalValue* result, uint16_t value) {
  return FromInteger(Entry::FromUnsigned, result, value);
}

DecimalValue* CONVLONGTODECIMAL(DecimalValue* result, int32_t value) {
  return FromInteger(Entry::FromLong, result, value);
}

DecimalValue* CONVUNSLONGTODECIMAL(DecimalValue* result, uint32_t value) {
  return FromInteger(Entry::FromUnsignedLong, result, value);
}

DecimalValue* CONVDOUBLETODECIMAL(DecimalValue* result, const double* value) {
  return FromReal(Entry::FromDouble, result, value);
}

DecimalValue* CONVFLOATTODECIMAL(DecimalValue* result, const float* value) {
  return FromReal(Entry::FromFloat, result, value);
}

DecimalValue* CONVDOUBLETODECIMALROUND(DecimalValue* result, double value, int16_t decimals) {
  const EntryScope scope(Entry::FromDoubleRounded);
  // Here the number of decimals is tested before the result pointer, and a refusal leaves the
  // result as it was.
  if (!IsResultScale(decimals)) return Fail(DECIMAL_BAD_DECIMALS);
  if (result == nullptr) return Fail(DECIMAL_NULL_POINTER);
  return DeliverConverted(result, FromDouble(value, decimals));
}

int16_t* CONVDECTOINT(int16_t* out, const DecimalValue* a) {
  return ToBinary(Entry::ToInt, out, a);
}

uint16_t* CONVDECTOUNS(uint16_t* out, const DecimalValue* a) {
  return ToBinary(Entry::ToUnsigned, out, a);
}

int32_t* CONVDECTOLONG(int32_t* out, const DecimalValue* a) {
  return ToBinary(Entry::ToLong, out, a);
}

uint32_t* CONVDECTOUNSLONG(uint32_t* out, const DecimalValue* a) {
  return ToBinary(Entry::ToUnsignedLong, out, a);
}

double* CONVDECTODOUBLE(double* out, const DecimalValue* a) {
  return ToBinary(Entry::ToDouble, out, a);
}

float* CONVDECTOFLOAT(float* out, const DecimalValue* a) {
  return ToBinary(Entry::ToFloat, out, a);
}

int16_t COMPAREDECIMAL(const DecimalValue* a, const DecimalValue* b) {
  return Ask(Entry::Compare, Compare, a, b);
}

int16_t TESTSIGNDECIMAL(const DecimalValue* a) {
  return Ask(
      Entry::TestSign, [](const Number& x) { return x.Sign(); }, a);
}

int16_t MAGNITUDEOFDECIMAL(const DecimalValue* a) {
  const auto exponent = [](const Number& x) {
    // Zero has no leading digit, so it gets a value far below the real exponents, which cannot go
    // under -28 with at most 28 decimals.
    return x.IsZero() ? int{DECIMAL_MAGNITUDE_OF_ZERO} : x.LeadingExponent();
  };
  return Ask(Entry::Magnitude, exponent, a);
}

int16_t DECIMALPRECISION(const DecimalValue* a) {
  return Ask(
      Entry::Precision, [](const Number& x) { return x.scale; }, a);
}

DecimalValue* ZERODECIMAL(DecimalValue* result) {
  return Calculate(Entry::Zero, result, [] { return kPlainZero; });
}

DecimalValue* CHANGESIGNDECIMAL(DecimalValue* result, const DecimalValue* a) {
  return Calculate(
      Entry::ChangeSign, result, [](const Number& x) { return x.Negated(); }, a);
}

DecimalValue* ABSOLUTEDECIMAL(DecimalValue* result, const DecimalValue* a) {
  return Calculate(
      Entry::Absolute, result, [](const Number& x) { return x.Absolute(); }, a);
}

DecimalValue* ADDDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b) {
  return Calculate(Entry::Add, result, kBinary<Add>, a, b);
}

DecimalValue* SUBTRACTDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b) {
  // Flips the sign of a loaded copy, so the caller's `b` stays as it is. Errors carry
  // Entry::Subtract, since the inner Add opens no scope of its own.
  const auto subtract = [](const Number& x, const Number& y) { return Add(x, y.Negated()); };
  return Calculate(Entry::Subtract, result, subtract, a, b);
}

DecimalValue* MULTIPLYDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b) {
  return Calculate(Entry::Multiply, result, kBinary<Multiply>, a, b);
}

DecimalValue* MULTIPLYDECIMALANDROUND(DecimalValue* result, const DecimalValue* a,
                                      const DecimalValue* b) {
  return Calculate(Entry::MultiplyAndRound, result,
                   kBinary<MultiplyAtOperandScale, Rounding::HalfUp>, a, b);
}

// 1.5 * 1.5 = 2.25 is cut to 2.2 here; the rounding export above gives 2.3.
DecimalValue* MULTIPLYDECIMALANDTRUNCATE(DecimalValue* result, const DecimalValue* a,
                                         const DecimalValue* b) {
  return Calculate(Entry::MultiplyAndTruncate, result,
                   kBinary<MultiplyAtOperandScale, Rounding::Truncate>, a, b);
}

DecimalValue* DIVIDEDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b) {
  // Here alone a zero result is a failure, though it is stored like any other.
  bool vanished = false;
  // Calculate returns `result` for a mere warning, so the lambda has to note the vanished quotient
  // on the side. The flag stays false if a check fails before the lambda runs, and the null from
  // Calculate then passes through.
  const auto divide = [&](const Number& x, const Number& y) {
    const Outcome quotient = Divide(x, y);
    vanished = quotient.code == DECIMAL_ZERO_RESULT;
    return quotient;
  };
  DecimalValue* const delivered = Calculate(Entry::Divide, result, divide, a, b);
  return vanished ? nullptr : delivered;
}

DecimalValue* DIVIDEDECIMALANDROUND(DecimalValue* result, const DecimalValue* a,
                                    const DecimalValue* b) {
  return Calculate(Entry::DivideAndRound, result, kBinary<DivideAtOperandScale, Rounding::HalfUp>,
                   a, b);
}

// 2.00 / 3 gives 0.66 here and 0.67 in the rounding export above.
DecimalValue* DIVIDEDECIMALANDTRUNCATE(DecimalValue* result, const DecimalValue* a,
                                       const DecimalValue* b) {
  return Calculate(Entry::DivideAndTruncate, result,
                   kBinary<DivideAtOperandScale, Rounding::Truncate>, a, b);
}

DecimalValue* MODULODECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b) {
  return Calculate(Entry::Modulo, result, kBinary<Modulo>, a, b);
}

DecimalValue* POWERDECIMAL(DecimalValue* result, const DecimalValue* x, const DecimalValue* y) {
  return Calculate(Entry::Power, result, Power, x, y);
}

DecimalValue* ROUNDDECIMAL(DecimalValue* result, const DecimalValue* a, int16_t decimals) {
  return ToDecimals(Entry::Round, result, a, decimals, Rounding::HalfUp);
}

DecimalValue* TRUNCATEDECIMAL(DecimalValue* result, const DecimalValue* a, int16_t decimals) {
  // Digits are cut from the magnitude, so negatives move towards zero: -1.29 at one decimal
  // becomes -1.2.
  return ToDecimals(Entry::Truncate, result, a, decimals, Rounding::Truncate);
}
