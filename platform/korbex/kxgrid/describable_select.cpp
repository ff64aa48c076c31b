#include "kxgrid/describable_select.h"

#include <algorithm>

#include "kxcore/date_time.h"
#include "platform/korbex/kxgrid/column.h"

namespace kxgrid {
namespace {

constexpr bool IsNameCharacter(char c) { return kernel::IsAlnum(c) || c == '_' || c == '$'; }

/// The length of the quoted text or comment with which `sql` begins, or else of one character.
size_t VerbatimLength(std::string_view sql) {
  static constexpr std::pair<std::string_view, std::string_view> kEnclosures[] = {
      {"'", "'"}, {"\"", "\""}, {"--", "\n"}, {"/*", "*/"}};
  for (const auto& [opener, closer] : kEnclosures) {
    if (!sql.starts_with(opener)) continue;
    const size_t end = sql.find(closer, opener.size());
    return end == std::string_view::npos ? sql.size() : end + closer.size();
  }
  return 1;
}

std::string Dummy(ValueType type, const DateLiteralFunction& dateLiteral) {
  const DateTimeValue moment = kxcore::MakeDateTime(kDateTimeBaseYear, kxcore::kJanuary, 1);
  switch (type) {
    case ValueType::Text: return "' '";
    case ValueType::Number: return "0";
    case ValueType::Date: return dateLiteral(kxcore::DateOnly(moment));
    case ValueType::Time: return dateLiteral(kxcore::TimeOnly(moment));
    case ValueType::DateTime: break;
  }
  return dateLiteral(moment);
}

}  // namespace

std::optional<std::string> MakeDescribableSelect(std::string_view select,
                                                 std::span<const RetrievalArgument> arguments,
                                                 const DateLiteralFunction& dateLiteral) {
  std::string result;
  while (!select.empty()) {
    if (select.size() > 1 && select[0] == ':' && kernel::IsAlpha(select[1])) {
      select.remove_prefix(1);
      const std::string_view name(select.begin(),
                                  std::ranges::find_if_not(select, IsNameCharacter));
      const std::optional<size_t> index = FindByName(arguments, name);
      if (!index) return std::nullopt;
      result += Dummy(arguments[*index].type, dateLiteral);
      select.remove_prefix(name.size());
    } else {
      const size_t length = VerbatimLength(select);
      result += select.substr(0, length);
      select.remove_prefix(length);
    }
  }
  return result;
}

}  // namespace kxgrid
