// Results together with what is reported. No export reads the error record, so this program is
// linked with the library's objects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kxnumber/error_state.h"
#include "tests/kxnumber/decimal_test_support.h"

namespace kxnumber::test {
namespace {

// Expectations here are one string: the result as text, then every code reported on the way, as in
// "0.15" or "null -304". A missing or surplus report therefore fails the test just as a wrong
// digit does.
class DecimalRules : public testing::Test {
 protected:
  DecimalRules() {
    // The string is static and outlives a test, so leftovers must go. It has to be static because
    // the callback is a lambda without captures.
    reports_.clear();
    errorState = {
        .callback = [](int16_t code, uint16_t) { reports_ += " " + std::to_string(code); }};
  }

  /// `text`, then the codes reported since the last call.
  static std::string WithReports(const std::string& text) {
    // The argument is complete before this body runs, so codes reported while it was computed are
    // included. The exchange empties the record for the next call.
    return text + std::exchange(reports_, {});
  }
  static std::string Told(const DecimalValue* value) { return WithReports(Show(value)); }

  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  };

  void Check(BinaryOperation operation, const std::vector<Case>& cases) {
    for (const auto& [textA, textB, expected] : cases) {
      // Exactly builds the operands without the library's reader, which would round long ones or
      // refuse them.
      const DecimalValue a = Exactly(textA);
      const DecimalValue b = Exactly(textB);
      EXPECT_EQ(Told(operation(&result_, &a, &b)), expected) << textA << " and " << textB;
    }
  }

  template <typename Integer>
  static std::string Converted(Integer* (*convert)(Integer*, const DecimalValue*),
                               const char* text) {
    const DecimalValue value = Exactly(text);
    // A value that no test expects, so a 0 after a failure shows that the function wrote it.
    Integer out = 99;
    return WithReports(std::to_string(*convert(&out, &value)));
  }

