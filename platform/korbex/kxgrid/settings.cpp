/*
 * Parses `name=value` settings and writes them into a grid's definition. ApplySettings splits the
 * text into pairs, and Set takes the object's name off each path and hands the rest to the setter
 * for the frame, a column or a computed field. A setter that refuses a value leaves its own target
 * as it was. Settings ahead of the refused one stay applied, however, so a caller that needs all
 * or none must pass a copy and drop it on false.
 */
#include "kernel/number_text.h"
#include "kxcore/keywords.h"
#include "kxcore/tokenizer.h"
#include "platform/korbex/kxgrid/definition_record.h"

namespace kxgrid {
namespace {

bool SetFlag(bool& flag, std::string_view value) {
  static constexpr kxcore::Keyword<bool> kAnswers[] = {{"no", false}, {"yes", true}};
  const std::optional<bool> answer = kxcore::FindKeyword(kAnswers, value);
  // Any word but the two answers leaves the flag at its old value and is reported as a failure.
  flag = answer.value_or(flag);
  return answer.has_value();
}

bool SetFrameProperty(Definition& definition, std::string_view property, std::string_view value) {
  if (property == "selected.mouse") return SetFlag(definition.mouseSelects, value);
  if (property == "grid.columnmove") return SetFlag(definition.columnsMove, value);
  if (property != "message.title") return false;
  definition.messageTitle = value;
  return true;
}

bool SetColumnProperty(Column& column, std::string_view property, std::string_view value) {
  if (property == "edit.displayonly") return SetFlag(column.displayOnly, value);
  // Text that is no integer becomes -1 and so fails the same range check as a negative width. 0
  // and 32767 are accepted, 32768 is not.
  const int64_t width = kernel::ParseInteger(value).value_or(-1);
  if (property != "width" || width < 0 || width > INT16_MAX) return false;
  column.width = static_cast<int>(width);
  return true;
}

bool SetFieldProperty(ComputedField& field, std::span<const Column> columns,
                      std::string_view property, std::string_view value) {
  if (property == "format") {
    field.format = value;
    return true;
  }
  if (property != "expression") return false;
  // Names in the expression are resolved against the columns alone. The old expression is replaced
  // only after the new one has parsed.
  std::optional<Expression> expression = ParseExpression(value, columns).expression;
  if (expression) field.expression = std::move(*expression);
  return expression.has_value();
}

std::optional<size_t> FindColumn(const Definition& definition, std::string_view name) {
  if (!name.starts_with('#')) return FindByName(definition.columns, name);
  // `#1` is index 0. `#0` and a `#` without a valid number both give 0 here, which the range check
  // refuses.
  const int64_t number = kernel::ParseInteger(name.substr(1)).value_or(0);
  if (number < 1 || number > std::ssize(definition.columns)) return std::nullopt;
  return number - 1;
}

/// `path` is in lower case.
bool Set(Definition& definition, std::string_view path, std::string_view value) {
  // This also shortens `path`: from `#2.edit.displayonly` it takes `#2` and leaves
  // `edit.displayonly` as the property.
  const std::string_view object = kernel::TakeUntil(path, '.');
  if (object == "gridframe") return SetFrameProperty(definition, path, value);
  // Columns come before fields. A computed field with a column's name cannot be reached, even when
  // the column refuses the property.
  if (const std::optional<size_t> column = FindColumn(definition, object)) {
    return SetColumnProperty(definition.columns[*column], path, value);
  }
  const std::optional<size_t> field = FindByName(definition.fields, object);
  return field && SetFieldProperty(definition.fields[*field], definition.columns, path, value);
}

}  // namespace

bool ApplySettings(Definition& definition, std::string_view settings) {
  kxcore::Tokenizer tokens(settings, kxcore::QuoteRules::GridSyntax);
  while (const std::optional<std::string> path = tokens.TakeWord()) {
    if (!tokens.Take(kxcore::TokenKind::Equals)) return false;
    const std::optional<std::string> value = tokens.TakeValue();
    // Only the path is lowered; the value keeps its case, which titles, formats and texts within
    // expressions need.
    if (!value || !Set(definition, kernel::ToLower(*path), *value)) return false;
  }
  // The loop also stops at a token that is no word, so the end has to be checked for.
  return tokens.Take(kxcore::TokenKind::End);
}

}  // namespace kxgrid
