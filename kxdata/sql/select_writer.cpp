#include "kxdata/sql/select_writer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kxdata/connection/request.h"
#include "kxdata/sql/sql_dialect.h"
#include "kxdata/string_table.h"

namespace kxdata {
namespace {

constexpr char kBlank = ' ';

/// A nested select is indented to its column. Every such indent moves the next one further out, so
/// without a limit the text would grow exponentially.
constexpr size_t kMaxNestingBlanks = 1000;

// Where the DBMS wants the word OUTER before a table, every table has room for it.
constexpr std::string_view kOuterRoom = "       ";
constexpr std::string_view kOuterMark = "OUTER  ";

/// Stands for the white space between two clauses or items.
struct Break {};

bool IsOuterJoin(const DescriptionItem& item) {
  return item.kind == ItemKind::Join && (item.Has(Key::Outer1) || item.Has(Key::Outer2));
}

bool FollowsFrom(ItemKind kind) {
  return kind == ItemKind::Join || kind == ItemKind::Where || kind == ItemKind::Group ||
         kind == ItemKind::Having;
}

/// Writes one SELECT. Each function that returns a bool is false when the description cannot be
/// converted.
class SelectConverter {
 public:
  SelectConverter(const SqlDialect& dialect, std::string& out, size_t nestingBlanks,
                  bool marksOuterTables)
      : dialect_(dialect),
        out_(out),
        nestingBlanks_(nestingBlanks),
        marksOuterTables_(marksOuterTables) {}

  bool WriteStatement(const SelectDescription& description) {
    if (!WriteSelect(description.body)) return false;
    for (const DescriptionItem& item : description.trailing) {
      if (item.kind == ItemKind::Order) {
        WriteOrderKey(item);
        continue;
      }
      EmitText(Break{}, Text::Union, Break{});
      if (!SelectConverter(dialect_, out_, 0, false).WriteSelect(item.select)) return false;
    }
    EmitText(kBlank, Break{});
    return true;
  }

 private:
  struct Table {
    JoinedTable names;
    bool holdLock = false;
    bool joined = false;  ///< An outer join in the FROM clause names it.
    bool inner = false;   ///< It gets the word OUTER.

    /// What its columns are to be qualified with.
    std::string_view Qualifier() const { return names.alias.empty() ? names.name : names.alias; }
  };

  void Append(std::string_view text) { out_ += text; }
  void Append(char c) { out_ += c; }
  void Append(Text id) { out_ += TextOf(id); }
  void Append(Break /*mark*/) { out_.append(1 + nestingBlanks_, kBlank); }

  template <typename... Pieces>
  void EmitText(const Pieces&... pieces) {
    (Append(pieces), ...);
  }

  void EmitItemSeparator() { EmitText(Text::Comma, Break{}, Text::Indent); }

  bool WriteSelect(const SelectBody& body) {
    version_ = body.version;
    WriteSelectList(body);
    if (!WriteFromClause(body)) return false;
    for (const DescriptionItem& item : body.items) {
      if (!WriteBehindFrom(item)) return false;
    }
    CloseWhereGroup();
    return true;
  }

  void WriteSelectList(const SelectBody& body) {
    EmitText(Text::Select);
    if (std::ranges::count(body.items, ItemKind::Distinct, &DescriptionItem::kind) > 0) {
      EmitText(Text::Distinct);
    }
    bool first = true;
    for (const DescriptionItem& item : body.items) {
      if (item.kind != ItemKind::Column && item.kind != ItemKind::Compute) continue;
      if (!std::exchange(first, false)) EmitItemSeparator();
      EmitText(dialect_.ColumnName(item.TextOf(Key::Name)));
    }
  }

  void CollectTables(const SelectBody& body) {
    for (const DescriptionItem& item : body.items) {
      if (item.kind != ItemKind::Table) continue;
      tables_.push_back(
          {{item.TextOf(Key::Name), item.TextOf(Key::Alias)}, item.IsTrue(Key::HoldLock)});
    }
    // A table with an alias answers to its name only if no other does.
    for (Table& table : tables_) byQualifier_.emplace(table.Qualifier(), &table);
    for (Table& table : tables_) byQualifier_.emplace(table.names.name, &table);
  }

  bool WriteFromClause(const SelectBody& body) {
    CollectTables(body);
    if (dialect_.OuterJoinsInFrom() && std::ranges::any_of(body.items, IsOuterJoin)) {
      return WriteJoinedTables(body);
    }
    if (marksOuterTables_ && !MarkInnerTables(body)) return false;
    if (tables_.empty()) return true;

    EmitText(Break{}, Text::From);
    for (const Table& table : tables_) {
      if (&table != &tables_.front()) EmitItemSeparator();
      if (marksOuterTables_) EmitText(table.inner ? kOuterMark : kOuterRoom);
      WriteTable(table);
    }
    EmitText(kBlank);
    return true;
  }

