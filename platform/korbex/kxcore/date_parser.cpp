#include <algorithm>

#include "kernel/ascii.h"
#include "kxcore/date_time.h"
#include "platform/korbex/kxcore/calendar_names.h"

namespace kxcore {
namespace {

constexpr size_t kFractionDigits = 6;
constexpr int kCenturyPivot = 50;  // two-digit years below it lie after 2000

struct Number {
  int value;
  size_t digits;
};

/// Each Take removes what it recognises from the front of the text.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : rest_(kernel::Trim(text)) {}

  bool AtEnd() const { return rest_.empty(); }

  bool TakeDate(DateTimeValue& value) {
    if (const std::optional<int> month = TakeMonthName()) return TakeDayAndYear(*month, value);
    const std::optional<Number> first = TakeNumber(4);
    if (!first) return false;

    const char separator = TakeOneOf("-/ ");
    if (separator == '\0') return false;
    if (const std::optional<int> month = TakeMonthName()) {
      return Take(separator) && Store(TakeYear(), *month, first->value, value);
    }
    const std::optional<Number> second = TakeNumber(2);
    if (separator == ' ' || !second || !Take(separator)) return false;
    if (first->digits <= 2) return Store(TakeYear(), first->value, second->value, value);
    const std::optional<Number> day = TakeNumber(2);
    return first->digits == 4 && day && Store(first->value, second->value, day->value, value);
  }

  bool TakeTime(int lastHour, DateTimeValue& value) {
    const std::optional<Number> hour = TakeNumber(3);
    if (!hour || !Take(':') || !TakeSixtieths(value.minute)) return false;
    if (Take(':')) {
      if (!TakeSixtieths(value.second)) return false;
      if (Take('.') && !TakeFraction(value.microseconds)) return false;
    }
    TakeBlanks();
    const bool morning = kernel::EqualsIgnoringCase(rest_, "am");
    if (morning || kernel::EqualsIgnoringCase(rest_, "pm")) {
      rest_ = {};
      value.hour = static_cast<uint8_t>(hour->value % 12 + (morning ? 0 : 12));
      return hour->value >= 1 && hour->value <= 12;
    }
    value.hour = static_cast<uint8_t>(hour->value);
    return hour->value <= lastHour;
  }

  bool TakeDateTimeSeparator() { return Take('T') || TakeBlanks(); }

 private:
  static bool Store(std::optional<int> year, int month, int day, DateTimeValue& value) {
    if (!year || month < 1 || month > 12 || day < 1 || day > DaysInMonth(*year, month)) {
      return false;
    }
    value = MakeDateTime(*year, month - 1, day);
    return true;
  }

  char TakeOneOf(std::string_view set) {
    if (AtEnd() || set.find(rest_.front()) == std::string_view::npos) return '\0';
    const char taken = rest_.front();
    rest_.remove_prefix(1);
    return taken;
  }

  bool Take(char wanted) { return TakeOneOf({&wanted, 1}) != '\0'; }

  std::string_view TakeRun(bool (*belongs)(char)) {
    const std::string_view run(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
    rest_.remove_prefix(run.size());
    return run;
  }

  bool TakeBlanks() { return !TakeRun(kernel::IsSpace).empty(); }

  std::optional<Number> TakeNumber(size_t maxDigits) {
    const std::string_view digits = TakeRun(kernel::IsDigit);
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return Number{value, digits.size()};
  }

  std::optional<int> TakeYear() {
    const std::optional<Number> year = TakeNumber(4);
    if (!year || year->digits % 2 != 0) return std::nullopt;
    if (year->digits == 4) return year->value;
    return year->value + (year->value < kCenturyPivot ? 2000 : 1900);
  }

  std::optional<int> TakeMonthName() {
    const std::string_view word(rest_.begin(), std::ranges::find_if_not(rest_, kernel::IsAlpha));
    for (int month = 1; const std::string_view name : kMonthNames) {
      if (kernel::EqualsIgnoringCase(word, name) ||
          kernel::EqualsIgnoringCase(word, Abbreviated(name))) {
        rest_.remove_prefix(word.size());
        return month;
      }
      ++month;
    }
    return std::nullopt;
  }

  bool TakeDayAndYear(int month, DateTimeValue& value) {
    if (!TakeBlanks()) return false;
    const std::optional<Number> day = TakeNumber(2);
    Take(',');
    TakeBlanks();
    return day && Store(TakeYear(), month, day->value, value);
  }

  bool TakeSixtieths(uint8_t& field) {
    const std::optional<Number> number = TakeNumber(2);
    if (!number || number->digits != 2 || number->value >= 60) return false;
    field = static_cast<uint8_t>(number->value);
    return true;
  }

  bool TakeFraction(int32_t& microseconds) {
    const std::optional<Number> fraction = TakeNumber(kFractionDigits);
    if (!fraction) return false;
    microseconds = fraction->value;
    for (size_t digits = fraction->digits; digits < kFractionDigits; ++digits) microseconds *= 10;
    return true;
  }

  std::string_view rest_;
};

}  // namespace

std::optional<DateTimeValue> ParseDateTime(std::string_view text, DateTextKind kind, int lastHour) {
  constexpr int kLastHourOfDay = 23;
  DateScanner scanner(text);
  DateTimeValue value{};
  bool parsed = false;
  switch (kind) {
    case DateTextKind::Time:
      parsed = scanner.TakeTime(std::min(lastHour, kDateTimeNoTime - 1), value);
      value = TimeOnly(value);
      break;
    case DateTextKind::Date:
      parsed = scanner.TakeDate(value);
      value = DateOnly(value);
      break;
    case DateTextKind::DateTime:
      parsed = scanner.TakeDate(value) &&
               (scanner.AtEnd() ||
                (scanner.TakeDateTimeSeparator() && scanner.TakeTime(kLastHourOfDay, value)));
      break;
  }
  return parsed && scanner.AtEnd() ? std::optional(value) : std::nullopt;
}

}  // namespace kxcore
