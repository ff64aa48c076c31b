/*
 * Turns a token value into one line of trace text. Trace visits the variant, and overload
 * resolution picks the Describe for the kind held, so a kind added to TokenValue needs a Describe
 * here too.
 */
#include "kxscript/parse/token_values.h"

#include <string>

#include "kernel/format.h"
#include "kxcore/date_time.h"

namespace kxscript {
namespace {

std::string Describe(const TokenText& text) { return kernel::Format("String: %s", text.view()); }
std::string Describe(uint32_t value) { return kernel::Format("Integer: %ld", value); }
std::string Describe(float value) { return "Float: " + TraceText(value); }
std::string Describe(double value) { return "Double: " + TraceText(value); }

std::string Describe(const DecimalValue& value) {
  char text[DECIMAL_TEXT_SIZE];
  CONVDECIMALTOASCII(text, &value);
  return kernel::Format("Decimal: %s", text);
}

std::string Describe(const TokenTime& value) {
  const DateTimeValue& time = value.time;
  // The fraction is padded to six digits: 5 microseconds show as .000005.
  return kernel::Format("Time: %02d:%02d:%02d.%06ld", time.hour, time.minute, time.second,
                        time.microseconds);
}

std::string Describe(const TokenDate& value) {
  const DateTimeValue& date = value.date;
  // The month is held from 0, so 1 is added: a held 0 prints as 01 and 11 as 12.
  return kernel::Format("Date: %04d-%02d-%02d", kxcore::FullYear(date), date.month + 1, date.day);
}

}  // namespace

void TokenValues::Trace(std::string_view verb, const TokenValue& value) const {
  kxcore::Trace(debug_, TraceLevel::TokenValues, "%s Lex %s\n", verb,
                std::visit([](const auto& held) { return Describe(held); }, value));
}

}  // namespace kxscript
