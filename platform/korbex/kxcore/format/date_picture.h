#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kxcore/types.h"
#include "platform/korbex/kxcore/format/sections.h"

namespace kxcore {

/// One section of a date-time format.
class DatePicture {
 public:
  static std::optional<DatePicture> Read(const FormatSection& section);

  /// Parts that the value lacks are left out, with the text that leads up to them.
  std::string Write(const DateTimeValue& value) const;

 private:
  enum class Role {
    Text,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Fraction,
    NeededFraction,  ///< A point and as many digits as the fraction has; nothing for 0.
    Meridiem,
  };

  struct Slot {
    Role role;
    int width = 0;
    std::string text;  ///< For Text; for Meridiem its letters, such as "AM/PM".
  };

  bool AddSection(const FormatSection& section);
  bool AddKeyword(std::string_view keyword);
  size_t AddField(const std::vector<FormatPiece>& pieces, size_t index);
  void TellMinutesFromMonths();

  std::string FieldText(const Slot& slot, const DateTimeValue& value) const;

  std::vector<Slot> slots_;
  bool twelveHours_ = false;
};

}  // namespace kxcore
