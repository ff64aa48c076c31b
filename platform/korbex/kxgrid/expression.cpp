/*
 * Runs the postfix steps of an expression over a stack of values. Constants and columns push a
 * value, unary steps replace the top one, and binary steps pop the right operand and put the
 * result in place of the left. Kinds are not checked again here: operands must match their step,
 * as the parser sees to, or std::get throws.
 */
#include "platform/korbex/kxgrid/expression.h"

#include <compare>
#include <tuple>

#include "kxcore/date_time.h"

namespace kxgrid {
namespace {

double NumberOf(const Value& value) { return std::get<double>(value); }
bool IsTrue(const Value& value) { return NumberOf(value) != 0; }
Value Truth(bool truth) { return truth ? 1.0 : 0.0; }

/// Both values are of one kind.
std::partial_ordering Compare(const Value& a, const Value& b) {
  if (const auto* text = std::get_if<std::string>(&a)) return *text <=> std::get<std::string>(b);
  if (const auto* number = std::get_if<double>(&a)) return *number <=> NumberOf(b);
  // Without a time the microseconds count as 0, so whatever that field holds cannot decide the
  // order.
  const auto key = [](const Value& value) {
    const auto& time = std::get<DateTimeValue>(value);
    return std::tuple(kxcore::DayNumber(time), kxcore::SecondOfDay(time),
                      kxcore::HasTime(time) ? time.microseconds : 0);
  };
  return key(a) <=> key(b);
}

Value ApplyBinary(Operation operation, Value a, const Value& b) {
  switch (operation) {
    case Operation::Add: return NumberOf(a) + NumberOf(b);
    case Operation::Subtract: return NumberOf(a) - NumberOf(b);
    case Operation::Multiply: return NumberOf(a) * NumberOf(b);
    // Division by zero gives 0 instead of an infinity or NaN: 7 / 0 is 0.
    case Operation::Divide: return NumberOf(b) == 0 ? 0 : NumberOf(a) / NumberOf(b);
    case Operation::Join: return std::get<std::string>(std::move(a)) + std::get<std::string>(b);
    case Operation::Less: return Truth(std::is_lt(Compare(a, b)));
    case Operation::LessOrEqual: return Truth(std::is_lteq(Compare(a, b)));
    case Operation::Equal: return Truth(std::is_eq(Compare(a, b)));
    case Operation::NotEqual: return Truth(std::is_neq(Compare(a, b)));
    case Operation::GreaterOrEqual: return Truth(std::is_gteq(Compare(a, b)));
    case Operation::Greater: return Truth(std::is_gt(Compare(a, b)));
    // Both operands have been evaluated by now, so nothing is cut short.
    case Operation::And: return Truth(IsTrue(a) && IsTrue(b));
    case Operation::Or: return Truth(IsTrue(a) || IsTrue(b));
    // Format: the left operand is the value, the right one the format text.
    default: return Formatted(a, std::get<std::string>(b));
  }
}

}  // namespace

Value Expression::Evaluate(const std::function<Value(size_t)>& columnValue) const {
  std::vector<Value> stack;
  const auto pop = [&] {
    Value top = std::move(stack.back());
    stack.pop_back();
    return top;
  };
  for (const Step& step : steps) {
    switch (step.operation) {
      case Operation::Constant: stack.push_back(step.constant); break;
      case Operation::Column: stack.push_back(columnValue(step.column)); break;
      case Operation::Negate: stack.back() = -NumberOf(stack.back()); break;
      case Operation::Not: stack.back() = Truth(!IsTrue(stack.back())); break;
      case Operation::ToText: stack.back() = Formatted(stack.back()); break;
      case Operation::Choose: {
        // Popped in reverse: the condition was pushed first and lies under both branches, which
        // have both been evaluated.
        Value otherwise = pop();
        Value then = pop();
        stack.back() = std::move(IsTrue(stack.back()) ? then : otherwise);
        break;
      }
      default: {
        const Value right = pop();
        stack.back() = ApplyBinary(step.operation, std::move(stack.back()), right);
      }
    }
  }
  // For 2 + 3 * 4 the stack goes 2, 3, 4, then 2, 12, then 14. There must be at least one step, or
  // nothing is left to pop.
  return pop();
}

}  // namespace kxgrid
