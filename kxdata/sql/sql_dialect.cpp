#include "kxdata/sql/sql_dialect.h"

#include <algorithm>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kernel/ascii.h"
#include "kernel/scope.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

constexpr size_t kMaxNameParts = 3;

std::vector<std::string_view> PartsOf(std::string_view name) {
  std::vector<std::string_view> parts;
  for (size_t period; (period = name.find('.')) != std::string_view::npos;) {
    parts.push_back(name.substr(0, period));
    name.remove_prefix(period + 1);
  }
  parts.push_back(name);
  return parts;
}

const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

SqlDialect::SqlDialect(DbiContext& context)
    : context_(context),
      qualifiesTables_(static_cast<int16_t>(Ask(context, DbiRequest::QualifyTables).number)),
      outerJoinsInFrom_(Confirms(context, DbiRequest::OuterJoinsInFrom)),
      marksOuterTables_(Ask(context, DbiRequest::MarksOuterTables).number & 1) {}

bool SqlDialect::IsName(std::string_view text) const {
  const auto parts = PartsOf(text);
  return parts.size() <= kMaxNameParts &&
         std::ranges::all_of(parts, [&](auto part) { return IsIdentifier(context_, part); });
}

std::string SqlDialect::DelimitName(std::string_view name) const {
  std::string text;
  for (const std::string_view part : PartsOf(name)) {
    const bool asItStands = part.empty() || Undelimited(part, DelimiterOf(context_));
    text.append(asItStands ? std::string(part) : Delimited(context_, part)).append(1, '.');
  }
  text.pop_back();
  return text;
}

std::string SqlDialect::TableName(std::string_view name) const {
  const std::string_view owner = DefaultOwner(context_);
  if (!qualifiesTables_ || owner.empty() || name.find('.') != std::string_view::npos) {
    return DelimitName(name);
  }
  const std::string prefix = Delimited(context_, owner) + '.';
  return prefix + DelimitName(name);
}

std::string SqlDialect::ColumnName(std::string_view name) const {
  if (!IsName(name)) return std::string(name);
  if (qualifiesTables_ && PartsOf(name).size() == kMaxNameParts) kernel::TakeUntil(name, '.');
  return DelimitName(name) + ' ';
}

std::string SqlDialect::QualifiedName(std::string_view name) const {
  return IsName(name) ? DelimitName(name) : std::string(name);
}

std::optional<std::string> SqlDialect::WithoutDelimiters(std::string_view expression) const {
  const char delimiter = DelimiterOf(context_);
  if (!(context_.capabilities & kDbiNeverDelimits) || !expression.starts_with(delimiter)) {
    return std::nullopt;
  }
  std::string text(expression);
  std::erase(text, delimiter);
  return text;
}

std::optional<std::string> SqlDialect::OuterJoin(const DescriptionItem& join, int16_t version,
                                                 const JoinedTable& left,
                                                 const JoinedTable& right) const {
  const std::string leftColumn = QualifiedName(join.TextOf(Key::Left));
  const std::string rightColumn = QualifiedName(join.TextOf(Key::Right));
  const std::string comparison(join.TextOf(Key::Op));
  const std::string outer =
      QualifiedName(join.TextOf(join.Has(Key::Outer1) ? Key::Outer1 : Key::Outer2));
  const std::string leftTable = DelimitName(left.name);
  const std::string rightTable = DelimitName(right.name);
  const std::string leftAlias = DelimitName(left.alias);
  const std::string rightAlias = DelimitName(right.alias);

  constexpr size_t kRoomForKeywords = 100;
  const size_t condition = leftColumn.size() + comparison.size() + rightColumn.size();
  std::string answer(3 * condition + leftTable.size() + rightTable.size() + kRoomForKeywords, '\0');
  DbiOuterJoin record{.left = leftColumn.c_str(),
                      .right = rightColumn.c_str(),
                      .comparison = comparison.c_str(),
                      .outer = outer.c_str(),
                      .answer = answer.data(),
                      .leftTable = TextOrNull(leftTable),
                      .rightTable = TextOrNull(rightTable),
                      .leftAlias = TextOrNull(leftAlias),
                      .rightAlias = TextOrNull(rightAlias),
                      .version = version,
                      .answerSize = static_cast<uint32_t>(answer.size())};
  const kernel::ScopedValue parameter(context_.parameter1, {});
  DBI_OUTERJOINSYNTAX(&context_, &record);
  if (DBI_ERRORSQL(&context_)) return std::nullopt;
  return std::string(kernel::FieldText(answer));
}

}  // namespace kxdata