  void WriteTable(const Table& table) {
    EmitText(dialect_.TableName(table.names.name), kBlank);
    if (!table.names.alias.empty()) EmitText(dialect_.DelimitName(table.names.alias), kBlank);
    if (table.holdLock) EmitText(Text::HoldLock);
  }

  bool MarkInnerTables(const SelectBody& body) {
    for (const DescriptionItem& item : body.items) {
      if (!IsOuterJoin(item)) continue;
      const Key inner = item.Has(Key::Outer1) ? Key::Right : Key::Left;
      const std::string_view qualifier = QualifierOf(item.TextOf(inner));
      Table* table = FindTable(qualifier);
      if (!table || table->Qualifier() != qualifier) continue;
      if (std::exchange(table->inner, true)) return false;
    }
    return true;
  }

  Table* FindTable(std::string_view qualifier) {
    const auto found = byQualifier_.find(qualifier);
    return found == byQualifier_.end() ? nullptr : found->second;
  }

  /// The driver's texts for the outer joins, then the tables that none of them names.
  bool WriteJoinedTables(const SelectBody& body) {
    bool first = true;
    bool fromClauseEnded = false;
    for (const DescriptionItem& item : body.items) {
      if (!IsOuterJoin(item)) {
        fromClauseEnded = fromClauseEnded || FollowsFrom(item.kind);
        continue;
      }
      const JoinedTable left = JoinTableOf(item.TextOf(Key::Left));
      const JoinedTable right = JoinTableOf(item.TextOf(Key::Right));
      if (fromClauseEnded || left.name.empty() || right.name.empty()) return false;
      const auto phrase = dialect_.OuterJoin(item, version_, left, right);
      if (!phrase) return false;
      EmitText(std::exchange(first, false) ? " FROM " : TextOf(Text::Comma), *phrase);
    }
    EmitText(kBlank);
    for (const Table& table : tables_) {
      if (table.joined) continue;
      EmitItemSeparator();
      WriteTable(table);
    }
    return true;
  }

  /// The table that qualifies a column, which is marked as joined.
  JoinedTable JoinTableOf(std::string_view column) {
    const std::string_view qualifier = QualifierOf(column);
    if (qualifier.empty()) return {};
    Table* table = FindTable(qualifier);
    if (!table) return {.name = qualifier};
    table->joined = true;
    return table->names.alias == qualifier ? table->names : JoinedTable{.name = qualifier};
  }

  bool WriteBehindFrom(const DescriptionItem& item) {
    switch (item.kind) {
      case ItemKind::Join: return WriteJoin(item);
      case ItemKind::Where: return WriteWhere(item);
      case ItemKind::Group: WriteGroupKey(item); return true;
      case ItemKind::Having: WriteHaving(item); return true;
      default: return true;
    }
  }

  bool WriteJoin(const DescriptionItem& join) {
    if (IsOuterJoin(join) && dialect_.OuterJoinsInFrom()) return true;
    CloseWhereGroup();
    if (std::exchange(hasPredicate_, true)) {
      EmitText(Text::And, Break{}, Text::Indent);
    } else {
      EmitText(Text::Where);
    }
    EmitText(Text::Open, kBlank);
    if (IsOuterJoin(join)) {
      const auto phrase = dialect_.OuterJoin(join, version_);
      if (!phrase) return false;
      EmitText(*phrase);
    } else {
      EmitText(dialect_.QualifiedName(join.TextOf(Key::Left)), kBlank, join.TextOf(Key::Op),
               kBlank);
      EmitText(dialect_.QualifiedName(join.TextOf(Key::Right)), kBlank);
    }
    EmitText(Text::Close, kBlank);
    followsJoin_ = true;
    return true;
  }

  bool WriteWhere(const DescriptionItem& item) {
    if (!std::exchange(hasPredicate_, true)) {
      EmitText(Break{}, Text::Where);
    } else if (std::exchange(followsJoin_, false)) {
      // The parentheses keep an "or" among the conditions from escaping the joins.
      EmitText(Text::And, Break{}, Text::Indent, Text::Open, kBlank);
      whereGroupOpen_ = true;
    }

    bool opened = false;
    for (const KeyValue& value : item.values) {
      switch (value.key) {
        case Key::Exp1: opened = WriteLeftOperand(value.text); break;
        case Key::Op: WriteOperator(value.text); break;
        case Key::Exp2: WriteRightOperand(value.text, item.TextOf(Key::Op)); break;
        case Key::Logic: EmitText(value.text, Break{}, Text::Indent); break;
        default:
          if (!WriteNestedSelect(item.select)) return false;
      }
      if (opened && (value.key == Key::Exp2 || value.key == Key::Nest)) EmitText(Text::Close);
    }
    return true;
  }

