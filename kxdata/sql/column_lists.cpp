// The items of a select list, a GROUP BY and an ORDER BY.

#include <map>
#include <vector>

#include "kernel/number_text.h"
#include "kernel/scope.h"
#include "kxdata/sql/select_scanner.h"

namespace kxdata {
namespace {

using kernel::EqualsIgnoringCase;

constexpr std::string_view kSortOrders[] = {"asc", "desc"};
constexpr size_t kMaxPositionLength = 4;

// A star counts as multiplication only when something other than space or a comment follows it, so
// `t.*` is no expression and `a*b` is one. Double-quoted names are stepped over whole, so marks
// inside them do not count; a single quote is itself a mark, which makes a string literal an
// expression.
bool IsExpression(std::string_view item) {
  constexpr std::string_view kMarks = "()+-/%='";
  bool behindStar = false;
  for (size_t at = 0; (at = SkipSpaceAndComments(item, at)) < item.size();
       at = std::max(SkipQuoted(item, at), at + 1)) {
    if (behindStar || kMarks.find(item[at]) != std::string_view::npos) return true;
    if (item.substr(at).starts_with("||")) return true;
    behindStar = item[at] == '*';
  }
  return false;
}

// Once expressions are ruled out, a star can only be the last thing in the item: `o.*` passes,
// while `count(*)` is out because of its parentheses.
bool IsStarItem(std::string_view item) {
  return !IsExpression(item) &&
         FindInCode(item, 0, [&](size_t at) { return item[at] == '*'; }) < item.size();
}

bool IsColumnPosition(std::string_view item) {
  return item.size() <= kMaxPositionLength && kernel::ReadLeadingInteger(item).value != 0;
}

/// The position behind `word` and a following "by" at the top level, or the end of the text.
size_t BehindByClause(std::string_view text, std::string_view word) {
  constexpr std::string_view kBy = "by";
  const auto by = [&](size_t at) { return SkipSpaceAndComments(text, at + word.size()); };
  const size_t found = FindAtTopLevel(
      text, 0, [&](size_t at) { return WordAt(text, at, word) && WordAt(text, by(at), kBy); });
  return found == text.size() ? found : by(found) + kBy.size();
}

/// Builds a list of DbiSelectColumn from the parameters that both exports take.
class ColumnListBuilder : SelectScanner {
 public:
  // The FROM list and the correlation flag are taken out of the parameters at once, because Report
  // later writes a position and a length over the same two. `pool_` has to be declared before
  // `columns_`, which is created from it.
  explicit ColumnListBuilder(DbiContext& context)
      : SelectScanner(context),
        tables_(Items<DbiFromTable>(context.parameter3.list)),
        correlated_(context.parameter2.number != 0),
        pool_(PoolOf(context)),
        columns_(KxList::Create(pool_)) {}

  KxList* SelectList() {
    for (const std::string_view item : SelectItems(Text())) {
      if (!IsStarItem(item)) {
        AppendItem(item);
      } else if (!ExpandStar(item)) {
        // The driver has failed; the columns gathered so far still go into the result.
        break;
      }
    }
    return Finish();
  }

  KxList* GroupBy() {
    constexpr std::string_view kAll = "all";
    for (std::string_view item : ClauseItems("group")) {
      // `group by all a, b` has `all a` as its first item, which gives one entry for `all` and one
      // for `a`. An item that is just `all` has no space behind it and is read as a key.
      if (WordAt(item, 0, kAll) && CharAt(item, kAll.size()) == ' ') {
        Append(kAll).ascending = 1;
        item = kernel::TrimLeft(item.substr(kAll.size()), kSqlSpace);
      }
      AppendKey(item).ascending = 1;
    }
    return Finish();
  }

  KxList* OrderBy() {
    for (const std::string_view item : ClauseItems("order")) {
      // Without a direction word `order` is the length of the item, so the whole item is the key
      // and it counts as ascending. For `name desc` it is 5, which leaves `name`.
      const size_t order =
          FindAtTopLevel(item, 0, [&](size_t at) { return AnyWordAt(item, at, kSortOrders); });
      AppendKey(kernel::TrimRight(item.substr(0, order), kSqlSpace)).ascending =
          !WordAt(item, order, "desc");
    }
    return Finish();
  }

 private:
  std::vector<std::string_view> ClauseItems(std::string_view word) {
    return SplitItems(Text(), BehindByClause(Text(), word),
                      [&](size_t at) { return IsClauseEnd(at); });
  }

  DbiSelectColumn& Append(std::string_view name) {
    auto& column = AppendNew<DbiSelectColumn>(pool_, *columns_);
    column.name = NewText(pool_, name);
    return column;
  }

  /// `written` is the item, which gives the qualifier and the owner.
  DbiSelectColumn& AppendColumn(std::string_view name, const DottedName& written) {
    DbiSelectColumn& column = Append(name);
    kernel::CopyToField(column.qualifier, written.FromEnd(1));
    StoreOwner(Context(), column.owner, written.FromEnd(2));
    return column;
  }

