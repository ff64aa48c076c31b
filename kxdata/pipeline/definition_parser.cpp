#include "kxdata/pipeline/definition_parser.h"

#include <utility>

#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kxdata/pipeline/definition_words.h"
#include "kxdata/sql/argument_list.h"

namespace kxdata {
namespace {

constexpr std::string_view kSpace = " \r\n";
constexpr size_t kMaxNumberLength = 39;
constexpr size_t kMaxStatementLength = 64000;

/// One keyword, in lower case, with its value. A keyword that opens a list has none.
struct Item {
  std::string keyword;
  std::string value;
};

bool IsYes(const Item& item) { return kernel::EqualsIgnoringCase(item.value, "yes"); }

/// Negative counts are written as unsigned numbers, and so read back.
int32_t CountOf(const Item& item, int32_t fallback) {
  if (item.value.size() > kMaxNumberLength) return fallback;
  const int64_t count = kernel::ReadLeadingInteger(item.value).value;
  return std::in_range<uint32_t>(count) ? static_cast<int32_t>(count)
                                        : kernel::Saturate<int32_t>(count);
}

bool StoreUnlessEmpty(std::string& field, const Item& item) {
  if (!item.value.empty()) field = item.value;
  return !item.value.empty();
}

/// Each function that returns a bool is false at a syntax error.
class DefinitionParser {
 public:
  DefinitionParser(std::string_view text, PipelineDefinition& definition)
      : rest_(text), definition_(definition) {}

  bool Parse() {
    if (!Take("PIPELINE") || !ReadList([&](const Item& item) { return ReadSetting(item); }) ||
        !Take("SOURCE") || !ReadTable(definition_.source) || !Take("RETRIEVE") ||
        !ReadList([&](const Item& item) { return ReadRetrieval(item); })) {
      return false;
    }
    definition_.destination.name = definition_.source.name;
    return Take("DESTINATION") && ReadTable(definition_.destination);
  }

 private:
  bool Take(std::string_view expected) {
    rest_ = kernel::TrimLeft(rest_, kSpace);
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  /// Reads "(", the items, which go to `use`, and ")".
  template <typename Use>
  bool ReadList(Use use) {
    if (!Take("(")) return false;
    while (!Take(")")) {
      Item item;
      if (!ReadItem(item) || !use(item)) return false;
      Take(",");
    }
    return true;
  }

  bool ReadItem(Item& item) {
    const size_t mark = rest_.find_first_of("=(");
    if (mark == std::string_view::npos) return false;
    item.keyword = kernel::ToLower(kernel::Trim(rest_.substr(0, mark), " "));
    rest_.remove_prefix(mark);
    return !Take("=") || ReadValue(item.value);
  }

  /// Stops before the comma or parenthesis that ends the value.
  bool ReadValue(std::string& value) {
    rest_ = kernel::TrimLeft(rest_, kSpace);
    bool quoted = false;
    for (; !rest_.empty(); rest_.remove_prefix(1)) {
      const char c = rest_.front();
      if (!quoted && (c == ',' || c == ')')) {
        value = std::string(kernel::Trim(value, " "));
        return true;
      }
      if (c == '"') {
        quoted = !quoted;
        continue;
      }
      if (c == '~' && rest_.size() > 1) rest_.remove_prefix(1);
      value += rest_.front();
    }
    return false;
  }

  bool ReadSetting(const Item& item) {
    if (item.keyword == "type") {
      return (definition_.type = ValueNamed(kPipelineTypes, item.value)).has_value();
    }
    if (item.keyword == "source_connect") {
      StoreUnlessEmpty(definition_.sourceConnect, item);
    } else if (item.keyword == "destination_connect") {
      StoreUnlessEmpty(definition_.destinationConnect, item);
    } else if (item.keyword == "keyname") {
      definition_.keyName = item.value;
    } else if (item.keyword == "commit") {
      definition_.commitInterval = CountOf(item, kDefaultCommitInterval);
    } else if (item.keyword == "errors") {
      definition_.errorLimit = CountOf(item, kDefaultErrorLimit);
    } else if (item.keyword == "attributes") {
      definition_.attributes = IsYes(item);
    } else {
      return false;
    }
    return true;
  }

  bool ReadTable(TableDefinition& table) {
    const bool read = ReadList([&](const Item& item) {
      if (item.keyword == "name") return StoreUnlessEmpty(table.name, item);
      if (item.keyword != "column") return false;
      ColumnDefinition& column = table.columns.emplace_back();
      return ReadList([&](const Item& detail) { return ReadColumnDetail(detail, column); });
    });
    if (!read) table.columns.clear();
    return !table.columns.empty() && table.columns.size() <= kDpMaxColumns;
  }

  static bool ReadColumnDetail(const Item& item, ColumnDefinition& column) {
    if (item.keyword == "name") return StoreUnlessEmpty(column.name, item);
    if (item.keyword == "dbtype") return StoreUnlessEmpty(column.dbmsType, item);
    if (item.keyword == "type") {
      column.type = ValueNamed(kColumnTypes, item.value).value_or(kDbiTypeNone);
      return column.type != kDbiTypeNone;
    }
    if (item.keyword == "key") {
      column.isKey = IsYes(item);
    } else if (item.keyword == "nulls_allowed") {
      column.nullRule = IsYes(item) ? kDbiNullsAllowed : kDbiNotNull;
    } else if (item.keyword == "initial_value") {
      StoreUnlessEmpty(column.initialValue, item);
    } else {
      return false;
    }
    return true;
  }

  bool ReadRetrieval(const Item& item) {
    if (item.keyword == "arguments") return ReadArguments();
    definition_.statement = item.value;
    return item.keyword == "statement" && item.value.size() <= kMaxStatementLength;
  }

  bool ReadArguments() {
    if (!Take("(")) return false;
    while (!Take(")")) {
      if (!Take("(") || !ReadArgument() || definition_.arguments.size() > kMaxArguments) {
        return false;
      }
      Take(",");
    }
    return true;
  }

  bool ReadArgument() {
    std::string_view element = kernel::TakeUntil(rest_, ')');
    const std::string_view name = kernel::Trim(kernel::TakeUntil(element, ','), kSpace);
    const auto type = ValueNamed(kArgumentTypeNames, kernel::Trim(element, kSpace));
    if (!type || name.size() >= kDpArgNameSize) return false;
    kernel::CopyToField(definition_.arguments.emplace_back(DpArgument{.type = *type}).name, name);
    return true;
  }

  std::string_view rest_;
  PipelineDefinition& definition_;
};

}  // namespace

bool ParseDefinition(std::string_view text, PipelineDefinition& definition) {
  return DefinitionParser(text, definition).Parse();
}

}  // namespace kxdata
