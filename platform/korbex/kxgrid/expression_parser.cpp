/*
 * Turns the text of an expression into typed postfix steps by recursive descent. Parse reads an
 * operand and then the operators after it, calling itself for right operands; ParseOperand comes
 * back to it for parentheses, signs and function arguments. Operands emit their steps before the
 * operator does, which gives the postfix order, and types are handed back up to be checked. The
 * first mistake is thrown as a SyntaxError, which ParseExpression turns into the error text.
 */
#include <algorithm>
#include <cmath>

#include "kernel/number_text.h"
#include "kernel/scope.h"
#include "platform/korbex/kxgrid/expression.h"

namespace kxgrid {
namespace {

// Bounds the recursion, so that a long run of opening parentheses ends in an error and not in a
// stack overflow.
constexpr int kMaxDepth = 200;

// From loosest to tightest; Parse compares these and adds one, so the order matters. Not and Sign
// belong to no binary operator and just say how far a unary operator reaches.
enum class Precedence { Or, And, Not, Comparison, Sum, Product, Sign };

struct BinaryOperator {
  std::string_view symbol;
  Operation operation;
  Precedence precedence;
};

// A symbol stands before those that begin it.
constexpr BinaryOperator kBinaryOperators[] = {
    {"or", Operation::Or, Precedence::Or},
    {"and", Operation::And, Precedence::And},
    {"<=", Operation::LessOrEqual, Precedence::Comparison},
    {"<>", Operation::NotEqual, Precedence::Comparison},
    {">=", Operation::GreaterOrEqual, Precedence::Comparison},
    {"<", Operation::Less, Precedence::Comparison},
    {">", Operation::Greater, Precedence::Comparison},
    {"=", Operation::Equal, Precedence::Comparison},
    {"+", Operation::Add, Precedence::Sum},
    {"-", Operation::Subtract, Precedence::Sum},
    {"*", Operation::Multiply, Precedence::Product},
    {"/", Operation::Divide, Precedence::Product},
};

struct SyntaxError {
  std::string message;
};

constexpr bool IsNameCharacter(char c) { return kernel::IsAlnum(c) || c == '_'; }

// Dates and times of different types may be compared or mixed; otherwise the types must be equal.
bool AreOfOneKind(ValueType a, ValueType b) {
  return a == b || (IsDateOrTime(a) && IsDateOrTime(b));
}

void Require(bool condition, std::string_view message) {
  if (!condition) throw SyntaxError{std::string(message)};
}

void RequireNumber(ValueType type) { Require(type == ValueType::Number, "A number is expected."); }

/// Each Parse emits the steps of what it reads and returns their type, or throws SyntaxError.
class Parser {
 public:
  Parser(std::string_view text, std::span<const Column> columns)
      : rest_(kernel::TrimLeft(text)), columns_(columns) {}

  Expression ParseAll() {
    const ValueType type = Parse(Precedence::Or);
    // In "1 2" the 2 is left over, and so is an unmatched closing parenthesis.
    Require(rest_.empty(), "An operator is expected.");
    return {std::move(steps_), type};
  }

 private:
  // Keeps rest_ free of leading blanks, which the tests of its first character count on.
  void Skip(size_t count) { rest_ = kernel::TrimLeft(rest_.substr(count)); }

  std::string_view NextName() const {
    return {rest_.begin(), std::ranges::find_if_not(rest_, IsNameCharacter)};
  }

  // A word must match the whole next name, so a column called notes is not read as "not"; case
  // does not matter. Other symbols need only be a prefix.
  bool IsNext(std::string_view symbol) const {
    return kernel::IsAlpha(symbol.front()) ? kernel::EqualsIgnoringCase(NextName(), symbol)
                                           : rest_.starts_with(symbol);
  }

  bool Take(std::string_view symbol) {
    if (!IsNext(symbol)) return false;
    Skip(symbol.size());
    return true;
  }

  void Expect(std::string_view symbol) {
    if (!Take(symbol)) throw SyntaxError{"\"" + std::string(symbol) + "\" is expected."};
  }

  ValueType Emit(Step step, ValueType result) {
    steps_.push_back(std::move(step));
    return result;
  }

  /// Reads on as long as the operators bind at least as tightly as `least`.
  ValueType Parse(Precedence least) {
    const kernel::ScopedValue deeper(depth_, depth_ + 1);
    Require(depth_ <= kMaxDepth, "The expression is nested too deeply.");
    ValueType left = ParseOperand();
    for (;;) {
      const auto* found = std::ranges::find_if(
          kBinaryOperators,
          [&](const BinaryOperator& candidate) { return IsNext(candidate.symbol); });
      // A looser operator stays unread for an outer call to take.
      if (found == std::end(kBinaryOperators) || found->precedence < least) return left;
      Skip(found->symbol.size());
      // Makes operators of one precedence group to the left: in 7 - 2 - 1 the right operand of the
      // first minus stops before the second, giving 4 and not 6. Comparisons chain likewise, so 3
      // > 2 > 1 compares 1 with 1 and gives 0.
      const auto tighter = static_cast<Precedence>(static_cast<int>(found->precedence) + 1);
      left = EmitBinary(*found, left, Parse(tighter));
    }
  }

