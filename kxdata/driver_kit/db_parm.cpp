/*
 * Cuts a settings text into keys and values from left to right, shortening the same view until it
 * is empty. ParseDbParm finds the key and its "=", then TakeValue reads the value and moves on to
 * the next setting. `A=25,B='x,y'` gives A the number 25 and B the text `x,y`, because the quoted
 * part is read before the comma is looked for.
 */
#include "driver_kit/db_parm.h"

#include "driver_kit/sql_text.h"
#include "kernel/ascii.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"

namespace kxdata {
namespace {

constexpr size_t kMaxLength = 256;

/// Reads the value at the start of `text`, and takes it off up to and including its comma.
void TakeValue(std::string_view& text, DbParmSetting& setting) {
  text = kernel::TrimLeft(text, kSqlSpace);
  if (text.starts_with('\'')) {
    const QuotedText quoted = ReadQuoted(text, 0);
    setting.text = quoted.content.substr(0, kMaxLength);
    text.remove_prefix(quoted.end);
  } else if (!text.empty() && kernel::IsDigit(text.front())) {
    // Too large a number is clamped to the int32_t range. A value that starts with neither a quote
    // nor a digit leaves the number 0 and no text.
    setting.number = kernel::Saturate<int32_t>(kernel::ReadLeadingInteger(text).value);
  }
  kernel::TakeUntil(text, ',');
}

}  // namespace

std::vector<DbParmSetting> ParseDbParm(std::string_view text) {
  std::vector<DbParmSetting> settings;
  while (!(text = kernel::TrimLeft(text, kSqlSpace)).empty()) {
    const std::string_view key = text.substr(0, text.find_first_of("= \t\r\n"));
    DbParmSetting setting{.key = std::string(key.substr(0, kMaxLength))};
    const size_t mark = text.find_first_of("=,", key.size());
    // A last key with nothing behind it is kept, with number 0.
    if (mark == std::string_view::npos) {
      settings.push_back(std::move(setting));
      break;
    }
    const bool hasValue = text[mark] == '=';
    text.remove_prefix(mark + 1);
    if (!hasValue) continue;
    TakeValue(text, setting);
    settings.push_back(std::move(setting));
  }
  return settings;
}

// Null means that the key is absent; a key with a quoted value gives 0.
std::optional<int32_t> DbParmNumber(std::string_view text, std::string_view key) {
  for (const DbParmSetting& setting : ParseDbParm(text)) {
    if (kernel::EqualsIgnoringCase(setting.key, key)) return setting.number;
  }
  return std::nullopt;
}

}  // namespace kxdata
