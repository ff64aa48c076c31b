/*
 * Turns numbers, dates, times and quoted strings into token values. For a number, the source
 * reader finds the shape and takes the text, and the shape then picks the conversion and the
 * setter that queues the result. For a string, escapes and continued lines are resolved while
 * reading, and the finished text goes back to the lexer, which queues it. Errors are reported on
 * the spot and scanning goes on, mostly with a fallback value or a shortened text.
 */
#include "kxscript/parse/literal_tokens.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxscript/context.h"

namespace kxscript {
namespace {

constexpr uint32_t kMaxInteger = std::numeric_limits<uint32_t>::max();
constexpr size_t kMaxIntegerDigits = 10;
constexpr size_t kMaxFractionDigits = 6;
constexpr int kMaxYear = 3000;
constexpr size_t kMaxStringLength = 1024;

/// The number that `text` begins with; it and the separator after it are removed.
int TakeField(std::string_view& text, char separator) {
  // With ':' as the separator, 12:30:45 gives 12 and leaves 30:45 in the text.
  return static_cast<int>(kernel::ReadLeadingInteger(kernel::TakeUntil(text, separator)).value);
}

uint32_t IntegerValue(CompilerContext& context, std::string_view text) {
  uint32_t value = 0;
  // Ten digits may still be too many: 4294967296 passes the length test, fails in from_chars and
  // becomes 4294967295 after the report. Leading zeros count as digits, so 00000000001 is out of
  // range as well.
  if (text.size() <= kMaxIntegerDigits &&
      std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) {
    return value;
  }
  Report(context, Message::IntegerOutOfRange, kMaxInteger);
  return kMaxInteger;
}

DecimalValue DecimalLiteralValue(CompilerContext& context, std::string text) {
  DecimalValue value{};
  // The pointer carries no length; the zero that std::string keeps at its end marks where the text
  // stops.
  if (!CONVASCIITODECIMAL(&value, text.data())) {
    Report(context, Message::IntegerOutOfRange, kMaxInteger);
  }
  return value;
}

DateTimeValue TimeValue(CompilerContext& context, std::string_view text) {
  const int hour = TakeField(text, ':');
  const int minute = TakeField(text, ':');
  const int second = TakeField(text, '.');
  // What is left of the text after the seconds is the fraction, which is empty when none was
  // written.
  if (hour > 23 || minute > 59 || second > 59 || text.size() > kMaxFractionDigits) {
    Report(context, Message::InvalidTime);
    return kxcore::MakeDateTime(0, 0, 0);
  }
  std::string microseconds(text);
  // Zeros are added on the right to give whole microseconds: the fraction 25 becomes 250000.
  // Without them .25 would be read as 25 microseconds.
  microseconds.resize(kMaxFractionDigits, '0');
  return kxcore::MakeDateTime(0, 0, 0, hour, minute, second,
                              static_cast<int32_t>(kernel::ReadLeadingInteger(microseconds).value));
}

DateTimeValue DateValue(CompilerContext& context, std::string_view text) {
  constexpr int kLeapYear = 2000;  // 29 February is accepted in every year.
  const int year = TakeField(text, '-');
  const int month = TakeField(text, '-');
  const int day = TakeField(text, '-');
  if (year > kMaxYear || month < 1 || month > 12 || day < 1 ||
      day > kxcore::DaysInMonth(kLeapYear, month)) {
    Report(context, Message::InvalidDate);
    return kxcore::MakeDateTime(0, 0, 0);
  }
  // MakeDateTime counts months from 0, while the text and the checks above count from 1.
  return kxcore::MakeDateTime(year, month - 1, day);
}

Token QueueFloating(GrammarParser& parser, std::string_view text) {
  constexpr double kSmallestReal = 1.175494351e-38;
  constexpr double kLargestReal = 3.402823466e+38;
  const double value = kernel::ReadLeadingDouble(text).value;
  // The bounds are those of a normalized float. 1.5e10 becomes a float, while 1e39 and 1e-40 stay
  // doubles; so does 0e0, because zero lies below the lower bound.
  if (value >= kSmallestReal && value <= kLargestReal) {
    gr_set_lex_float(parser, static_cast<float>(value));
    return Token::FLOAT_TOKEN;
  }
  gr_set_lex_double(parser, value);
  return Token::DOUBLE_TOKEN;
}

// One kind of numeric escape: exactly `digits` digits of `base` must follow, and `message` is
// reported when they do not or when their value does not fit a byte.
struct NumericEscape {
  int base;
  int digits;
  Message message;
};

constexpr NumericEscape kOctalEscape = {8, 3, Message::InvalidOctalEscape};
constexpr NumericEscape kHexEscape = {16, 2, Message::InvalidHexEscape};
constexpr NumericEscape kDecimalEscape = {10, 3, Message::InvalidDecimalEscape};

std::optional<char> ScanNumericEscape(CompilerContext& context, const NumericEscape& escape) {
  SourceReader& source = context.parser.source;
  int value = 0;
  int digits = 0;
  for (; digits < escape.digits; ++digits) {
    const int digit = kernel::HexDigitValue(source.Peek());
    // An 8 ends an octal escape here and is not taken, so it remains as ordinary text of the
    // string.
    if (digit < 0 || digit >= escape.base) break;
    value = value * escape.base + digit;
    source.Take();
  }
  // ~h41, ~o101 and ~065 all give the character 65. ~255 is the largest decimal escape; ~256 has
  // enough digits but exceeds a byte and is reported.
  if (digits == escape.digits && value <= UCHAR_MAX) return static_cast<char>(value);
  Report(context, escape.message);
  return std::nullopt;
}

/// What the characters after a tilde stand for.
std::optional<char> ScanEscape(CompilerContext& context) {
  constexpr std::string_view kLetters = "ntvrfb";
  constexpr std::string_view kControls = "\n\t\v\r\f\b";

  SourceReader& source = context.parser.source;
  // The line end is not taken, so ScanString meets it next and reports the string as unclosed.
  if (EndsLine(source.Peek())) return std::nullopt;
  if (source.TakeIf('o')) return ScanNumericEscape(context, kOctalEscape);
  if (source.TakeIf('h')) return ScanNumericEscape(context, kHexEscape);
  if (kernel::IsDigit(source.Peek())) return ScanNumericEscape(context, kDecimalEscape);
  const char c = source.Take();
  const size_t letter = kLetters.find(c);
  // The two constants run in parallel: t is at index 1 in kLetters, and a tab is at index 1 in
  // kControls. Any other character stands for itself, which is how ~~ gives a tilde and an escaped
  // quote does not close the string.
  return letter == kLetters.npos ? c : kControls[letter];
}

/// Skips an ampersand at the end of a line, which continues a string on the next.
bool SkipContinuation(SourceReader& source) {
  // The ampersand must touch the line end. With a blank between them it is an ordinary character
  // of the string.
  if (source.Peek() != '&' || (source.Peek(1) != '\n' && source.Peek(1) != '\r')) return false;
  source.Skip();
  source.SkipLineEnd();
  source.gr_mark_newline();
  return true;
}

}  // namespace

Token ScanNumber(CompilerContext& context) {
  GrammarParser& parser = context.parser;
  SourceReader& source = parser.source;
  const NumberShape shape = source.TakeNumber();
  // TakeNumber stops after the seconds. The pattern demands a digit after the point, so a point
  // without one is left for the next token.
  if (shape == NumberShape::Time && source.TakePattern(".9")) source.TakeWhile(kernel::IsDigit);
  if (source.TokenIsTooLong()) return Token::INT_TOKEN;  // The lexer gives up on it.

  const std::string_view text = source.raw_text();
  switch (shape) {
    case NumberShape::Integer:
      gr_set_lex_long(parser, IntegerValue(context, text));
      return Token::INT_TOKEN;
    case NumberShape::Decimal:
      gr_set_lex_decimal(parser, DecimalLiteralValue(context, std::string(text)));
      return Token::DECIMAL_TOKEN;
    case NumberShape::Time:
      gr_set_lex_time(parser, TimeValue(context, text));
      return Token::TIME_TOKEN;
    case NumberShape::Date:
      gr_set_lex_date(parser, DateValue(context, text));
      return Token::DATE_TOKEN;
    case NumberShape::Floating: break;
  }
  return QueueFloating(parser, text);
}

std::string ScanString(CompilerContext& context) {
  SourceReader& source = context.parser.source;
  const char quote = source.Take();
  std::string text;
  // Only the kind of quote that opened the string closes it, so a single quote inside double
  // quotes needs no escape.
  while (!source.TakeIf(quote)) {
    if (SkipContinuation(source)) continue;
    if (EndsLine(source.Peek())) {
      Report(context, Message::UnclosedString);
      // The text so far is still returned, and the line end stays in place to end the statement.
      break;
    }
    const std::optional<char> c = source.TakeIf('~') ? ScanEscape(context) : source.Take();
    if (!c) continue;
    // The size equals the limit just once while the text grows, so a string of 2000 characters is
    // reported once. The excess is cut off after the loop.
    if (text.size() == kMaxStringLength) Report(context, Message::StringTooLong);
    text += *c;
  }
  // Strings are zero-terminated from here on, so an escaped zero ends one.
  text.resize(std::min({text.size(), text.find('\0'), kMaxStringLength}));
  return text;
}

}  // namespace kxscript
