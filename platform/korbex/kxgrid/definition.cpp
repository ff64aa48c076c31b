#include "kxgrid/definition.h"

#include <map>
#include <set>

#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kxcore/keywords.h"
#include "kxcore/tokenizer.h"
#include "platform/korbex/kxgrid/definition_record.h"

namespace kxgrid {
namespace {

using kxcore::Tokenizer;
using kxcore::TokenKind;

constexpr int kMaxBlockDepth = 8;

constexpr kxcore::Keyword<ValueType> kTypeNames[] = {
    {"char", ValueType::Text},     {"date", ValueType::Date}, {"datetime", ValueType::DateTime},
    {"number", ValueType::Number}, {"time", ValueType::Time},
};
static_assert(kxcore::IsSorted(kTypeNames));

/// `name(key=value name=(...) ...)`. A value's size, as in `char(255)`, is an inner block that has
/// the value as its name; a word that stands alone is dropped.
struct Block {
  std::string name;
  std::map<std::string, std::string, kernel::LessIgnoringCase> attributes;
  std::vector<Block> blocks;

  bool Is(std::string_view wanted) const { return kernel::EqualsIgnoringCase(name, wanted); }

  std::string Text(std::string_view key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
  }

  int64_t Number(std::string_view key) const { return kernel::ReadLeadingInteger(Text(key)).value; }
};

bool ReadContents(Tokenizer& tokens, Block& block, int depth) {
  if (depth > kMaxBlockDepth) return false;
  while (std::optional<std::string> name = tokens.TakeWord()) {
    if (tokens.Take(TokenKind::Equals) && tokens.Peek().kind != TokenKind::Open) {
      const std::optional<std::string> value = tokens.TakeValue();
      if (!value) return false;
      block.attributes[*name] = *value;
      name = value;
    }
    if (tokens.Take(TokenKind::Open) &&
        !ReadContents(tokens, block.blocks.emplace_back(Block{*name}), depth + 1)) {
      return false;
    }
  }
  return tokens.Take(depth == 0 ? TokenKind::End : TokenKind::Close);
}

std::optional<Block> ReadSyntax(std::string_view syntax) {
  Tokenizer tokens(syntax, kxcore::QuoteRules::GridSyntax);
  Block root;
  return ReadContents(tokens, root, 0) ? std::optional(std::move(root)) : std::nullopt;
}

bool AddColumns(const Block& table, Definition& definition) {
  for (const Block& column : table.blocks) {
    if (!column.Is("column")) continue;
    const std::optional<ValueType> type = kxcore::FindKeyword(kTypeNames, column.Text("type"));
    if (!type) return false;
    definition.columns.push_back({{.name = column.Text("name"), .type = *type}});
  }
  return true;
}

void AddField(const Block& compute, Definition& definition) {
  const std::string text = compute.Text("expression");
  definition.fields.push_back(
      {.name = compute.Text("name"),
       .expression =
           ParseExpression(text, definition.columns).expression.value_or(Expression::Literal(text)),
       .format = compute.Text("format")});
}

std::set<const Definition*>& LiveDefinitions() {
  static auto& live = *new std::set<const Definition*>;  // outlives any static owner
  return live;
}

DefinitionPtr HandOut(Definition definition) {
  DefinitionPtr owned(new Definition(std::move(definition)));
  LiveDefinitions().insert(owned.get());
  return owned;
}

}  // namespace

void DefinitionDeleter::operator()(Definition* definition) const {
  LiveDefinitions().erase(definition);
  delete definition;
}

bool IsLive(const Definition* definition) { return LiveDefinitions().contains(definition); }

DefinitionPtr CompileSyntax(std::string_view syntax) {
  const std::optional<Block> root = ReadSyntax(syntax);
  if (!root) return nullptr;
  Definition definition;
  for (const Block& block : root->blocks) {
    if (block.Is("table") && !AddColumns(block, definition)) return nullptr;
  }
  for (const Block& block : root->blocks) {
    if (block.Is("compute")) AddField(block, definition);
  }
  return HandOut(std::move(definition));
}

DefinitionPtr DefineGrid(std::span<const ColumnDescription> columns, std::string_view syntax) {
  const std::optional<Block> root = ReadSyntax(syntax);
  if (!root) return nullptr;
  Definition definition{.hasLook = true};
  for (const ColumnDescription& column : columns) definition.columns.push_back({column});
  for (const Block& block : root->blocks) {
    if (block.Is("detail")) {
      definition.rowHeight = kernel::Saturate<int16_t>(block.Number("height"));
    }
    // The larger numbers stand for the window's own colour.
    if (const int64_t color = block.Number("color");
        block.Is("gridframe") && color > 0 && color <= gdi::kRgbMask) {
      definition.background = static_cast<COLORREF>(color);
    }
  }
  return HandOut(std::move(definition));
}

Definition RetrievalArgumentsDefinition() {
  static constexpr std::string_view kArgumentTypes[] = {
      "Number",         "Number array", "String",     "String array", "Datetime",
      "Datetime array", "Date",         "Date array", "Time",         "Time array"};
  constexpr size_t kMaxValueLength = 32000;
  return {.columns = {{{"name", ValueType::Text, 0, "Name"}, kUnitsPerInch, true},
                      {{"type", ValueType::Number, 0, "Type"}, kUnitsPerInch, true, kArgumentTypes},
                      {{"value", ValueType::Text, kMaxValueLength, "Value"}}},
          .hasLook = true,
          .mouseSelects = false,
          .columnsMove = false};
}

}  // namespace kxgrid