  static inline std::string reports_;
  DecimalValue result_{};
};

TEST_F(DecimalRules, ReadsText) {
  // Some rules the cases fix: a repeated sign does not cancel itself, and a lone sign, point or
  // exponent reads as zero while an empty text is an error. The largest number accepted lies a
  // little below 2^63. Digits beyond the 18th decimal are rounded and reported as -308, and a
  // number too small to show becomes zero with two reports.
  const std::pair<std::string, const char*> cases[] = {
      {"1,234.5", "1234.5"},
      {"--5", "-5"},
      {"-0.0", "-0.0"},
      {"1.5e3", "1500"},
      {"15E-2", "0.15"},
      {"-", "0"},
      {".", "0"},
      {"e5", "0"},
      {" \t", "0"},
      {"", "null -302"},
      {"1.2.3", "null -306"},
      {"12a", "null -306"},
      {"1e", "null -306"},
      {"1e2.0", "null -306"},
      {".0000000000000000001", "0.000000000000000000 -308"},
      {".0000000000000000005", "0.000000000000000001 -308"},
      {".0000000000000000005.1", "0.000000000000000001 -308"},
      {"9221120237041090559", "9221120237041090559"},
      {"9221120237041090560", "null -307"},
      {"12345678901234567890e-5", "123456789012345.6789 -308"},
      {"99999999999999999999e-2", "1000000000000000000 -308"},
      {"1e19", "null -307"},
      {"1e65536", "null -307"},
      {"0.0e65536", "0"},
      {"1e-30", "0.000000000000000000 -307 -308"},
      {"1e-65536", "0.000000000000000000 -307 -308"},
  };
  // Copies each pair because the reader takes a writable text and the table is const.
  for (auto [text, expected] : cases) {
    EXPECT_EQ(Told(CONVASCIITODECIMAL(&result_, text.data())), expected) << text;
  }
}

TEST_F(DecimalRules, CutsTrailingBlanksAndLeavesOtherTextAlone) {
  char padded[] = "  12.50 \t";
  EXPECT_EQ(Told(CONVASCIITODECIMAL(&result_, padded)), "12.50");
  // The cut is made in the caller's buffer; blanks in front stay.
  EXPECT_STREQ(padded, "  12.50");
  // A literal may lie in read-only memory, so this would crash if the reader wrote to a text
  // without trailing blanks.
  EXPECT_EQ(Told(CONVASCIITODECIMAL(&result_, const_cast<char*>("7"))), "7");
}

TEST_F(DecimalRules, WritesText) {
  char text[DECIMAL_TEXT_SIZE];
  // All 80 bits set and 28 decimals: 31 characters, and one more for the terminator.
  const DecimalValue longest = Make((Wide{1} << 80) - 1, 28, true);
  const DecimalValue negativeZero = Make(0, 1, true);
  const DecimalValue bad = Make(1, 29);
  EXPECT_STREQ(CONVDECIMALTOASCII(text, &longest), "-0.0001208925819614629174706175");
  // The sign of a negative zero is not written, which is why Show adds it.
  EXPECT_STREQ(CONVDECIMALTOASCII(text, &negativeZero), "0.0");
  EXPECT_EQ(CONVDECIMALTOASCII(text, &bad), nullptr);
  EXPECT_EQ(CONVDECIMALTOASCII(nullptr, nullptr), nullptr);
  // After the bad scale the buffer holds "(null)". The two codes come from the last two calls, in
  // that order.
  EXPECT_EQ(WithReports(text), "(null) -303 -302");
}

TEST_F(DecimalRules, ConvertsIntegers) {
  // The size of this number does not fit in an int32_t, so simply negating it would overflow.
  EXPECT_EQ(Told(CONVLONGTODECIMAL(&result_, INT32_MIN)), "-2147483648");
  EXPECT_EQ(Told(CONVINTTODECIMAL(&result_, -1)), "-1");
  EXPECT_EQ(Told(CONVUNSTODECIMAL(&result_, 65535)), "65535");
  EXPECT_EQ(Told(CONVUNSLONGTODECIMAL(&result_, UINT32_MAX)), "4294967295");
  // Rounding comes before the range check: 32767.5 becomes 32768 and is too large, while -32768.4
  // becomes -32768 and fits.
  EXPECT_EQ(Converted(CONVDECTOINT, "32767.5"), "0 -307");
  EXPECT_EQ(Converted(CONVDECTOINT, "-32768.4"), "-32768 -308");
  EXPECT_EQ(Converted(CONVDECTOUNS, "-0.4"), "0 -308");
  EXPECT_EQ(Converted(CONVDECTOUNS, "-1"), "0 -307");
  EXPECT_EQ(Converted(CONVDECTOLONG, "-2.5"), "-3 -308");
  // This is 2^64 + 1. Its low 64 bits are 1, so ignoring the top word would give 1 instead of an
  // error.
  EXPECT_EQ(Converted(CONVDECTOLONG, "18446744073709551617"), "0 -307");
  EXPECT_EQ(Converted(CONVDECTOUNSLONG, "4294967295.00"), "4294967295");
}

TEST_F(DecimalRules, ConvertsFromFloatingPoint) {
  // A double of size 2^59 to 2^60 is a multiple of 128, so 2^63 / 10 is held as ...632, not
  // ...580.8, and that is what must come out. 2^63 is the first value too large, and 1e-19 would
  // vanish at 18 decimals, which counts as an error.
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.100000000000000000"},       {-1e18, "-1000000000000000000"}, {0.0, "0.00"},
      {0x1p63 / 10, "922337203685477632"}, {0x1p63, "null -307"},           {1e-19, "null -307"},
      {std::nan(""), "null -307"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Told(CONVDOUBLETODECIMAL(&result_, &value)), expected) << value;
  }
  // The last case failed, and a failure leaves zero in the result.
  EXPECT_EQ(Show(&result_), "0.00");

  const float quarter = 0.25F;
  EXPECT_EQ(Told(CONVFLOATTODECIMAL(&result_, &quarter)), "0.250000000000000000");
  EXPECT_EQ(Told(CONVFLOATTODECIMAL(&result_, nullptr)), "null -301");
  EXPECT_EQ(Told(CONVDOUBLETODECIMALROUND(&result_, -1.25, 1)), "-1.3");
  // At this size doubles are whole numbers, so adding 0.5 before cutting would land on ...498.
  EXPECT_EQ(Told(CONVDOUBLETODECIMALROUND(&result_, 0x1p52 + 1, 0)), "4503599627370497");
  // Zero has two decimals whatever number is asked for.
  EXPECT_EQ(Told(CONVDOUBLETODECIMALROUND(&result_, 0.0, 5)), "0.00");
  EXPECT_EQ(Told(CONVDOUBLETODECIMALROUND(&result_, 0.004, 2)), "null -307");
  // Both the target and the decimals are wrong; the decimals are checked first.
  EXPECT_EQ(Told(CONVDOUBLETODECIMALROUND(nullptr, 1, 19)), "null -313");
}

