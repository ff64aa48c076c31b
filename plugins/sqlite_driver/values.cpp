#include "plugins/sqlite_driver/values.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "plugins/sqlite_driver/database.h"
#include "plugins/sqlite_driver/types.h"

namespace sqlite_driver {
namespace {

/// Up to here a double holds every integer.
constexpr int64_t kLargestExactInteger = int64_t{1} << std::numeric_limits<double>::digits;

/// A decimal with a fraction is stored as a double, which keeps 15 digits.
constexpr int64_t kDecimalDigitsLimit = 1'000'000'000'000'000;

/// All that a double holds exactly, so that scaling by one rounds only once.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int kFractionDigits = 6;
constexpr int kLastYear = 9999;

// Decimals

DecimalValue MakeDecimal(int64_t digits, int scale) {
  DecimalValue value{.flags = static_cast<uint16_t>(digits < 0 ? DECIMAL_NEGATIVE : 0),
                     .scale = static_cast<int16_t>(scale)};
  const uint64_t magnitude = digits < 0 ? -static_cast<uint64_t>(digits) : digits;
  std::memcpy(value.magnitude, &magnitude, sizeof magnitude);
  return value;
}

/// With at least `scale` decimals where 15 digits allow that, and with more where it has more.
std::optional<DecimalValue> DecimalFrom(double number, int scale) {
  for (scale = std::max(scale, 0); scale <= DECIMAL_MAX_RESULT_SCALE; ++scale) {
    const double scaled = number * kPowersOfTen[scale];
    if (!(std::abs(scaled) < kDecimalDigitsLimit)) break;
    const auto digits = static_cast<int64_t>(scaled + std::copysign(0.5, scaled));
    if (static_cast<double>(digits) / kPowersOfTen[scale] == number) {
      return MakeDecimal(digits, scale);
    }
  }
  DecimalValue value;
  std::string text = kernel::ShortestText(number);
  if (!CONVASCIITODECIMAL(&value, text.data())) return std::nullopt;
  if (kernel::ParseDouble(LiteralOf(value)) != number) return std::nullopt;
  return value;
}

std::optional<DecimalValue> DecimalFrom(int64_t number, int scale) {
  const bool takesDecimals =
      scale > 0 && scale <= DECIMAL_MAX_RESULT_SCALE &&
      std::abs(static_cast<double>(number)) * kPowersOfTen[scale] < kDecimalDigitsLimit;
  if (!takesDecimals) return MakeDecimal(number, 0);
  return MakeDecimal(number * static_cast<int64_t>(kPowersOfTen[scale]), scale);
}

SqlValue DecimalValueOf(const DecimalValue& value) {
  __extension__ __int128 digits = 0;
  std::memcpy(&digits, value.magnitude, sizeof value.magnitude);
  int scale = value.scale;
  for (; scale > 0 && digits % 10 == 0; --scale) digits /= 10;

  const bool fitsDouble = digits < kDecimalDigitsLimit;
  if (value.flags & DECIMAL_NEGATIVE) digits = -digits;
  if (scale == 0 && digits == static_cast<int64_t>(digits)) return static_cast<int64_t>(digits);
  if (!fitsDouble || scale < 0 || scale >= std::ssize(kPowersOfTen)) {
    throw Error(SQLITE_TOOBIG, LiteralOf(value) + " has more digits than SQLite keeps");
  }
  return static_cast<double>(static_cast<int64_t>(digits)) / kPowersOfTen[scale];
}

// Dates and times

bool IsValid(const DateTimeValue& value) {
  const int year = kxcore::FullYear(value);
  const bool dateValid = year >= 0 && year <= kLastYear && value.month < 12 && value.day >= 1 &&
                         value.day <= kxcore::DaysInMonth(year, value.month + 1);
  const bool timeValid = value.hour < 24 && value.minute < 60 && value.second < 60 &&
                         value.microseconds >= 0 &&
                         value.microseconds < kxcore::kMicrosecondsPerSecond;
  if (!kxcore::HasDate(value)) return timeValid;
  return dateValid && (timeValid || !kxcore::HasTime(value));
}

/// Reads the ISO forms that SQLite's own date functions know, without a time zone.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : rest_(text) {}

