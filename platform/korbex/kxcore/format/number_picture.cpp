/*
 * Compiles one section of a number format into a row of slots, then writes numbers through them.
 * Read passes the pieces in order to AddPiece, which appends slots and counts digit places; one
 * refusal discards the whole picture, so the helpers may return false after changing it. For a
 * picture with digit slots, Write has DigitsOf round the magnitude once, then walks the slots and
 * deals those digits out. That rounding works on decimal text instead of the binary double, and a
 * percent sign there only moves the decimal point.
 */
#include "platform/korbex/kxcore/format/number_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "kernel/ascii.h"
#include "kernel/number_text.h"

namespace kxcore {
namespace {

constexpr int kGeneralDigits = 15;
constexpr int kGroupSize = 3;

/// The shortest decimal digits of a double, which are what its user means by it: 1.005 rounds up.
struct Decimal {
  std::string digits;  ///< No leading zero; empty for 0.
  int point = 0;       ///< How many of them stand before the point; may lie outside them.

  explicit Decimal(double magnitude) {
    // to_chars would give the digit "0" here, but DigitsOf recognises zero by its empty digits.
    if (magnitude == 0) return;
    char buffer[32];
    std::string_view text(
        buffer,
        std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific).ptr);
    digits = kernel::TakeUntil(text, 'e');
    std::erase(digits, '.');
    // Scientific text has one digit before its point, hence the + 1: 1234.5 gives "12345" with
    // point 4, and 0.05 gives "5" with point -1.
    point = static_cast<int>(kernel::ReadLeadingInteger(text).value) + 1;
  }

  /// Keeps the first `count` digits, rounding half away from zero.
  void Round(int count) {
    if (count >= std::ssize(digits)) return;
    // A count of 0 still looks at the first digit, so 0.5 in "0" shows 1. A negative count drops
    // everything: 0.05 in "0" has count -1 and shows 0.
    const bool up = count >= 0 && digits[count] >= '5';
    digits.resize(std::max(count, 0));
    if (!up) return;
    // Nines that the carry runs through turn into zeros, which Span supplies later. Rounding 9.99
    // to two digits removes both nines and leaves "1" with point 2, which is 10.
    digits.resize(kernel::TrimRight(digits, "9").size());
    if (digits.empty()) {
      digits = "1";
      ++point;
    } else {
      ++digits.back();
    }
  }

  /// The digits from position `first` up to `last`, with zeros on either side of the real ones.
  std::string Span(int first, int last) const {
    std::string span;
    for (int i = first; i < last; ++i) span += i >= 0 && i < std::ssize(digits) ? digits[i] : '0';
    return span;
  }
};

std::string ExactText(double magnitude) {
  constexpr double kLeastPlain = 1e-4;
  constexpr double kLeastWithExponent = 1e15;
  // Fixed notation outside these limits could outgrow the buffer below: 1e300 alone takes 301
  // digits.
  if (magnitude != 0 && (magnitude < kLeastPlain || magnitude >= kLeastWithExponent)) {
    return kernel::ShortestText(magnitude);
  }
  char buffer[32];
  return {buffer, std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::fixed).ptr};
}

bool IsDigitSymbol(const std::vector<FormatPiece>& pieces, size_t index) {
  return index < pieces.size() && (pieces[index].Symbol() == '0' || pieces[index].Symbol() == '#');
}

}  // namespace

struct NumberPicture::Digits {
  std::string whole;
  std::string fraction;
  int exponent = 0;
  bool isZero = false;
};

std::optional<NumberPicture> NumberPicture::Read(const FormatSection& section) {
  NumberPicture picture;
  for (size_t index = 0; index < section.pieces.size(); ++index) {
    if (!picture.AddPiece(section.pieces, index)) return std::nullopt;
  }
  return picture;
}

bool NumberPicture::AddPiece(const std::vector<FormatPiece>& pieces, size_t& index) {
  const FormatPiece& piece = pieces[index];
  if (piece.kind == FormatPiece::Kind::Keyword) return AddKeyword(piece.text);

  const char symbol = piece.Symbol();
  if (IsDigitSymbol(pieces, index)) {
    AddDigit(symbol == '0');
    return !hasExponent_;
  }
  if (symbol == 'e') return AddExponent(pieces, index);
  // A point with no whole digit before it and no digit right after it is ordinary text.
  if (symbol == '.' && (wholeSlots_ > 0 || IsDigitSymbol(pieces, index + 1))) {
    slots_.push_back({Role::Point});
    return !std::exchange(hasPoint_, true) && !hasExponent_;
  }
  // The comma leaves no slot, because WholeDigitsFor places separators by counting digits: "0,0"
  // groups by thousands too.
  if (symbol == ',' && wholeSlots_ > 0 && !hasPoint_ && IsDigitSymbol(pieces, index + 1)) {
    grouped_ = true;
    return true;
  }
  if (symbol == '%') decimalShift_ += 2;
  slots_.push_back({Role::Text, piece.text});
  return piece.IsPlainText();
}

bool NumberPicture::AddKeyword(std::string_view keyword) {
  slots_.push_back({keyword == kExactKeyword ? Role::Exact : Role::General});
  return keyword == kExactKeyword || keyword == kGeneralKeyword;
}