TEST_F(DecimalRules, ConvertsToFloatingPoint) {
  double out = 1;
  const auto converted = [&](const DecimalValue& value) { return *CONVDECTODOUBLE(&out, &value); };
  // 65536 has an empty lowest word, so the next word must carry its proper weight.
  EXPECT_EQ(converted(Make(65536, 12)), 6.5536e-8);
  EXPECT_EQ(converted(Exactly("-0.10000000000000000000000")), -0.1);
  EXPECT_DOUBLE_EQ(converted(Make(Wide{1} << 79, 28)), 0x1p79 / 1e28);
  EXPECT_FALSE(std::signbit(converted(Make(0, 28, true))));
  EXPECT_EQ(converted(Make(5, -1)), 0.0);

  float narrow = 0;
  const DecimalValue value = Exactly("2.5");
  EXPECT_EQ(*CONVDECTOFLOAT(&narrow, &value), 2.5F);
  EXPECT_EQ(CONVDECTOFLOAT(nullptr, &value), nullptr);
  // Only the bad scale and the null target were reported; the conversions before them were silent.
  EXPECT_EQ(WithReports(""), " -303 -301");
}

TEST_F(DecimalRules, AnswersQueriesAndKeepsNegativeZeros) {
  const DecimalValue value = Exactly("-123.45");
  const DecimalValue small = Exactly("0.05");
  const DecimalValue zero = Exactly("-0.0");
  const DecimalValue bad = Make(1, 29);
  // The power of ten of the first digit: 123.45 is 1.2345 * 10^2, and 0.05 is 5 * 10^-2.
  EXPECT_EQ(MAGNITUDEOFDECIMAL(&value), 2);
  EXPECT_EQ(MAGNITUDEOFDECIMAL(&small), -2);
  EXPECT_EQ(MAGNITUDEOFDECIMAL(&zero), DECIMAL_MAGNITUDE_OF_ZERO);
  EXPECT_EQ(DECIMALPRECISION(&value), 2);
  EXPECT_EQ(TESTSIGNDECIMAL(&value), -1);
  EXPECT_EQ(TESTSIGNDECIMAL(&zero), 0);
  EXPECT_EQ(Told(ABSOLUTEDECIMAL(&result_, &value)), "123.45");
  // A negative zero keeps its sign even here, though TESTSIGNDECIMAL calls it 0.
  EXPECT_EQ(Told(ABSOLUTEDECIMAL(&result_, &zero)), "-0.0");
  EXPECT_EQ(Told(CHANGESIGNDECIMAL(&result_, ZERODECIMAL(&result_))), "-0.00");
  // Errors come back as the return value here. The first operand is checked first, so its fault
  // wins when both are bad.
  EXPECT_EQ(COMPAREDECIMAL(&bad, nullptr), DECIMAL_BAD_SCALE);
  EXPECT_EQ(COMPAREDECIMAL(nullptr, &bad), DECIMAL_NULL_POINTER);
}

TEST_F(DecimalRules, AddsAtTheScaleThatFits) {
  // The sum keeps as many decimals as 63 bits allow. For 922337203685477580.75, dropping one digit
  // rounds to 9223372036854775808, which is 2^63 and just too large, so both decimals go and the
  // sum ends in 581. When even the whole part does not fit, the result is null.
  Check(ADDDECIMAL,
        {{"-1.5", "1.5", "-0.0"},
         {"1000000000000000", "0.000000001", "1000000000000000.000"},
         {"10000000000000000000000", "1", "null -304"},
         {"9223372036854775807.4", "0", "9223372036854775807"},
         {"9223372036854775807.5", "0", "null -304"},
         {"922337203685477580.75", "0", "922337203685477581"},
         {"120892581961462917.4706175", "120892581961462917.4706175", "241785163922925834.9"}});
  Check(SUBTRACTDECIMAL, {{"1.5", "2.25", "-0.75"}});
}

TEST_F(DecimalRules, MultipliesInStages) {
  // A product too small for 18 decimals becomes zero, keeps its sign and is reported, while a zero
  // operand gives an unsigned zero without a report.
  Check(MULTIPLYDECIMAL,
        {{"0.000000000000000001", "-0.000000000000000001", "-0.000000000000000000 -305"},
         {"-0.00", "1.5", "0.000"},
         {"3.14159265358979323846264", "2.71828182845904523536028", "8.539734222673567065"},
         {"10000000000", "10000000000", "null -304"}});
  // Here the scale is fixed at the larger of the two. 1.000000000000000000 times 10 would need
  // 10^19 at 18 decimals, so it fails instead of giving up decimals.
  Check(MULTIPLYDECIMALANDROUND, {{"1.25", "0.5", "0.63"},
                                  {"0.01", "0.1", "0.00 -305"},
                                  {"0.0000000000000000001", "0", "null -313"},
                                  {"1.000000000000000000", "10", "null -304"}});
  // The product is rounded to 23 decimals before it is truncated.
  Check(MULTIPLYDECIMALANDTRUNCATE,
        {{"1.25", "0.5", "0.62"},
         {"1.000000000000000001", "0.999999999999999999", "1.000000000000000000"}});
}