  ValueType EmitBinary(const BinaryOperator& binary, ValueType left, ValueType right) {
    Require(AreOfOneKind(left, right), "The operands are of different types.");
    if (binary.operation == Operation::Add && left == ValueType::Text) {
      return Emit({Operation::Join}, ValueType::Text);
    }
    // Comparisons take any kind, the rest numbers alone. Checking the left operand is enough, as
    // both are known to be of one kind.
    if (binary.precedence != Precedence::Comparison) RequireNumber(left);
    return Emit({binary.operation}, ValueType::Number);
  }

  ValueType ParseOperand() {
    Require(!rest_.empty(), "The expression ends too early.");
    // Comes before names are looked up, so a column called "not" cannot be reached.
    if (Take("not")) return ParseUnary(Operation::Not, Precedence::Not);
    if (Take("-")) return ParseUnary(Operation::Negate, Precedence::Sign);
    if (Take("+")) return ParseUnary(std::nullopt, Precedence::Sign);
    if (Take("(")) return ParseLastArgument();
    if (IsNext("\"") || IsNext("'")) return ParseText();
    if (kernel::IsDigit(rest_.front()) || IsNext(".")) return ParseNumber();
    return ParseName();
  }

  // The precedence sets the reach: "not a = b" negates the comparison, while "-a * b" negates a
  // alone. A plus sign checks for a number and emits nothing.
  ValueType ParseUnary(std::optional<Operation> operation, Precedence precedence) {
    RequireNumber(Parse(precedence));
    return operation ? Emit({*operation}, ValueType::Number) : ValueType::Number;
  }

  /// A tilde keeps the next character from ending the text. Both stay in it: whoever shows the text
  /// expands its escapes.
  ValueType ParseText() {
    // In "a~"b" the index goes 1, 2, 4, 5 and so passes over the inner quote. A tilde at the very
    // end takes it beyond the size, which the check below also catches.
    size_t end = 1;
    while (end < rest_.size() && rest_[end] != rest_.front()) end += rest_[end] == '~' ? 2 : 1;
    Require(end < rest_.size(), "A closing quote is missing.");
    std::string text(rest_.substr(1, end - 1));
    Skip(end + 1);
    return Emit({Operation::Constant, std::move(text)}, ValueType::Text);
  }

  ValueType ParseNumber() {
    const auto [value, length] = kernel::ReadLeadingDouble(rest_);
    // A lone "." gets here too, and has no number to read.
    Require(length > 0 && std::isfinite(value), "A number is not valid.");
    Skip(length);
    return Emit({Operation::Constant, value}, ValueType::Number);
  }

  ValueType ParseName() {
    const std::string_view name = NextName();
    Require(!name.empty(), "A value is expected.");
    Skip(name.size());
    // The parenthesis decides: with it the name must be a function, without it a column, so a
    // column called "if" can still be used.
    if (Take("(")) {
      if (kernel::EqualsIgnoringCase(name, "if")) return ParseIf();
      if (kernel::EqualsIgnoringCase(name, "string")) return ParseString();
    } else if (const std::optional<size_t> column = FindByName(columns_, name)) {
      return Emit({.operation = Operation::Column, .column = *column}, columns_[*column].type);
    }
    throw SyntaxError{"\"" + std::string(name) + "\" is not known."};
  }

  ValueType ParseArgument() {
    const ValueType type = Parse(Precedence::Or);
    Expect(",");
    return type;
  }

  ValueType ParseLastArgument() {
    const ValueType type = Parse(Precedence::Or);
    Expect(")");
    return type;
  }

  /// Branches of different kinds give a text.
  ValueType ParseIf() {
    RequireNumber(ParseArgument());
    const ValueType then = ParseArgument();
    const ValueType otherwise = ParseLastArgument();
    // The condition, then both branches, have been emitted in the order in which Evaluate expects
    // them.
    Emit({Operation::Choose}, then);
    if (then == otherwise) return then;
    // The conversion follows the choice, so if(x > 0, 5, "none") gives 5 as a text. A date mixed
    // with a time needs no step, just the wider type.
    return AreOfOneKind(then, otherwise) ? ValueType::DateTime
                                         : Emit({Operation::ToText}, ValueType::Text);
  }

  ValueType ParseString() {
    Parse(Precedence::Or);
    if (Take(")")) return Emit({Operation::ToText}, ValueType::Text);
    Expect(",");
    // The format may itself be computed, as long as it is a text.
    Require(ParseLastArgument() == ValueType::Text, "A format is expected.");
    return Emit({Operation::Format}, ValueType::Text);
  }

  std::string_view rest_;
  std::span<const Column> columns_;
  std::vector<Step> steps_;
  int depth_ = 0;
};

}  // namespace

ParsedExpression ParseExpression(std::string_view text, std::span<const Column> columns) {
  try {
    return {Parser(text, columns).ParseAll()};
  } catch (SyntaxError& error) {
    return {std::nullopt, std::move(error.message)};
  }
}

}  // namespace kxgrid