  DbiSelectColumn& AppendItem(std::string_view item) {
    if (!IsExpression(item)) {
      const DottedName name = ReadDottedName(Context(), item, 0);
      if (name.isIdentifier) return AppendColumn(name.FromEnd(0), name);
    }
    DbiSelectColumn& expression = Append(item);
    expression.expression = 1;
    return expression;
  }

  DbiSelectColumn& AppendKey(std::string_view item) {
    return IsColumnPosition(item) ? Append(item) : AppendItem(item);
  }

  // A bare star covers every table. `app.orders.*` covers a table whose name or correlation name
  // is `orders`, and only if its owner is `app`; for `orders.*` the owner does not matter.
  static bool StarCovers(const DottedName& star, const DbiFromTable& table) {
    const std::string_view qualifier = star.FromEnd(1);
    const std::string_view owner = star.FromEnd(2);
    if (qualifier.empty()) return true;
    return (EqualsIgnoringCase(qualifier, table.name) ||
            EqualsIgnoringCase(qualifier, table.correlation)) &&
           (owner.empty() || EqualsIgnoringCase(owner, table.owner));
  }

  /// False on an error of the driver.
  bool ExpandStar(std::string_view item) {
    DbiContext& context = Context();
    const DottedName star = ReadDottedName(context, item, 0, Star::Allowed);
    if (!star.isIdentifier) {
      AppendItem(item);
      return true;
    }
    for (DbiFromTable* table : tables_) {
      if (!StarCovers(star, *table)) continue;
      // The driver finds the table in these two parameters. They get their former values back at
      // the end of each round, as parameter 1 otherwise holds the statement.
      const kernel::ScopedValue first(context.parameter1, {.pointer = table});
      const kernel::ScopedValue third(context.parameter3, {.pointer = table->table});
      context.ownerParameter = table->owner;
      KxList* columns = AskOrZero(context, DbiRequest::TableColumns).list;
      if (!Succeeded(context)) return false;
      for (const DbiColumnBlock* column : Items<DbiColumnBlock>(columns)) {
        AppendColumn(kernel::View(column->name), star);
      }
      FreeList(columns, FreeColumn);
    }
    return true;
  }

  void ResolveCorrelationNames() {
    // With two tables of the same correlation name the first one counts, since `emplace` keeps an
    // existing entry. The keys are views into the table records.
    std::map<std::string_view, const DbiFromTable*, kernel::LessIgnoringCase> correlated;
    for (const DbiFromTable* table : tables_) {
      // An empty key would match each column that has no qualifier.
      if (table->correlation[0] != '\0') correlated.emplace(table->correlation, table);
    }
    for (DbiSelectColumn* column : Items<DbiSelectColumn>(columns_)) {
      const auto found = correlated.find(column->qualifier);
      if (found == correlated.end()) continue;
      // For `from orders o` the column `O.id` gets the correlation name `o`, as the FROM clause
      // spells it, and the qualifier `orders`.
      kernel::CopyToField(column->correlation, found->second->correlation);
      kernel::CopyToField(column->qualifier, found->second->name);
    }
  }

  KxList* Finish() {
    if (correlated_) ResolveCorrelationNames();
    // Stored last, because requests to the driver use and clear the same result field.
    return Context().result.list = columns_;
  }

  std::vector<DbiFromTable*> tables_;
  bool correlated_;
  Pool pool_;
  KxList* columns_;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

KxList* DBI_PARSECOLLIST(DbiContext* context) {
  return Export(context, [&]() -> KxList* {
    context->result = {};
    if (!context->parameter1.text) return nullptr;
    if (DriverParses(*context, DbiRequest::ParseColumnList)) return context->result.list;
    return ColumnListBuilder(*context).SelectList();
  });
}

KxList* DBI_PARSECOLSUBSET(DbiContext* context) {
  return Export(context, [&]() -> KxList* {
    context->result = {};
    if (!context->parameter1.text) return nullptr;
    // The caller still needs its FROM list, whatever keyword ends the clause.
    const kernel::ScopedValue correlated(context->parameter2, context->parameter2);
    // Setting a parameter to its own value changes nothing now; the guard is there for the restore
    // at the end, after IsClauseEnd has reported a driver's keyword through both parameters.
    const kernel::ScopedValue fromList(context->parameter3, context->parameter3);
    ColumnListBuilder builder(*context);
    return context->parameter6.number == kDbiGroupByClause ? builder.GroupBy() : builder.OrderBy();
  });
}

char* DBI_GETCOLUMNEXPRESSION(DbiContext* context) {
  return Export(context, [&]() -> char* {
    context->result = {};
    intptr_t number = 0;
    for (const std::string_view item : SelectItems(kernel::View(context->parameter1.text))) {
      // The number of columns behind a star is not known here, so no item from it on has a fixed
      // position: in `a, *, b` number 1 is `a` and number 2 gives null.
      if (IsStarItem(item)) break;
      if (++number == context->parameter2.number) {
        return context->result.buffer = NewText(PoolOf(*context), item);
      }
    }
    return nullptr;
  });
}
