// The shared library at work, and against schoolbook arithmetic on decimal digits.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/kxnumber/decimal_test_support.h"

namespace kxnumber::test {
namespace {

// Takes the text by value because the reader wants a writable buffer and may cut trailing blanks
// from it.
DecimalValue Read(std::string text) {
  DecimalValue value{};
  EXPECT_NE(CONVASCIITODECIMAL(&value, text.data()), nullptr);
  return value;
}

TEST(Decimal, PricesAnInvoice) {
  const DecimalValue price = Read("19.99");
  const DecimalValue quantity = Read("3");
  const DecimalValue taxRate = Read("0.0825");
  DecimalValue sum{};
  EXPECT_EQ(Show(MULTIPLYDECIMALANDROUND(&sum, &price, &quantity)), "59.97");
  // The target is also an operand here, which the library must allow. 59.97 * 0.0825 is 4.947525,
  // kept to the four decimals of the finer operand.
  EXPECT_EQ(Show(MULTIPLYDECIMALANDROUND(&sum, &sum, &taxRate)), "4.9475");
  EXPECT_EQ(Show(ROUNDDECIMAL(&sum, &sum, 2)), "4.95");

  DecimalValue balance = Read("1000.00");
  const DecimalValue growth = Read("1.05");
  // Each year's balance is rounded to cents before the next one is computed. Rounding once at the
  // end would give 1795.86 instead of 1795.88.
  for (int year = 0; year < 12; ++year) MULTIPLYDECIMALANDROUND(&balance, &balance, &growth);
  EXPECT_EQ(Show(&balance), "1795.88");
}

TEST(Decimal, NormalisesALongQuotientOnlyWhenItIsUsed) {
  const DecimalValue hundred = Read("100");
  const DecimalValue three = Read("3");
  const DecimalValue zero = Read("0");
  DecimalValue third{};
  EXPECT_EQ(Show(DIVIDEDECIMAL(&third, &hundred, &three)), "33.333333333333333333");
  // The quotient has 20 digits, more than 63 bits can hold. Adding zero forces it back into that
  // range, which costs one decimal.
  EXPECT_EQ(Show(ADDDECIMAL(&third, &third, &zero)), "33.33333333333333333");
}

/// A natural number of any size, as decimal digits, least significant first.
class Natural {
 public:
  // Zero has no digits at all, and no number keeps leading zeros. Equality and ordering depend on
  // this, as they compare digit counts.
  Natural(Wide value = 0) {
    for (; value != 0; value /= 10) digits_.push_back(static_cast<int>(value % 10));
  }

  Natural Shifted(int zeros) const {
    Natural result = *this;
    // Zero must stay empty, or it would gain digits and differ from Natural(0).
    if (!digits_.empty()) result.digits_.insert(result.digits_.begin(), zeros, 0);
    return result;
  }

  Natural operator+(const Natural& other) const { return Plus(other, 1); }
  // The left side must not be smaller than the right: there is no sign, and a borrow out of the
  // top digit would be lost.
  Natural operator-(const Natural& other) const { return Plus(other, -1); }

  // Works from the most significant digit down, multiplying by ten and adding. For 12 * 34 the
  // product goes 34, then 340 + 68 = 408.
  Natural operator*(const Natural& other) const {
    Natural product;
    for (size_t i = digits_.size(); i-- > 0;) product = product.Shifted(1).Plus(other, digits_[i]);
    return product;
  }

  /// Quotient and remainder.
  std::pair<Natural, Natural> DividedBy(const Natural& divisor) const {
    Natural quotient;
    Natural rest;
    // Long division: bring down a digit, then subtract the divisor as often as it fits, at most
    // nine times. For 47 / 5 the rest goes 4, 47, 2 and the quotient ends at 9. A zero divisor
    // would loop for ever.
    for (size_t i = digits_.size(); i-- > 0;) {
      rest = rest.Shifted(1) + Natural(digits_[i]);
      quotient = quotient.Shifted(1);
      for (; rest >= divisor; rest = rest - divisor) quotient = quotient + Natural(1);
    }
    return {quotient, rest};
  }

  // A half rounds up in size, so away from zero once the sign is put back: 5 over 2 leaves 1, and
  // 1 + 1 >= 2 gives 3.
  Natural Over(const Natural& divisor, bool round) const {
    const auto [quotient, rest] = DividedBy(divisor);
    return quotient + Natural(round && rest + rest >= divisor);
  }

