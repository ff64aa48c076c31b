#pragma once

/// KXNUMBER: fixed-point decimal arithmetic on records that the caller owns.
///
/// Rules that hold for every function unless it says otherwise:
///  - A function that yields a decimal takes the result first and returns it, or null on failure.
///    The result may be one of the operands.
///  - Operands are checked first (DECIMAL_NULL_POINTER, DECIMAL_BAD_SCALE), then the result.
///  - Results are normalised: at most 18 decimals and a magnitude below 2^63. Decimals that do not
///    fit are dropped; an integer part that does not fit is DECIMAL_OVERFLOW.
///  - Rounding is half away from zero.
///  - Nothing is allocated. Errors and warnings go to the library's own error record.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/// The value `magnitude / 10^scale`, in 14 bytes. Any record with a zero magnitude is zero.
typedef struct DecimalValue {
  uint16_t flags;         ///< DECIMAL_NEGATIVE; other bits are carried along and never read.
  int16_t scale;          ///< Number of decimals, 0 to DECIMAL_MAX_SCALE.
  uint16_t magnitude[5];  ///< Below 2^79, least significant word first.
} DecimalValue;

enum {
  DECIMAL_NEGATIVE = 1,
  DECIMAL_MAX_SCALE = 28,
  DECIMAL_MAX_RESULT_SCALE = 18,
  DECIMAL_TEXT_SIZE = 32,             ///< Room for the longest text and its NUL.
  DECIMAL_MAGNITUDE_OF_ZERO = -32767  ///< What MAGNITUDEOFDECIMAL says of zero.
};

/// Errors and warnings. After a warning the result is still delivered.
enum DecimalCode {
  DECIMAL_OK = 0,
  DECIMAL_NULL_POINTER = -301,
  DECIMAL_NO_TEXT = -302,
  DECIMAL_BAD_SCALE = -303,
  DECIMAL_OVERFLOW = -304,
  DECIMAL_ZERO_RESULT = -305,  ///< Warning: a value that is not zero became zero.
  DECIMAL_BAD_CHARACTER = -306,
  DECIMAL_OUT_OF_RANGE = -307,
  DECIMAL_DIGITS_DROPPED = -308,  ///< Warning: the result is rounded.
  DECIMAL_DIVISION_BY_ZERO = -309,
  DECIMAL_UNDEFINED_POWER = -310,
  DECIMAL_UNDEFINED_LOGARITHM = -311,
  DECIMAL_BAD_DECIMALS = -313  ///< A number of decimals outside 0 to 18.
};

// Text

/// Reads `[signs]digits[.digits][e[sign]digits]`; commas and surrounding blanks are ignored.
/// Trailing blanks and tabs are cut off `text` in place; a text without any is never written to.
/// The result is untouched on failure.
DecimalValue* CONVASCIITODECIMAL(DecimalValue* result, char* text);

/// Writes `a` with exactly its decimals into `buffer`, which holds DECIMAL_TEXT_SIZE bytes, and
/// returns it. A bad operand writes "(null)" and returns null.
char* CONVDECIMALTOASCII(char* buffer, const DecimalValue* a);

// From binary numbers

/// Exact, at scale 0.
DecimalValue* CONVINTTODECIMAL(DecimalValue* result, int16_t value);
DecimalValue* CONVUNSTODECIMAL(DecimalValue* result, uint16_t value);
DecimalValue* CONVLONGTODECIMAL(DecimalValue* result, int32_t value);
DecimalValue* CONVUNSLONGTODECIMAL(DecimalValue* result, uint32_t value);

/// With as many decimals as fit; 0.0 gives 0.00. A value that is too large, too small to show or
/// not a number fails and leaves 0.00 in the result.
DecimalValue* CONVDOUBLETODECIMAL(DecimalValue* result, const double* value);
DecimalValue* CONVFLOATTODECIMAL(DecimalValue* result, const float* value);

/// The same, rounded to `decimals` (0 to 18).
DecimalValue* CONVDOUBLETODECIMALROUND(DecimalValue* result, double value, int16_t decimals);

