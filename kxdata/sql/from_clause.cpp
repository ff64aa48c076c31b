// The tables of a FROM clause.

#include <optional>
#include <vector>

#include "kxdata/sql/select_scanner.h"

namespace kxdata {
namespace {

// The Read functions share `position_`: each starts where the one before stopped and moves it on
// only over what it has accepted, so that a report can point at the offending word.
class FromScanner : SelectScanner {
 public:
  using SelectScanner::SelectScanner;

  /// Nothing when the clause is more than a list of named tables.
  std::optional<std::vector<DbiFromTable>> Scan() {
    std::vector<DbiFromTable> tables;
    // Without a FROM the scan starts at the end of the text and gives an empty list, which is not
    // the same as nothing.
    position_ = BehindWord(Text(), "from").value_or(Text().size());
    while (Advance(position_)) {
      DbiFromTable& table = tables.emplace_back();
      if (!ReadName(table) || !ReadWordsBehindName(table)) return std::nullopt;
      if (CharAt(Text(), position_) != ',') break;
      ++position_;
    }
    return tables;
  }

 private:
  /// Moves to the first word from `position` on; false at the end of the text.
  bool Advance(size_t position) {
    position_ = SkipSpaceAndComments(Text(), position);
    return position_ < Text().size();
  }

  bool RefusesWord() {
    if (DriverKeyword(position_, DbiRequest::UnsupportedFromWords) == 0) return false;
    Refuse(position_);
    return true;
  }

  bool ReadName(DbiFromTable& table) {
    // Several such words may stand in a row, so this goes on until the driver knows none.
    while (const size_t length = DriverKeyword(position_, DbiRequest::BeforeTableWords)) {
      Advance(position_ + length);
    }
    if (RefusesWord()) return false;

    const DottedName name = ReadDottedName(Context(), Text(), position_);
    if (!name.isIdentifier) {
      // `name.end` lies behind any spaces that follow the name; they are trimmed so that the
      // reported length covers only the name.
      const std::string_view span = Text().substr(position_, name.end - position_);
      Report(position_, kernel::TrimRight(span, kSqlSpace).size());
      return false;
    }
    kernel::CopyToField(table.name, name.FromEnd(0));
    StoreOwner(Context(), table.owner, name.FromEnd(1));
    position_ = name.end;
    return true;
  }

  bool ReadWordsBehindName(DbiFromTable& table) {
    while (Advance(position_) && Text()[position_] != ',' && !IsClauseEnd(position_)) {
      // The order of the tests matters: whatever the driver neither knows as a word behind a table
      // nor refuses is taken as the correlation name. If there are several such words, the last
      // one stays.
      if (const size_t length = DriverKeyword(position_, DbiRequest::AfterTableWords)) {
        if (WordAt(Text(), position_, "holdlock")) table.holdLock = 1;
        position_ += length;
      } else if (RefusesWord()) {
        return false;
      } else {
        kernel::CopyToField(table.correlation, TakeCorrelationName());
      }
    }
    return true;
  }

  std::string TakeCorrelationName() {
    const size_t start = position_;
    if (Text()[start] == '"') {
      QuotedText quoted = ReadQuoted(Text(), start);
      position_ = quoted.end;
      return std::move(quoted.content);
    }
    position_ = WordEnd(start);
    return std::string(Text().substr(start, position_ - start));
  }

  size_t position_ = 0;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int16_t DBI_PARSEFROM(DbiContext* context) {
  return Export(context, [&]() -> int16_t {
    context->parameter2 = context->parameter3 = context->result = {};
    if (!context->parameter1.text) return 0;
    if (DriverParses(*context, DbiRequest::ParseFrom)) {
      return static_cast<int16_t>(context->parameter2.number);
    }

    const auto tables = FromScanner(*context).Scan();
    // Drops what the requests for word lists may have left. After a failed scan the caller gets 0
    // and no list, while parameters 2 and 3 still tell where the offending text stands.
    context->result = {};
    if (!tables) return 0;
    const Pool pool = PoolOf(*context);
    context->result.list = KxList::Create(pool);
    for (const DbiFromTable& table : *tables) {
      AppendNew<DbiFromTable>(pool, *context->result.list) = table;
    }
    return std::ranges::any_of(*tables, [](const auto& table) { return table.correlation[0]; });
  });
}
