// The predicates of a WHERE or HAVING clause.

#include <optional>
#include <vector>

#include "kxdata/sql/select_scanner.h"

namespace kxdata {
namespace {

// Each stands before those that are a prefix of it.
constexpr std::string_view kOperators[] = {
    "= all",  "< all",    "> all",   "<= all", ">= all", "<> all",      "= any",
    "< any",  "> any",    "<= any",  ">= any", "<> any", "not between", "not exists",
    "not in", "not like", "is not",  "=",      "<=",     ">=",          "<>",
    "<",      ">",        "between", "exists", "in",     "like",        "is"};
constexpr std::string_view kUnsupportedOpenings[] = {"exist", "exists", "not"};
constexpr std::string_view kConnectors[] = {"and", "or"};

// The parts are views and have to be copied before the statement goes away. The comparison is
// spelled as in the statement, while the connector comes from kConnectors and is in lower case.
struct Predicate {
  std::string_view left;
  std::string_view comparison;
  std::string_view right;
  std::string_view connector;
};

// The parentheses around predicates are counted across the whole clause: in `(a = 1 or b = 2)` the
// first predicate opens one and the second closes it.
class PredicateScanner : SelectScanner {
 public:
  using SelectScanner::SelectScanner;

  /// The predicates behind `clauseWord`; on an error, those before it.
  std::vector<Predicate> Scan(std::string_view clauseWord) {
    std::vector<Predicate> predicates;
    position_ = BehindWord(Text(), clauseWord).value_or(Text().size());
    size_t start = position_;
    bool refused = false;
    while (Advance(position_) && !IsClauseEnd(position_)) {
      start = position_;
      Predicate predicate;
      // The parts are read in the order of the text, and the first failure skips the rest, which
      // leaves `position_` at the word to report.
      refused = !ReadLeft(predicate) || !ReadOperator(predicate) || !ReadRight(predicate);
      if (refused) break;
      predicate.connector = TakeAny(kConnectors);
      predicates.push_back(predicate);
    }
    if (refused || openParentheses_ != 0) {
      // When a parenthesis is still open at the end there is no offending word, so the report
      // points to the start of the last predicate.
      Refuse(refused ? position_ : start);
      // The predicate that this connector led to is not in the list.
      if (!predicates.empty()) predicates.back().connector = {};
    }
    return predicates;
  }

 private:
  char Current() const { return CharAt(Text(), position_); }
  bool AtComment() const { return SkipComment(Text(), position_) != position_; }

  /// Moves to the first word from `position` on; false at the end of the text.
  bool Advance(size_t position) {
    // Comments are not skipped here, unlike in a FROM clause, so that ReadLeft and ReadRight can
    // see and refuse them.
    position_ = SkipSpace(Text(), position);
    return position_ < Text().size();
  }

  /// The first of `words` that stands here, or an empty text.
  std::string_view TakeAny(std::span<const std::string_view> words) {
    // The first match wins, so the order of the words matters; without a match the position stays
    // where it is.
    for (const std::string_view word : words) {
      if (!WordAt(Text(), position_, word)) continue;
      position_ += word.size();
      return word;
    }
    return {};
  }

  // Each of the three leaves the position at the offending word when it fails.

  bool ReadLeft(Predicate& predicate) {
    const size_t start = position_;
    for (; Current() == '('; Advance(position_ + 1)) {
      if (CharAt(Text(), position_ + 1) == ')') return false;
      ++openParentheses_;
    }
    if (AtComment()) return false;
    // Looked at only while no parenthesis is open.
    if (openParentheses_ == 0 && AnyWordAt(Text(), position_, kUnsupportedOpenings)) return false;

    const size_t end = FindInCode(Text(), position_, [&](size_t at) {
      return std::string_view(" \t\r\n=<>()").find(Text()[at]) != std::string_view::npos;
    });
    // The operand is empty, has no operator behind it, or runs into a parenthesis, as the call in
    // `upper(name) = 'A'` does. `a=1` needs no spaces, since the operator characters end the
    // operand too.
    if (end == position_ || end == Text().size() || Text()[end] == '(' || Text()[end] == ')') {
      return false;
    }
    Advance(end);
    predicate.left = Text().substr(start, position_ - start);
    return true;
  }

  bool ReadOperator(Predicate& predicate) {
    const size_t start = position_;
    // TakeAny moves the position, which is why `start` was saved; the slice keeps the spelling of
    // the statement.
    predicate.comparison = Text().substr(start, TakeAny(kOperators).size());
    return !predicate.comparison.empty();
  }

  bool ReadRight(Predicate& predicate) {
    Advance(position_);
    if (AtComment() || Text().substr(position_).starts_with("()")) return false;
    // Spaces inside parentheses do not end the value, so `(1, 2)` behind `in` is taken as a whole.
    const size_t end = FindAtTopLevel(
        Text(), position_, [&](size_t at) { return IsSqlSpace(Text()[at]) || Text()[at] == ')'; });
    if (end == position_) return false;
    predicate.right = Text().substr(position_, end - position_);
    if (!HasBalancedParentheses(predicate.right)) return false;

    for (Advance(end); Current() == ')'; Advance(position_ + 1)) {
      // In `(a = 1))` the first closing parenthesis matches the one counted in ReadLeft, and the
      // second is refused with the position on it.
      if (openParentheses_ == 0) return false;
      --openParentheses_;
    }
    return true;
  }

  size_t position_ = 0;
  size_t openParentheses_ = 0;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

void DBI_PARSEWHERE(DbiContext* context) {
  Export(context, [&] {
    context->parameter2 = context->parameter3 = context->result = {};
    if (!context->parameter1.text) return;
    const bool isWhere = context->parameter6.number == kDbiWhereClause;
    // The driver is asked to parse only a WHERE clause; any other value of parameter 6 is scanned
    // as HAVING.
    if (isWhere && DriverParses(*context, DbiRequest::ParseWhere)) return;

    const auto predicates = PredicateScanner(*context).Scan(isWhere ? "where" : "having");
    const Pool pool = PoolOf(*context);
    // Created after the scan, because fetching the driver's word lists clears the result. After an
    // error the list still holds the predicates before it.
    context->result.list = KxList::Create(pool);
    for (const Predicate& predicate : predicates) {
      AppendNew<DbiWherePredicate>(pool, *context->result.list) = {
          .left = NewText(pool, predicate.left),
          .right = NewText(pool, predicate.right),
          .connector = NewText(pool, predicate.connector),
          .comparison = NewText(pool, predicate.comparison)};
    }
  });
}

void DBI_FREEWHERELIST(DbiContext* context) {
  if (!context) return;
  // The list is taken out of the parameter before it is freed, so no pointer to freed memory stays
  // in the context.
  FreeList<DbiWherePredicate>(std::exchange(context->parameter3.list, nullptr), [](auto* item) {
    for (char* text : {item->left, item->right, item->connector, item->comparison}) {
      kxcore::Free(text);
    }
    kxcore::Free(item);
  });
}