  /// Returns whether it opened a parenthesis for the predicate.
  bool WriteLeftOperand(std::string_view operand) {
    const bool opens = HasBalancedParentheses(operand) && !operand.starts_with('(');
    if (opens) EmitText(Text::Open, kBlank);
    if (const auto bare = dialect_.WithoutDelimiters(operand)) {
      EmitText(*bare);
    } else {
      EmitText(operand, kBlank);
    }
    return opens;
  }

  void WriteOperator(std::string_view comparison) {
    if (IsNameCharacter(out_.back()) && IsNameCharacter(CharAt(comparison, 0))) EmitText(kBlank);
    EmitText(comparison, kBlank);
  }

  void WriteRightOperand(std::string_view operand, std::string_view comparison) {
    if (kernel::FindIgnoringCase(comparison, "in") != std::string_view::npos &&
        operand.find('(') == std::string_view::npos) {
      EmitText(Text::Open, operand, Text::Close, kBlank);
    } else {
      EmitText(operand, kBlank);
    }
  }

  bool WriteNestedSelect(const SelectBody& select) {
    EmitText(Text::Open);
    const auto lineStart =
        std::find(out_.rbegin(),
                  out_.rbegin() + std::min(std::ssize(out_), ptrdiff_t{kMaxNestingBlanks}), '\n');
    const auto column = static_cast<size_t>(lineStart - out_.rbegin());
    if (!SelectConverter(dialect_, out_, column, false).WriteSelect(select)) return false;
    EmitText(kBlank, Text::Close);
    return true;
  }

  void CloseWhereGroup() {
    if (std::exchange(whereGroupOpen_, false)) EmitText(Text::Close);
  }

  void WriteGroupKey(const DescriptionItem& item) {
    CloseWhereGroup();
    if (!std::exchange(hasGroupBy_, true)) EmitText(Break{}, Text::GroupBy);
    if (item.IsTrue(Key::All)) {
      EmitText(Text::All, Break{}, Text::Indent);
      followsGroupKey_ = false;
      return;
    }
    if (std::exchange(followsGroupKey_, true)) EmitItemSeparator();
    EmitText(dialect_.ColumnName(item.TextOf(Key::Name)));
  }

  void WriteHaving(const DescriptionItem& item) {
    CloseWhereGroup();
    if (!std::exchange(hasHaving_, true)) EmitText(Break{}, Text::Having);
    const bool opens = !kernel::TrimLeft(item.TextOf(Key::Exp1), " ").starts_with('(');
    if (opens) EmitText(Text::Open, kBlank);
    for (const Key key : {Key::Exp1, Key::Op, Key::Exp2}) EmitText(item.TextOf(key), kBlank);
    if (opens) EmitText(Text::Close, kBlank);
    if (item.Has(Key::Logic)) EmitText(item.TextOf(Key::Logic), Break{}, Text::Indent);
  }

  void WriteOrderKey(const DescriptionItem& item) {
    if (std::exchange(hasOrderBy_, true)) {
      EmitItemSeparator();
    } else {
      EmitText(Break{}, Text::OrderBy);
    }
    EmitText(dialect_.ColumnName(item.TextOf(Key::Name)), Text::Indent,
             item.IsTrue(Key::Asc) ? Text::Ascending : Text::Descending);
  }

  const SqlDialect& dialect_;
  std::string& out_;
  const size_t nestingBlanks_;
  const bool marksOuterTables_;
  int16_t version_ = 0;
  std::vector<Table> tables_;
  std::unordered_map<std::string_view, Table*> byQualifier_;

  bool hasPredicate_ = false;
  bool followsJoin_ = false;
  bool whereGroupOpen_ = false;
  bool hasGroupBy_ = false;
  bool followsGroupKey_ = false;
  bool hasHaving_ = false;
  bool hasOrderBy_ = false;
};

}  // namespace

std::optional<std::string> DescriptionToSql(DbiContext& context, std::string_view description) {
  const SqlDialect dialect(context);
  std::string sql;
  const auto parsed = ParseDescription(description);
  if (parsed &&
      SelectConverter(dialect, sql, 0, dialect.MarksOuterTables()).WriteStatement(*parsed)) {
    return sql;
  }
  SetError(context, kDbiConversionFailed, TextOf(Text::ConversionFailed));
  return std::nullopt;
}

}  // namespace kxdata
