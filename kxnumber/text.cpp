#include "kxnumber/text.h"

#include <algorithm>

namespace kxnumber {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr auto kNotFound = std::string_view::npos;

// One more digit after a magnitude below this keeps it below kResultLimit.
constexpr Magnitude kRoomForDigit = Magnitude{3276} << 48;

// Far beyond any exponent that gives a number, and far from overflowing an int.
constexpr int kExponentCap = 100'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Removes the leading run of `characters` from `text` and returns it.
std::string_view TakeRun(std::string_view& text, std::string_view characters) {
  const std::string_view run = text.substr(0, text.find_first_not_of(characters));
  text.remove_prefix(run.size());
  return run;
}

std::optional<int> ParseExponent(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::ranges::all_of(text, IsDigit)) return std::nullopt;
  int exponent = 0;
  for (const char digit : text) exponent = std::min(exponent * 10 + (digit - '0'), kExponentCap);
  return negative ? -exponent : exponent;
}

/// Gathers the digits that fit, rounding on the first that does not.
class MantissaReader {
 public:
  explicit MantissaReader(int exponent) : scale_(-exponent) {}

  /// `mantissa` holds only digits, points and commas.
  DecimalCode Read(std::string_view mantissa) {
    const size_t point = mantissa.find('.');
    ReadInteger(mantissa.substr(0, point));
    if (rounded_) return scale_ < 0 ? DECIMAL_OUT_OF_RANGE : DECIMAL_OK;
    return point == kNotFound ? DECIMAL_OK : ReadFraction(mantissa.substr(point + 1));
  }

  /// The digits read, at a scale that a result can have.
  ParsedNumber Finish(uint16_t flags) const {
    if (scale_ > kResultScale) {
      const Number number{DropDigits(magnitude_, scale_ - kResultScale), kResultScale, flags};
      return {{number, DECIMAL_DIGITS_DROPPED}, magnitude_ != 0 && number.IsZero()};
    }
    const auto magnitude = MagnitudeMultiplyPow10(magnitude_, std::max(0, -scale_), kResultLimit);
    if (!magnitude) return {DECIMAL_OUT_OF_RANGE};
    return {{Number{*magnitude, std::max(0, scale_), flags},
             rounded_ ? DECIMAL_DIGITS_DROPPED : DECIMAL_OK}};
  }

 private:
  void ReadInteger(std::string_view digits) {
    for (const char digit : digits) {
      if (digit != ',' && (rounded_ || !Append(digit, true))) --scale_;
    }
  }

  DecimalCode ReadFraction(std::string_view digits) {
    for (const char digit : digits) {
      if (digit == ',') continue;
      if (digit == '.') return DECIMAL_BAD_CHARACTER;
      if (!Append(digit, scale_ < kResultScale)) break;
      ++scale_;
    }
    return DECIMAL_OK;
  }

  /// Appends the digit if it is wanted and fits; else rounds on it.
  bool Append(char digit, bool wanted) {
    rounded_ = !wanted || magnitude_ >= kRoomForDigit;
    if (rounded_) {
      magnitude_ += digit >= '5';
    } else {
      magnitude_ = magnitude_ * 10 + static_cast<unsigned>(digit - '0');
    }
    return !rounded_;
  }

  Magnitude magnitude_ = 0;
  int scale_;
  bool rounded_ = false;
};

}  // namespace

std::string_view TrimInPlace(char* text) {
  std::string_view view = text;
  const size_t last = view.find_last_not_of(kBlanks);
  if (last == kNotFound) return {};
  if (last + 1 < view.size()) text[last + 1] = '\0';
  view = view.substr(0, last + 1);
  TakeRun(view, kBlanks);
  return view;
}

ParsedNumber Parse(std::string_view text) {
  const bool negative = TakeRun(text, "+-").find('-') != kNotFound;
  TakeRun(text, "0");
  const std::string_view mantissa = TakeRun(text, "0123456789.,");

  std::optional<int> exponent;
  if (text.empty()) {
    exponent = 0;
  } else if (text.front() == 'e' || text.front() == 'E') {
    exponent = ParseExponent(text.substr(1));
  }
  if (!exponent) return {DECIMAL_BAD_CHARACTER};
  if (mantissa.empty()) return {Number{}};

  MantissaReader reader(*exponent);
  if (const DecimalCode error = reader.Read(mantissa); error != DECIMAL_OK) return {error};
  return reader.Finish(negative ? DECIMAL_NEGATIVE : 0);
}

void Format(const Number& number, std::span<char, DECIMAL_TEXT_SIZE> buffer) {
  auto end = buffer.begin();
  Magnitude rest = number.magnitude;
  for (int place = 0; rest != 0 || place <= number.scale; ++place) {
    if (place == number.scale && place != 0) *end++ = '.';
    const Magnitude higher = DropDigits(rest, 1, Rounding::Truncate);
    *end++ = static_cast<char>('0' + (rest - higher * 10));
    rest = higher;
  }
  if (number.Sign() < 0) *end++ = '-';
  std::reverse(buffer.begin(), end);
  *end = '\0';
}

}  // namespace kxnumber
