// The expressions of computed fields. docs/formats.md has the language.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/korbex/kxgrid/column.h"

namespace kxgrid {

enum class Operation {
  Constant,
  Column,
  Negate,
  Not,
  Add,
  Subtract,
  Multiply,
  Divide,
  Join,
  Less,
  LessOrEqual,
  Equal,
  NotEqual,
  GreaterOrEqual,
  Greater,
  And,
  Or,
  Choose,  ///< if(condition, a, b)
  ToText,  ///< string(value)
  Format,  ///< string(value, format)
};

struct Step {
  Operation operation;
  Value constant;
  size_t column = 0;
};

/// A checked expression in postfix order, so that evaluating it needs no recursion. Truth values
/// are the numbers 1 and 0.
struct Expression {
  std::vector<Step> steps;
  ValueType type = ValueType::Text;

  /// The expression whose value is that text.
  static Expression Literal(std::string_view text) {
    return {{{Operation::Constant, std::string(text)}}};
  }

  /// `columnValue` is asked for columns by their index.
  Value Evaluate(const std::function<Value(size_t)>& columnValue) const;
};

struct ParsedExpression {
  std::optional<Expression> expression;
  std::string error;  ///< For the user, when there is no expression.
};

ParsedExpression ParseExpression(std::string_view text, std::span<const Column> columns);

}  // namespace kxgrid