  std::optional<DateTimeValue> Read(DbiDataType type) {
    DateTimeValue value{.year = kDateTimeNoDate};
    if (type != kDbiTypeTime) ReadDate(value);
    if (type == kDbiTypeTime || Take(' ') || Take('T')) ReadTime(value);
    if (!wellFormed_ || !rest_.empty() || !IsValid(value)) return std::nullopt;
    if (type != kDbiTypeDate) return value;

    if (value.hour || value.minute || value.second || value.microseconds) return std::nullopt;
    return kxcore::DateOnly(value);
  }

 private:
  bool Take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void Expect(char c) { wellFormed_ = Take(c) && wellFormed_; }
  bool AtDigit() const { return !rest_.empty() && kernel::IsDigit(rest_.front()); }

  int Digits(int count) {
    int number = 0;
    for (; count > 0 && AtDigit(); --count, rest_.remove_prefix(1)) {
      number = number * 10 + (rest_.front() - '0');
    }
    wellFormed_ = wellFormed_ && count == 0;
    return number;
  }

  void ReadDate(DateTimeValue& value) {
    value.year = static_cast<int16_t>(Digits(4) - kDateTimeBaseYear);
    Expect('-');
    value.month = Digits(2) - 1;
    Expect('-');
    value.day = Digits(2);
  }

  void ReadTime(DateTimeValue& value) {
    value.hour = Digits(2);
    Expect(':');
    value.minute = Digits(2);
    if (!Take(':')) return;
    value.second = Digits(2);
    if (!Take('.')) return;
    for (int place = 0; place < kFractionDigits; ++place) {
      value.microseconds = value.microseconds * 10 + (AtDigit() ? Digits(1) : 0);
    }
    rest_ = kernel::TrimLeft(rest_, "0");
  }

  std::string_view rest_;
  bool wellFormed_ = true;
};

/// Writes `width` digits and `separator`, and returns the position behind them.
char* PutDigits(char* out, int number, int width, char separator) {
  for (int place = width; place-- > 0; number /= 10) {
    out[place] = static_cast<char>('0' + number % 10);
  }
  out[width] = separator;
  return out + width + 1;
}

/// The parts of a bound value that its column keeps.
DateTimeValue PartsToStore(const DpBoundParam& parameter) {
  DateTimeValue value;
  std::memcpy(&value, parameter.buffer, sizeof value);
  const Type column{parameter.dbmsType};
  if (parameter.kind == kDbiTypeTime) return kxcore::TimeOnly(value);
  if (parameter.kind == kDbiTypeDate) value = kxcore::DateOnly(value);
  if (column == Type::Date) return kxcore::DateOnly(value);
  if (column == Type::Time && kxcore::HasTime(value)) return kxcore::TimeOnly(value);
  if (column == Type::DateTime && !kxcore::HasTime(value)) {
    return {.year = value.year, .month = value.month, .day = value.day};
  }
  return value;
}

// Fetching

template <typename Value>
bool Deliver(const std::optional<Value>& value, const FetchTarget& target) {
  if (value) std::memcpy(target.value, &*value, sizeof(Value));
  return value.has_value();
}

std::string_view StoredText(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!text) throw std::bad_alloc();
  return {text, static_cast<size_t>(sqlite3_value_bytes(value))};
}

bool DeliverText(std::string_view text, const FetchTarget& target) {
  if (std::ssize(text) >= target.size || text.find('\0') != std::string_view::npos) return false;
  auto* buffer = static_cast<char*>(target.value);
  buffer[text.copy(buffer, text.size())] = '\0';
  return true;
}

bool FetchText(sqlite3_value* value, int stored, const FetchTarget& target) {
  if (target.onlyText && stored != SQLITE_TEXT) return false;
  // SQLite's own text for a double drops its last digits.
  if (stored == SQLITE_FLOAT) return DeliverText(LiteralOf(sqlite3_value_double(value)), target);
  return stored != SQLITE_BLOB && DeliverText(StoredText(value), target);
}

std::optional<double> AsDouble(sqlite3_value* value, int stored) {
  if (stored == SQLITE_FLOAT) return sqlite3_value_double(value);
  if (stored != SQLITE_INTEGER) return std::nullopt;
  const int64_t number = sqlite3_value_int64(value);
  if (number > kLargestExactInteger || number < -kLargestExactInteger) return std::nullopt;
  return static_cast<double>(number);
}

std::optional<DecimalValue> AsDecimal(sqlite3_value* value, int stored, int scale) {
  if (stored == SQLITE_FLOAT) return DecimalFrom(sqlite3_value_double(value), scale);
  if (stored == SQLITE_INTEGER) return DecimalFrom(int64_t{sqlite3_value_int64(value)}, scale);
  return std::nullopt;
}