  bool operator==(const Natural&) const = default;
  std::strong_ordering operator<=>(const Natural& other) const {
    if (digits_.size() != other.digits_.size()) return digits_.size() <=> other.digits_.size();
    // Digits are stored from the least significant, hence the reverse iterators.
    return std::lexicographical_compare_three_way(digits_.rbegin(), digits_.rend(),
                                                  other.digits_.rbegin(), other.digits_.rend());
  }

 private:
  // Adds `other` times `factor`, where the factor is -1 or a digit. One extra place is enough, as
  // even nine times a number is at most one digit longer.
  Natural Plus(const Natural& other, int factor) const {
    Natural sum = *this;
    sum.digits_.resize(std::max(digits_.size(), other.digits_.size()) + 1);
    int carry = 0;
    for (size_t i = 0; i < sum.digits_.size(); ++i) {
      const int total =
          sum.digits_[i] + carry + (i < other.digits_.size() ? other.digits_[i] * factor : 0);
      // The 10 keeps the digit from going negative when subtracting. In 12 - 5 the first total is
      // -3, which gives digit 7 and carry -1.
      sum.digits_[i] = (total + 10) % 10;
      carry = (total - sum.digits_[i]) / 10;
    }
    while (!sum.digits_.empty() && sum.digits_.back() == 0) sum.digits_.pop_back();
    return sum;
  }

  std::vector<int> digits_;
};

Natural TenTo(int power) { return Natural(1).Shifted(power); }

// The value is magnitude / 10^scale. The scale may fall below zero in Within, which Gives then
// treats as a result that does not fit.
struct Exact {
  Natural magnitude;
  int scale;
  bool negative;

  // `larger` must not be below the scale, since digits can be added here but not removed.
  Natural At(int larger) const { return magnitude.Shifted(larger - scale); }

  /// With the fewest digits dropped that bring it within the bounds, rounded once.
  Exact Within(int bits, int maxScale) const {
    // Every attempt rounds the full magnitude again, so errors do not pile up. With 4 bits, 1449
    // becomes 14; rounding digit by digit would pass through 145 and end at 15.
    for (int dropped = std::max(0, scale - maxScale);; ++dropped) {
      const Natural rounded = magnitude.Over(TenTo(dropped), true);
      if (rounded < Natural(Wide{1} << bits)) return {rounded, scale - dropped, negative};
    }
  }
};

Exact ExactOf(const DecimalValue& value) {
  return {MagnitudeOf(value), value.scale, value.flags != 0};
}

/// The operation must give `expected`, or fail exactly when a result cannot hold that.
testing::AssertionResult Gives(const DecimalValue* actual, const Exact& expected, int bits = 63) {
  const bool fits = expected.scale >= 0 && expected.magnitude < Natural(Wide{1} << bits);
  // A null result is right only when the expected one does not fit. The sign is ignored for zero.
  const bool right = actual == nullptr ? !fits
                                       : fits && ExactOf(*actual).magnitude == expected.magnitude &&
                                             actual->scale == expected.scale &&
                                             (MagnitudeOf(*actual) == 0 ||
                                              (actual->flags != 0) == expected.negative);
  return right ? testing::AssertionSuccess()
               : testing::AssertionFailure() << "got " << Show(actual);
}

class RandomOperands : public testing::Test {
 protected:
  /// Calls `check` for pairs of every size, with at most `maxScale` decimals; no operand is zero.
  template <typename Check>
  void ForPairs(int maxScale, Check check) {
    // Stops at the first pair that fails; the trace names its operands.
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
      a_ = Next(maxScale);
      b_ = Next(maxScale);
      SCOPED_TRACE(Show(&a_) + " and " + Show(&b_));
      check(ExactOf(a_), ExactOf(b_), std::max<int>(a_.scale, b_.scale));
    }
  }

  // Every call writes to the same result_, so check one answer before asking for the next.
  const DecimalValue* Apply(BinaryOperation operation) { return operation(&result_, &a_, &b_); }

  DecimalValue a_{};
  DecimalValue b_{};
  DecimalValue result_{};

