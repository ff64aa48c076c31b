#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/korbex/kxcore/format/sections.h"

namespace kxcore {

/// Like "[General]", with every digit that tells one double from the next.
inline constexpr std::string_view kExactKeyword = "exact";

/// One section of a number format.
class NumberPicture {
 public:
  static std::optional<NumberPicture> Read(const FormatSection& section);

  /// Writes a finite number. With `withSign`, a negative one that shows any digit but 0 gets a "-".
  std::string Write(double number, bool withSign) const;

 private:
  enum class Role { Text, WholeDigit, Point, FractionDigit, Exponent, General, Exact };

  struct Slot {
    Role role;
    std::string text;  ///< For Text; for Exponent its letter and sign.
  };

  struct Digits;

  bool AddPiece(const std::vector<FormatPiece>& pieces, size_t& index);
  bool AddKeyword(std::string_view keyword);
  void AddDigit(bool required);
  bool AddExponent(const std::vector<FormatPiece>& pieces, size_t& index);

  Digits DigitsOf(double magnitude) const;
  std::string WholeDigitsFor(int slot, std::string_view whole) const;
  std::string ExponentText(std::string_view symbols, int exponent) const;

  std::vector<Slot> slots_;
  int wholeSlots_ = 0;
  int leastWholeDigits_ = 0;
  int fractionSlots_ = 0;
  int leastFractionDigits_ = 0;
  int leastExponentDigits_ = 0;
  int decimalShift_ = 0;
  bool hasPoint_ = false;
  bool hasExponent_ = false;
  bool grouped_ = false;
};

}  // namespace kxcore