// Binding

/// A whole number is bound as an integer; else a text column would get "1.0".
SqlValue NumberValueOf(double number) {
  if (std::abs(number) <= kLargestExactInteger) {
    const auto whole = static_cast<int64_t>(number);
    if (static_cast<double>(whole) == number) return whole;
  }
  return number;
}

/// A parameter's buffer need not be aligned for its value.
template <typename Value>
Value Load(const DpBoundParam& parameter) {
  Value value;
  std::memcpy(&value, parameter.buffer, sizeof value);
  return value;
}

struct Binder {
  sqlite3_stmt* statement;
  int index;

  int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
  int operator()(int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
  int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
  int operator()(std::string_view text) const {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
  }
};

}  // namespace

bool FetchValue(sqlite3_stmt* row, const FetchTarget& target) {
  sqlite3_value* value = sqlite3_column_value(row, target.column);
  const int stored = sqlite3_value_type(value);
  if (target.indicator) *target.indicator = stored == SQLITE_NULL ? kDbiNullIndicator : 0;
  if (stored == SQLITE_NULL) return target.indicator != nullptr;

  switch (target.type) {
    case kDbiTypeChar:
    case kDbiTypeVarchar:
    case kDbiTypeString: return FetchText(value, stored, target);
    case kDbiTypeDecimal:
    case kDbiTypeMoney: return Deliver(AsDecimal(value, stored, target.scale), target);
    case kDbiTypeDate:
    case kDbiTypeTime:
    case kDbiTypeDateTime:
      return stored == SQLITE_TEXT &&
             Deliver(DateReader(StoredText(value)).Read(target.type), target);
    case kDbiTypeBlob:
    case kDbiTypeTimestamp: return false;
    default: return Deliver(AsDouble(value, stored), target);
  }
}

std::string_view FormatDate(const DateTimeValue& value, DateText& room) {
  if (!IsValid(value)) throw Error(SQLITE_MISMATCH, "the date or time is not valid");
  char* out = room.data();
  if (kxcore::HasDate(value)) {
    out = PutDigits(out, kxcore::FullYear(value), 4, '-');
    out = PutDigits(out, value.month + 1, 2, '-');
    out = PutDigits(out, value.day, 2, ' ');
  }
  if (kxcore::HasTime(value)) {
    out = PutDigits(out, value.hour, 2, ':');
    out = PutDigits(out, value.minute, 2, ':');
    out = PutDigits(out, value.second, 2, '.');
    if (value.microseconds % 1000 != 0) {
      out = PutDigits(out, value.microseconds, kFractionDigits, '\0');
    } else if (value.microseconds != 0) {
      out = PutDigits(out, value.microseconds / 1000, 3, '\0');
    }
  }
  return {room.data(), out - 1};
}

SqlValue ValueOf(const DpBoundParam& parameter, DateText& room) {
  if (parameter.indicator < 0 || !parameter.buffer) return nullptr;
  switch (parameter.kind) {
    case kDbiTypeVarchar:
      return std::string_view{static_cast<const char*>(parameter.buffer),
                              static_cast<size_t>(parameter.indicator)};
    case kDbiTypeDouble: return NumberValueOf(Load<double>(parameter));
    case kDbiTypeDecimal: return DecimalValueOf(Load<DecimalValue>(parameter));
    case kDbiTypeDate:
    case kDbiTypeTime:
    case kDbiTypeDateTime: return FormatDate(PartsToStore(parameter), room);
    default: throw Error(SQLITE_MISMATCH, "a value of this kind cannot be bound");
  }
}

int BindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
  return std::visit(Binder{statement, index}, value);
}

std::string LiteralOf(const DateTimeValue& value) {
  DateText room;
  return kernel::Quoted(FormatDate(value, room), '\'');
}

std::string LiteralOf(const DecimalValue& value) {
  char text[DECIMAL_TEXT_SIZE];
  if (!CONVDECIMALTOASCII(text, &value)) throw Error(SQLITE_MISMATCH, "the decimal is not valid");
  return text;
}

std::string LiteralOf(double value) {
  if (std::isnan(value)) throw Error(SQLITE_MISMATCH, "the value is not a number");
  if (std::isinf(value)) return value > 0 ? "9e999" : "-9e999";
  return kernel::ShortestText(value);
}

}  // namespace sqlite_driver