 private:
  DecimalValue Next(int maxScale) {
    // Drawn in a statement of its own because C++ does not fix the order in which the two sides of
    // | are evaluated. Two draws in one expression could give other operands with another
    // compiler.
    const Wide high = random_();
    const Wide bits = high << 64 | random_();
    // Shifts by 49 to 127 places, leaving at most 79 bits, with short numbers as likely as long
    // ones. The lower bound of 1 rules out zero, which would break division.
    const Wide magnitude = std::max<Wide>(1, bits >> (127 - random_() % 79));
    const auto scale = static_cast<int>(random_() % (maxScale + 1));
    return Make(magnitude, scale, random_() % 2 == 0);
  }

  // A fixed seed, so every run checks the same pairs.
  std::mt19937_64 random_{1995};
};

TEST_F(RandomOperands, CompareRoundAndModuloAreExact) {
  ForPairs(DECIMAL_MAX_SCALE, [&](const Exact& a, const Exact& b, int scale) {
    // Compares sizes at a common scale. When the signs differ, the sign of a alone decides below;
    // that works because no operand is zero.
    const int sizeOrder = (a.At(scale) > b.At(scale)) - (a.At(scale) < b.At(scale));
    EXPECT_EQ(COMPAREDECIMAL(&a_, &b_),
              (a.negative ? -1 : 1) * (a.negative == b.negative ? sizeOrder : 1));
    // The remainder takes the sign of a: -7.5 modulo 2 is 75 mod 20 = 15 tenths, so -1.5.
    EXPECT_TRUE(Gives(Apply(MODULODECIMAL),
                      {a.At(scale).DividedBy(b.At(scale)).second, scale, a.negative}, 79));

    // Borrows the random scale of b and folds it into 0 to 18.
    const auto decimals = static_cast<int16_t>(b.scale % 19);
    for (const bool round : {true, false}) {
      const Natural expected = a.magnitude.Shifted(decimals).Over(TenTo(a.scale), round);
      EXPECT_TRUE(Gives((round ? ROUNDDECIMAL : TRUNCATEDECIMAL)(&result_, &a_, decimals),
                        {expected, decimals, a.negative}));
    }
  });
}

TEST_F(RandomOperands, QuotientsAreCorrectlyRounded) {
  ForPairs(DECIMAL_MAX_RESULT_SCALE, [&](const Exact& a, const Exact& b, int scale) {
    const auto quotient = [&](int decimals, bool round) {
      // The extra decimals on the dividend become the decimals of the quotient: 1 / 8 to two
      // places is 100 over 8, which rounds to 13, so 0.13.
      return Exact{a.At(scale + decimals).Over(b.At(scale), round), decimals,
                   a.negative != b.negative};
    };
    EXPECT_TRUE(Gives(Apply(DIVIDEDECIMALANDROUND), quotient(scale, true)));
    EXPECT_TRUE(Gives(Apply(DIVIDEDECIMALANDTRUNCATE), quotient(scale, false)));
    // This operation picks its own number of decimals, so the expectation is worked out at the
    // scale it returned. A null is passed over.
    if (const DecimalValue* open = Apply(DIVIDEDECIMAL)) {
      EXPECT_TRUE(Gives(open, quotient(open->scale, true), 79));
    }
  });
}

TEST_F(RandomOperands, SumsAndProductsRoundAtEachStage) {
  ForPairs(DECIMAL_MAX_RESULT_SCALE, [&](const Exact& a, const Exact& b, int scale) {
    const Exact product{a.magnitude * b.magnitude, a.scale + b.scale, a.negative != b.negative};
    // The library rounds in stages, and so must the expectation: one rounding from the exact
    // product could differ in the last digit.
    EXPECT_TRUE(Gives(Apply(MULTIPLYDECIMAL),
                      product.Within(79, 99).Within(79, 23).Within(79, 18).Within(63, 18)));

    const Natural larger = std::max(a.At(scale), b.At(scale));
    const Natural smaller = std::min(a.At(scale), b.At(scale));
    // Pairs whose larger aligned operand reaches 2^79 are left out.
    if (larger >= Natural(Wide{1} << 79)) return;
    // With unlike signs the smaller size is taken from the larger, since Natural cannot go below
    // zero, and the larger one gives the sign.
    const Exact sum{a.negative == b.negative ? larger + smaller : larger - smaller, scale,
                    larger == a.At(scale) ? a.negative : b.negative};
    EXPECT_TRUE(Gives(Apply(ADDDECIMAL), sum.Within(63, 18)));
  });
}

}  // namespace
}  // namespace kxnumber::test
