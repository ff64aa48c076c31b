#include "plugins/sqlite_driver/syntax.h"

#include <algorithm>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "plugins/sqlite_driver/database.h"

namespace sqlite_driver {
namespace {

using kxdata::AnyWordAt;
using kxdata::CharAt;
using kxdata::FindAtTopLevel;
using kxdata::WordAt;

constexpr std::string_view kValueWords[] = {"null", "current_date", "current_time",
                                            "current_timestamp"};
constexpr std::string_view kStandardClauseWords[] = {"where", "group", "having", "union", "order"};
constexpr std::string_view kJoinWords[] = {"on",    "using", "natural", "left",    "right", "full",
                                           "inner", "cross", "outer",   "indexed", "not"};

std::string JoinedTable(const char* table, const char* alias) {
  return alias ? kernel::Format("%s %s", table, alias) : std::string(kernel::View(table));
}

bool OfOneTable(const char* column, const char* other) {
  return kernel::EqualsIgnoringCase(kxdata::QualifierOf(kernel::View(column)),
                                    kxdata::QualifierOf(kernel::View(other)));
}

/// Reads one table of a FROM clause: its name or a subquery, and its alias.
class FromItemReader {
 public:
  explicit FromItemReader(std::string_view item) : item_(item) { Advance(0); }

  void Read(DbiFromTable& table, std::string_view owner) {
    std::string name = TakeName();
    kernel::CopyToField(table.owner, owner);
    if (Current() == '.') {
      Advance(position_ + 1);
      kernel::CopyToField(table.owner, std::exchange(name, TakeName()));
    }
    if (Current() == '(') {
      Advance(FindAtTopLevel(item_, position_ + 1, [&](size_t at) { return item_[at] == ')'; }) +
              1);
    }
    kernel::CopyToField(table.name, name);

    constexpr std::string_view kAs = "as";
    if (WordAt(item_, position_, kAs)) Advance(position_ + kAs.size());
    if (!AnyWordAt(item_, position_, kJoinWords)) {
      kernel::CopyToField(table.correlation, TakeName());
    }
  }

 private:
  char Current() const { return CharAt(item_, position_); }
  void Advance(size_t position) { position_ = kxdata::SkipSpaceAndComments(item_, position); }

  std::string TakeName() {
    std::string name;
    if (Current() == '"' || Current() == '`') {
      kxdata::QuotedText quoted = kxdata::ReadQuoted(item_, position_);
      name = std::move(quoted.content);
      position_ = quoted.end;
    } else {
      for (; kxdata::IsNameCharacter(Current()); ++position_) name += Current();
    }
    Advance(position_);
    return name;
  }

  std::string_view item_;
  size_t position_ = 0;
};

}  // namespace

bool IsIdentifier(std::string_view word) {
  return !word.empty() && !kernel::IsDigit(word.front()) && word.front() != '$' &&
         std::ranges::all_of(word, kxdata::IsNameCharacter) && !AnyWordAt(word, 0, kValueWords);
}

bool NeedsDelimiters(std::string_view name) {
  return !IsIdentifier(name) ||
         sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) != 0;
}

std::string Identifier(std::string_view name) {
  return NeedsDelimiters(name) ? kernel::Quoted(name, '"') : std::string(name);
}

void PhraseOuterJoin(const DbiOuterJoin& join) {
  std::string kept = JoinedTable(join.leftTable, join.leftAlias);
  std::string other = JoinedTable(join.rightTable, join.rightAlias);
  if (OfOneTable(join.outer, join.right)) std::swap(kept, other);
  const std::string text = kernel::Format("%s LEFT OUTER JOIN %s ON %s %s %s", kept, other,
                                          join.left, join.comparison, join.right);
  if (kept.empty() || other.empty() || text.size() >= join.answerSize) {
    throw Error(SQLITE_MISUSE, "the outer join cannot be phrased");
  }
  kernel::CopyToField({join.answer, join.answerSize}, text);
}

void ParseJoinedTables(DbiContext& context, std::string_view defaultOwner) {
  constexpr std::string_view kJoin = "join";
  const std::string_view sql = kernel::View(context.parameter1.text);
  const size_t start = kxdata::BehindWord(sql, "from").value_or(sql.size());
  const size_t end = FindAtTopLevel(sql, start, [&](size_t at) {
    return sql[at] == ';' || AnyWordAt(sql, at, kStandardClauseWords) ||
           AnyWordAt(sql, at, kClauseEndWords);
  });
  const std::string_view clause = sql.substr(start, end - start);
  if (!kxdata::BehindWord(clause, kJoin) && CharAt(sql, end) != ';') return;

  const kxdata::Pool pool = kxdata::PoolOf(context);
  context.result.list = KxList::Create(pool);
  context.parameter2 = {};
  for (size_t position = 0; position < clause.size();) {
    const size_t itemEnd = FindAtTopLevel(clause, position, [&](size_t at) {
      return clause[at] == ',' || WordAt(clause, at, kJoin);
    });
    auto& table = kxdata::AppendNew<DbiFromTable>(pool, *context.result.list);
    FromItemReader(clause.substr(position, itemEnd - position)).Read(table, defaultOwner);
    if (table.correlation[0] != '\0') context.parameter2.number = 1;
    position = itemEnd + (CharAt(clause, itemEnd) == ',' ? 1 : kJoin.size());
  }
}

}  // namespace sqlite_driver