// To binary numbers: each returns `out`, and stores zero there when `a` is bad or out of range.

/// Rounded to a whole number.
int16_t* CONVDECTOINT(int16_t* out, const DecimalValue* a);
uint16_t* CONVDECTOUNS(uint16_t* out, const DecimalValue* a);
int32_t* CONVDECTOLONG(int32_t* out, const DecimalValue* a);
uint32_t* CONVDECTOUNSLONG(uint32_t* out, const DecimalValue* a);

/// To the precision of the type.
double* CONVDECTODOUBLE(double* out, const DecimalValue* a);
float* CONVDECTOFLOAT(float* out, const DecimalValue* a);

// Queries: for a bad operand each returns DECIMAL_NULL_POINTER or DECIMAL_BAD_SCALE.

/// 1, 0 or -1 as `a` is above, equal to or below `b`.
int16_t COMPAREDECIMAL(const DecimalValue* a, const DecimalValue* b);

/// 1, 0 or -1 as `a` is above, equal to or below zero.
int16_t TESTSIGNDECIMAL(const DecimalValue* a);

/// The power of ten of the leading digit: 2 for 123.45, -2 for 0.05.
int16_t MAGNITUDEOFDECIMAL(const DecimalValue* a);

/// The number of decimals.
int16_t DECIMALPRECISION(const DecimalValue* a);

// Arithmetic

/// Stores 0.00.
DecimalValue* ZERODECIMAL(DecimalValue* result);

/// A copy with the sign flipped, even that of a zero. Not normalised.
DecimalValue* CHANGESIGNDECIMAL(DecimalValue* result, const DecimalValue* a);

/// A copy without the sign; a negative zero keeps its flag. Not normalised.
DecimalValue* ABSOLUTEDECIMAL(DecimalValue* result, const DecimalValue* a);

/// The sum or difference at the larger of the two scales, as far as it fits.
DecimalValue* ADDDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b);
DecimalValue* SUBTRACTDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b);

/// The product with as many of its decimals as fit.
DecimalValue* MULTIPLYDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b);

/// The product at the larger of the two scales, which must not be above 18.
DecimalValue* MULTIPLYDECIMALANDROUND(DecimalValue* result, const DecimalValue* a,
                                      const DecimalValue* b);
DecimalValue* MULTIPLYDECIMALANDTRUNCATE(DecimalValue* result, const DecimalValue* a,
                                         const DecimalValue* b);

/// The quotient to about 20 digits and at most 18 decimals; its magnitude may pass 2^63. A zero
/// dividend is copied. A quotient too small to show is a failure.
DecimalValue* DIVIDEDECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b);

/// The quotient at the larger of the two scales, which must not be above 18.
DecimalValue* DIVIDEDECIMALANDROUND(DecimalValue* result, const DecimalValue* a,
                                    const DecimalValue* b);
DecimalValue* DIVIDEDECIMALANDTRUNCATE(DecimalValue* result, const DecimalValue* a,
                                       const DecimalValue* b);

/// The exact remainder of a truncating division, with the sign of `a`, at the larger of the two
/// scales. Not normalised.
DecimalValue* MODULODECIMAL(DecimalValue* result, const DecimalValue* a, const DecimalValue* b);

/// `x` to the power `y`. A negative `x` needs a `y` of scale 0 that is not zero and lies between
/// -32767 and 32767; a zero `x` needs a positive `y`. The result is untouched on failure.
DecimalValue* POWERDECIMAL(DecimalValue* result, const DecimalValue* x, const DecimalValue* y);

/// `a` with exactly `decimals` decimals (0 to 18).
DecimalValue* ROUNDDECIMAL(DecimalValue* result, const DecimalValue* a, int16_t decimals);
DecimalValue* TRUNCATEDECIMAL(DecimalValue* result, const DecimalValue* a, int16_t decimals);

#pragma GCC visibility pop
#ifdef __cplusplus
}

static_assert(sizeof(DecimalValue) == 14);
#endif
