// What the arithmetic operators and the comparisons do with their operands.
#pragma once

#include <optional>

#include "kxscript/expression/expression_state.h"
#include "kxscript/resources.h"

namespace kxscript {

struct CompilerContext;

struct BinaryOperands {
  ExprNode left;   ///< Below the top of the run-time stack.
  ExprNode right;  ///< On top.

  bool HasArray() const { return left.is_array || right.is_array; }
};

BinaryOperands PopOperands(CompilerContext& context);

/// Pushes the node of an operator's result.
void PushResult(CompilerContext& context, Type type, const BinaryOperands& operands);

/// Reports a message that names the two operands' types.
bool ReportOperands(CompilerContext& context, Message message, const BinaryOperands& operands);

/// Chooses the type in which an operator works from those of its numeric operands.
using ResultRule = Type (*)(Type left, Type right);

/// Brings two operands that are numeric, or known only at run time, to one type and returns it.
/// Nothing after a message.
std::optional<Type> cm_numeric_result_type(CompilerContext& context, ResultRule rule,
                                           const BinaryOperands& operands);

/// Turns the operands that are chars or char arrays into strings.
bool ConvertCharsToStrings(CompilerContext& context, const BinaryOperands& operands);

/// Changes the sign of a numeric literal in its load, or in the constant that the load refers to.
bool NegateLiteral(CompilerContext& context, const ExprNode& literal);

/// Whether `node` is a constant that one instruction, which may still be changed, has loaded.
constexpr bool IsLiteral(const ExprNode& node) { return node.is_constant && node.is_rewritable; }

constexpr bool IsText(Type type) { return type == Type::String || type == Type::Char; }

}  // namespace kxscript
