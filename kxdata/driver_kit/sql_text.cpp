/*
 * Scans SQL by offset, without building tokens or keeping state between calls. The skipping
 * functions return the offset they were given when nothing starts there, and their callers compare
 * the two to learn whether anything was passed over. On top of them the search templates visit
 * only code, WordAt decides whether a keyword really stands at an offset, and SelectItems joins
 * both to cut out the select list.
 */
#include "driver_kit/sql_text.h"

namespace kxdata {
namespace {

/// The position behind the next `mark`, or the end of the text.
size_t Behind(std::string_view text, std::string_view mark, size_t position) {
  // A literal or comment that is never closed therefore reaches to the end of the text.
  const size_t found = text.find(mark, position);
  return found == std::string_view::npos ? text.size() : found + mark.size();
}

bool ContinuesName(char c) { return IsNameCharacter(c) || c == '.'; }

/// Whether a word behind `c` is a name whatever it spells, like an argument or one in brackets.
bool LeadsIntoName(char c) {
  return ContinuesName(c) || std::string_view(":@#[`").find(c) != std::string_view::npos;
}

}  // namespace

// `position` must lie within the text, as it is read unchecked. For `'it''s'` the quote at 3 is
// followed by another, so one is kept and reading goes on; the quote at 6 closes, giving `it's`
// and end 7.
QuotedText ReadQuoted(std::string_view text, size_t position) {
  const char quote = text[position];
  QuotedText quoted{.end = position + 1};
  while (quoted.end < text.size()) {
    const char c = text[quoted.end++];
    if (c == quote) {
      quoted.closed = CharAt(text, quoted.end) != quote;
      if (quoted.closed) break;
      ++quoted.end;
    }
    quoted.content += c;
  }
  return quoted;
}

std::optional<std::string> Undelimited(std::string_view name, char delimiter) {
  if (!name.starts_with(delimiter)) return std::nullopt;
  QuotedText quoted = ReadQuoted(name, 0);
  // The end must be the end of the name, which rejects `"a"."b"`: its first identifier closes at 3
  // of 7 characters.
  if (!quoted.closed || quoted.end != name.size() || quoted.content.empty()) return std::nullopt;
  return std::move(quoted.content);
}

std::string_view QualifierOf(std::string_view column) {
  const size_t period = column.rfind('.');
  return column.substr(0, period == std::string_view::npos ? 0 : period);
}

size_t SkipQuoted(std::string_view text, size_t position) {
  // A doubled quote is passed as two literals side by side: in `'it''s'` the first ends at 4,
  // where another quote opens the next, which ends at 7. CharAt gives NUL at the end of the text,
  // which stops the loop.
  const char quote = CharAt(text, position);
  if (quote != '\'' && quote != '"') return position;
  while (CharAt(text, position) == quote) position = Behind(text, {&quote, 1}, position + 1);
  return position;
}

size_t SkipComment(std::string_view text, size_t position) {
  const char first = CharAt(text, position);
  const char second = CharAt(text, position + 1);
  if (first == '/' && second == '*') return Behind(text, "*/", position + 2);
  if (first == '-' && second == '-') return Behind(text, "\n", position + 2);
  return position;
}

size_t SkipQuotedOrComment(std::string_view text, size_t position) {
  // A quote and a comment start with different characters, so at most one of the two moves.
  return std::max(SkipQuoted(text, position), SkipComment(text, position));
}

size_t SkipSpace(std::string_view text, size_t position) {
  while (IsSqlSpace(CharAt(text, position))) ++position;
  return position;
}

size_t SkipSpaceAndComments(std::string_view text, size_t position) {
  for (;;) {
    const size_t behind = SkipComment(text, SkipSpace(text, position));
    if (behind == position) return position;
    position = behind;
  }
}

bool WordAt(std::string_view text, size_t position, std::string_view word) {
  if (word.empty() || position >= text.size()) return false;
  if (!kernel::StartsWithIgnoringCase(text.substr(position), word)) return false;
  // Neighbours matter only where the word's own edge is a name character. So "from" is not found
  // in `from_date`, `t.from` or `:from`, while a mark such as "(" matches whatever surrounds it.
  const bool joinsBefore =
      IsNameCharacter(word.front()) && position > 0 && LeadsIntoName(text[position - 1]);
  const bool joinsBehind =
      IsNameCharacter(word.back()) && ContinuesName(CharAt(text, position + word.size()));
  return !joinsBefore && !joinsBehind;
}

std::vector<std::string_view> SelectItems(std::string_view text) {
  constexpr std::string_view kSelectListEnds[] = {"from", "into"};
  const std::optional<size_t> select = BehindWord(text, "select");
  if (!select) return {};
  size_t position = SkipSpaceAndComments(text, *select);
  for (const std::string_view quantifier : {"distinct", "all"}) {
    if (WordAt(text, position, quantifier)) position += quantifier.size();
  }
  // SplitItems skips the blanks behind a quantifier itself. `select distinct a, f(b, c) from t`
  // gives `a` and `f(b, c)`, as the inner comma is not at the top level.
  return SplitItems(text, position,
                    [&](size_t at) { return AnyWordAt(text, at, kSelectListEnds); });
}

bool HasBalancedParentheses(std::string_view text) {
  // Signed, because a ")" may come first. Only the final sum counts, so `)(` is balanced too.
  ptrdiff_t open = 0;
  FindInCode(text, 0, [&](size_t at) {
    open += (text[at] == '(') - (text[at] == ')');
    // Never accepting a position makes FindInCode visit the whole text.
    return false;
  });
  return open == 0;
}

std::optional<size_t> BehindWord(std::string_view text, std::string_view word) {
  // In `select (select 1 from a) from t` the inner "from" is passed over, being in parentheses.
  const size_t found = FindAtTopLevel(text, 0, [&](size_t at) { return WordAt(text, at, word); });
  if (found == text.size()) return std::nullopt;
  return found + word.size();
}

}  // namespace kxdata