void NumberPicture::AddDigit(bool required) {
  slots_.push_back({hasPoint_ ? Role::FractionDigit : Role::WholeDigit});
  if (hasPoint_) {
    ++fractionSlots_;
    if (required) leastFractionDigits_ = fractionSlots_;
  } else {
    ++wholeSlots_;
    // Once a 0 has been seen, a later # is required as well: "0##" always shows three digits,
    // "#,##0" at least one.
    if (required || leastWholeDigits_ > 0) ++leastWholeDigits_;
  }
}

bool NumberPicture::AddExponent(const std::vector<FormatPiece>& pieces, size_t& index) {
  if (hasExponent_ || wholeSlots_ + fractionSlots_ == 0 || !IsDigitSymbol(pieces, index + 2)) {
    return false;
  }
  const char sign = pieces[index + 1].Symbol();
  slots_.push_back({Role::Exponent, pieces[index].text + sign});
  // Leaves `index` on the last exponent digit, since the loop in Read steps past it.
  for (++index; IsDigitSymbol(pieces, index + 1); ++index) {
    leastExponentDigits_ += pieces[index + 1].Symbol() == '0';
  }
  hasExponent_ = true;
  return sign == '+' || sign == '-';
}

NumberPicture::Digits NumberPicture::DigitsOf(double magnitude) const {
  Decimal decimal(magnitude);
  Digits result;
  // A shifted zero would have point 2 and show as "00%" in "0%".
  if (!decimal.digits.empty()) decimal.point += decimalShift_;
  // With an exponent the slots fix how many digits are kept; otherwise the number's own whole
  // digits count instead of the whole slots.
  decimal.Round((hasExponent_ ? wholeSlots_ : decimal.point) + fractionSlots_);
  result.isZero = decimal.digits.empty();
  if (hasExponent_ && !result.isZero) {
    // Taken after rounding, so that a carry reaches the exponent. In "##0.0e+0", 12345 rounds to
    // "1235" with point 5, giving exponent 2 and 123.5e+2.
    result.exponent = decimal.point - wholeSlots_;
    decimal.point = wholeSlots_;
  }

  const int wholeDigits = std::max(decimal.point, leastWholeDigits_);
  result.whole = decimal.Span(decimal.point - wholeDigits, decimal.point);
  result.fraction = decimal.Span(decimal.point, decimal.point + fractionSlots_);
  while (std::ssize(result.fraction) > leastFractionDigits_ && result.fraction.back() == '0') {
    result.fraction.pop_back();
  }
  return result;
}

/// The slots are filled from the right; the first takes all the digits that are left over.
std::string NumberPicture::WholeDigitsFor(int slot, std::string_view whole) const {
  const int count = static_cast<int>(whole.size());
  // For 1234567 in "#,##0", slot 0 ends at index 3 and writes "1,234,"; the other three slots
  // write one digit each. With fewer digits than slots, `last` is negative for the leading slots
  // and they write nothing.
  const int last = count - wholeSlots_ + slot;
  std::string text;
  for (int i = slot == 0 ? 0 : std::max(last, 0); i <= last; ++i) {
    text += whole[i];
    if (grouped_ && i + 1 < count && (count - 1 - i) % kGroupSize == 0) text += ',';
  }
  return text;
}

std::string NumberPicture::ExponentText(std::string_view symbols, int exponent) const {
  std::string digits = std::to_string(std::abs(exponent));
  digits.insert(0, std::max<ptrdiff_t>(leastExponentDigits_ - std::ssize(digits), 0), '0');
  const char* sign = exponent < 0 ? "-" : symbols.back() == '+' ? "+" : "";
  return symbols.front() + (sign + digits);
}

std::string NumberPicture::Write(double number, bool withSign) const {
  const double magnitude = std::abs(number);
  const bool hasDigitSlots = wholeSlots_ + fractionSlots_ > 0;
  const Digits digits = hasDigitSlots ? DigitsOf(magnitude) : Digits{};
  const double scaled = magnitude * std::pow(10.0, decimalShift_);

  // The sign precedes all slots, so -5 in "$0.00" gives "-$5.00". A value that rounds to zero gets
  // none: -0.001 in "0.00" is "0.00".
  std::string text = withSign && number < 0 && !digits.isZero ? "-" : "";
  int wholeSlot = 0;
  size_t fractionSlot = 0;
  for (const Slot& slot : slots_) {
    switch (slot.role) {
      case Role::Text: text += slot.text; break;
      case Role::WholeDigit: text += WholeDigitsFor(wholeSlot++, digits.whole); break;
      case Role::Point:
        // No slot takes the whole digits in a picture such as ".00", so the point writes them:
        // 12.5 gives "12.50".
        if (wholeSlots_ == 0) text += digits.whole;
        // Drops the point once all optional decimals are gone: 3 in "0.##" is "3", but in "0." it
        // is "3.".
        if (!digits.fraction.empty() || fractionSlots_ == 0) text += '.';
        break;
      case Role::FractionDigit:
        if (fractionSlot < digits.fraction.size()) text += digits.fraction[fractionSlot++];
        break;
      case Role::Exponent: text += ExponentText(slot.text, digits.exponent); break;
      case Role::General: text += kernel::GeneralText(scaled, kGeneralDigits); break;
      case Role::Exact: text += ExactText(scaled); break;
    }
  }
  return text;
}

}  // namespace kxcore