TEST_F(DecimalRules, DividesToAsManyDecimalsAsFit) {
  // Unlike sums and products, a quotient may use more than 63 bits, as the third case shows. A
  // zero dividend keeps its scale and sign, and a quotient too small to show is an error.
  Check(DIVIDEDECIMAL, {{"2", "-3", "-0.666666666666666667"},
                        {"100000000000000000", "3", "33333333333333333.333"},
                        {"10000000000000000000000", "1", "10000000000000000000000.0"},
                        {"-0.00", "7", "-0.00"},
                        {"0.0000000000000000000015", "0.001", "0.000000000000000002"},
                        {"1000000000000000000", "0.000001", "null -304"},
                        {"0", "0", "null -309"},
                        {"-0.000000000000000001", "1000000000000000000", "null -305"}});
  // Left behind by the last case, which failed.
  EXPECT_EQ(Show(&result_), "0.000000000000000000");
  // At a fixed scale a vanishing quotient is still returned, as zero with a report. Too many
  // decimals are reported before a zero divisor.
  Check(DIVIDEDECIMALANDROUND, {{"-0.01", "3", "0.00 -305"},
                                {"0.0000000000000000001", "0", "null -313"},
                                {"1", "0", "null -309"}});
  // 20 holds the first divisor 29 times, not 30, because 0.666666666666666667 is slightly more
  // than two thirds. What remains is 20 - 19.333333333333333343.
  Check(MODULODECIMAL, {{"20", "0.666666666666666667", "0.666666666666666657"},
                        {"1000000000000000000", "0.03", "0.01"},
                        {"1", "0.0", "null -309"}});
}

TEST_F(DecimalRules, RoundsToDecimals) {
  const DecimalValue value = Exactly("-0.4");
  // Rounding down to nothing keeps the sign and reports -305. Rounding that negative zero again,
  // in place, drops the sign.
  EXPECT_EQ(Told(ROUNDDECIMAL(&result_, &value, 0)), "-0 -305");
  EXPECT_EQ(Told(ROUNDDECIMAL(&result_, &result_, 3)), "0.000");
  EXPECT_EQ(Told(ROUNDDECIMAL(&result_, &value, 19)), "null -313");
  // Here the pointer is checked before the decimals, the reverse of CONVDOUBLETODECIMALROUND.
  EXPECT_EQ(Told(TRUNCATEDECIMAL(nullptr, &value, -1)), "null -301");
}

TEST_F(DecimalRules, RaisesToPowers) {
  // A negative base needs an exponent written without decimals: 2 works, 2.0 gives -311. For a
  // base of zero or below, an exponent of zero is an error. Too large a result is null, too small
  // a one is zero with a report.
  Check(POWERDECIMAL, {{"2", "10", "1024"},
                       {"-2", "3", "-8"},
                       {"-2", "-2", "0.250000000000000000"},
                       {"2", "0.5", "1.414213562373095049"},
                       {"9", "0.5", "3.000000000000000000"},
                       {"1000", "-1.5", "0.000031622776601684"},
                       {"5", "0", "1"},
                       {"0", "2", "0.00"},
                       {"0", "0", "null -310"},
                       {"-2", "0", "null -310"},
                       {"-2", "2.0", "null -311"},
                       {"10", "44", "null -304"},
                       {"10", "18.7", "null -304"},
                       {"0.1", "-30", "null -304"},
                       {"10", "-44", "0.00 -305"},
                       {"10", "-18.5", "0.00 -305"}});
}

TEST(DecimalErrorRecord, KeepsTheFirstReportUnlessItOnlyWarnedOfRounding) {
  // This test has no fixture, so it clears the record itself.
  errorState = {};
  const auto first = [] {
    return std::pair<int, int>(errorState.firstCode, errorState.firstEntry);
  };
  const DecimalValue half = Exactly("0.5");
  int32_t whole = 0;

  CONVDECTOLONG(&whole, &half);
  EXPECT_EQ(first(), std::pair(-308, 191));
  CONVINTTODECIMAL(nullptr, 1);
  // The rounding warning gives way to the first real error. After that neither a new warning nor
  // another error replaces it.
  EXPECT_EQ(first(), std::pair(-301, 136));
  CONVDECTOLONG(&whole, &half);
  CONVASCIITODECIMAL(nullptr, nullptr);
  EXPECT_EQ(first(), std::pair(-301, 136));
}

}  // namespace
}  // namespace kxnumber::test
