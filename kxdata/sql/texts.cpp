// Small text services: the string table, quoting, escapes, keyword tests.

#include <algorithm>
#include <span>
#include <string>

#include "driver_kit/sql_text.h"
#include "kernel/guarded.h"
#include "kxdata/connection/request.h"
#include "kxdata/string_table.h"

namespace kxdata {
namespace {

constexpr size_t kDoubledTextSize = 550;

struct Replacement {
  std::string_view search;
  std::string_view replacement;
  std::string_view skip;
};

constexpr Replacement kEscapes[] = {{"~", "~~"}, {"\n", "~n", "~~"}, {"\r", "~r", "~~"}};
constexpr Replacement kUnescapes[] = {{"~r", "\r", "~~"}, {"~n", "\n", "~~"}, {"~~", "~"}};

std::string Replaced(std::string_view text, const Replacement& rule) {
  if (rule.search.empty()) return std::string(text);
  std::string result;
  while (!text.empty()) {
    if (text.starts_with(rule.search)) {
      result += rule.replacement;
      text.remove_prefix(rule.search.size());
      continue;
    }
    const bool skips = rule.skip.starts_with(rule.search.front()) && text.starts_with(rule.skip);
    const std::string_view kept = text.substr(0, skips ? rule.skip.size() : 1);
    result += kept;
    text.remove_prefix(kept.size());
  }
  return result;
}

char* NewReplacedText(DbiContext* context, const char* text, std::span<const Replacement> rules) {
  if (!text) return nullptr;
  return Export(context, [&] {
    std::string result(text);
    for (const Replacement& rule : rules) result = Replaced(result, rule);
    return NewText(PoolOf(*context), result);
  });
}

std::string Squished(std::string_view text) {
  std::string result;
  for (size_t position = 0; position < text.size();) {
    const size_t end = std::max(SkipQuoted(text, position), position + 1);
    if (text[position] != ' ' || CharAt(text, end) != ' ') {
      result += text.substr(position, end - position);
    }
    position = end;
  }
  return result;
}

bool IsSeparator(char c) { return IsSqlSpace(c) || c == ','; }

}  // namespace
}  // namespace kxdata

using namespace kxdata;

const char* DBI_LOADSTRING(uint16_t id) { return TextOf(Text{id}).data(); }

void DBI_GETKXTYPESTRING(DbiContext* context) {
  if (!context) return;
  context->result.text = DBI_LOADSTRING(static_cast<uint16_t>(context->parameter2.number));
}

const char* DBI_DOUBLETHEQUOTES(DbiContext* context) {
  return Export(context, [&] {
    static char buffer[kDoubledTextSize];
    std::string doubled = Replaced(kernel::View(context->parameter3.text), {"'", "''"});
    doubled.resize(std::min(doubled.size(), sizeof buffer - 1));
    if (std::ranges::count(doubled, '\'') % 2 != 0) doubled.pop_back();
    kernel::CopyToField(buffer, doubled);
    return context->result.text = buffer;
  });
}

int16_t DBI_DOCOMPAREFIRST(const char* position, const char* keyword) {
  if (!position || !keyword) return 0;
  for (; *keyword != '\0'; ++keyword, ++position) {
    if (kernel::ToLower(*position) != kernel::ToLower(*keyword)) return 0;
  }
  return *position == '\0' || IsSeparator(*position);
}

int16_t DBI_DOCOMPARE(const char* position, const char* keyword) {
  if (position && kernel::View(keyword).size() == 1) {
    return kernel::ToLower(*position) == kernel::ToLower(*keyword);
  }
  return DBI_DOCOMPAREFIRST(position, keyword) && IsSeparator(position[-1]);
}

void DBI_FILLBLANKS(char* buffer, int16_t count) {
  if (buffer) std::fill_n(buffer, count, ' ');
}

char* DBI_SEARCHREPLACE(DbiContext* context, const char* text, const char* search,
                        const char* replacement, const char* skip) {
  const Replacement rule{kernel::View(replacement ? search : nullptr), kernel::View(replacement),
                         kernel::View(skip)};
  return NewReplacedText(context, text, {&rule, 1});
}

char* DBI_CTRLCHARS2TEXT(DbiContext* context, const char* text) {
  return NewReplacedText(context, text, kEscapes);
}

char* DBI_TEXT2CTRLCHARS(DbiContext* context, const char* text) {
  return NewReplacedText(context, text, kUnescapes);
}

char* DBI_SQUISHSYNTAX(StorageManager storage, PoolId pool, char* text) {
  if (kernel::View(text).empty()) return text;
  return kernel::Guarded(nullptr, [&] { return NewText({storage, pool}, Squished(text)); });
}
