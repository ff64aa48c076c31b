#include "kxrun/evaluator.h"

#include <algorithm>
#include <bit>
#include <span>

#include "kxrun/instruction.h"
#include "platform/korbex/kxrun/static_arithmetic.h"

namespace kxrun {
namespace {

using Elements = StaticValue::Elements;

/// A run of opcodes that do the same for each type.
template <typename Meaning>
struct Family {
  Opcode first;
  Opcode last;
  Meaning meaning;
};

template <typename Meaning, size_t kCount>
const Meaning* MeaningOf(const Family<Meaning> (&families)[kCount], Opcode opcode) {
  for (const Family<Meaning>& family : families) {
    if (opcode >= family.first && opcode <= family.last) return &family.meaning;
  }
  return nullptr;
}

constexpr Family<Operator> kArithmetic[] = {
    {Opcode::AddInt, Opcode::AddDouble, Operator::Add},
    {Opcode::SubtractInt, Opcode::SubtractDouble, Operator::Subtract},
    {Opcode::MultiplyInt, Opcode::MultiplyDouble, Operator::Multiply},
    {Opcode::DivideInt, Opcode::DivideDouble, Operator::Divide},
    {Opcode::PowerInt, Opcode::PowerDouble, Operator::Power},
};

using Relation = bool (*)(std::partial_ordering);

constexpr Family<Relation> kComparisons[] = {
    {Opcode::EqualInt, Opcode::EqualObject, [](auto order) { return std::is_eq(order); }},
    {Opcode::NotEqualInt, Opcode::NotEqualObject, [](auto order) { return std::is_neq(order); }},
    {Opcode::GreaterInt, Opcode::GreaterChar, [](auto order) { return std::is_gt(order); }},
    {Opcode::LessInt, Opcode::LessChar, [](auto order) { return std::is_lt(order); }},
    {Opcode::GreaterEqualInt, Opcode::GreaterEqualChar,
     [](auto order) { return std::is_gteq(order); }},
    {Opcode::LessEqualInt, Opcode::LessEqualChar, [](auto order) { return std::is_lteq(order); }},
};

/// Every value here is a copy of its own, so managing the engine's temporaries changes nothing.
bool OnlyManagesMemory(Opcode opcode) {
  return (opcode >= Opcode::EndConcat && opcode <= Opcode::EndConcatFreeBoth) ||
         (opcode >= Opcode::CopyArray && opcode <= Opcode::CopyBlob);
}

std::optional<Type> ConversionTarget(Opcode opcode) {
  using enum Opcode;
  switch (opcode) {
    case UintToInt:
    case LongToInt:
    case UlongToInt:
    case DecimalToInt:
    case RealToInt:
    case DoubleToInt: return Type::Int;
    case IntToUint:
    case LongToUint:
    case UlongToUint:
    case DecimalToUint:
    case RealToUint:
    case DoubleToUint: return Type::UInt;
    case IntToLong:
    case UintToLong:
    case UlongToLong:
    case DecimalToLong:
    case RealToLong:
    case DoubleToLong: return Type::Long;
    case IntToUlong:
    case UintToUlong:
    case LongToUlong:
    case DecimalToUlong:
    case RealToUlong:
    case DoubleToUlong: return Type::ULong;
    case IntToDecimal:
    case UintToDecimal:
    case LongToDecimal:
    case UlongToDecimal:
    case RealToDecimal:
    case DoubleToDecimal: return Type::Decimal;
    case IntToReal:
    case UintToReal:
    case LongToReal:
    case UlongToReal:
    case DecimalToReal:
    case DoubleToReal: return Type::Real;
    case IntToDouble:
    case UintToDouble:
    case LongToDouble:
    case UlongToDouble:
    case DecimalToDouble:
    case RealToDouble: return Type::Double;
    case StringToChar: return Type::Char;
    case CharToString: return Type::String;
    default: return std::nullopt;
  }
}

std::optional<StaticValue> MakeArray(Type type, Elements elements) {
  for (StaticValue& element : elements) {
    const bool nested = std::holds_alternative<Elements>(element.content);
    std::optional<StaticValue> converted = Convert(std::move(element), type);
    if (nested || !converted) return std::nullopt;
    element = std::move(*converted);
  }
  return StaticValue{type, std::move(elements)};
}

/// The characters of a string, or the first character of each string of a list.
std::optional<StaticValue> ToCharArray(const StaticValue& value) {
  if (const auto* list = std::get_if<Elements>(&value.content)) return MakeArray(Type::Char, *list);
  const auto* text = std::get_if<std::string>(&value.content);
  if (!text) return std::nullopt;
  Elements chars;
  for (const unsigned char character : *text) chars.push_back(MakeInteger(Type::Char, character));
  return StaticValue{Type::Char, std::move(chars)};
}

std::optional<StaticValue> Concatenate(const StaticValue& left, const StaticValue& right) {
  const auto* first = std::get_if<std::string>(&left.content);
  const auto* second = std::get_if<std::string>(&right.content);
  if (!first || !second) return std::nullopt;
  return StaticValue{Type::String, *first + *second};
}

StaticValue MakeBoolean(bool value) { return MakeInteger(Type::Boolean, value); }
bool IsTrue(const StaticValue& value) { return value != MakeBoolean(false); }

std::optional<StaticValue> ApplyUnary(Opcode opcode, const StaticValue& operand) {
  if (const std::optional<Type> target = ConversionTarget(opcode)) return Convert(operand, *target);
  if (opcode >= Opcode::NegateInt && opcode <= Opcode::NegateDouble) return Negate(operand);
  if (opcode == Opcode::StringToCharArray) return ToCharArray(operand);
  if (opcode == Opcode::Not) return MakeBoolean(!IsTrue(operand));
  return std::nullopt;
}

std::optional<StaticValue> ApplyBinary(Opcode opcode, const StaticValue& left,
                                       const StaticValue& right) {
  if (const Operator* operation = MeaningOf(kArithmetic, opcode)) {
    return Calculate(*operation, left, right);
  }
  if (const Relation* holds = MeaningOf(kComparisons, opcode)) {
    const auto order = Order(left, right);
    return order ? std::optional(MakeBoolean((*holds)(*order))) : std::nullopt;
  }
  if (opcode == Opcode::ConcatString) return Concatenate(left, right);
  if (opcode == Opcode::And) return MakeBoolean(IsTrue(left) && IsTrue(right));
  if (opcode == Opcode::Or) return MakeBoolean(IsTrue(left) || IsTrue(right));
  return std::nullopt;
}

class Machine {
 public:
  explicit Machine(const ConstantPool& constants) : constants_(constants) {}

  /// False when the instruction cannot be carried out at compile time.
  bool Step(const Instruction& instruction) {
    if (OnlyManagesMemory(instruction.opcode)) return true;
    if (instruction.opcode == Opcode::BuildArray) return BuildArray(instruction);
    if (std::optional<StaticValue> literal = Literal(instruction)) {
      stack_.push_back(std::move(*literal));
      return true;
    }
    return StepUnary(instruction) || StepBinary(instruction.opcode);
  }

  std::optional<StaticValue> Result() {
    return stack_.size() == 1 ? std::optional(std::move(stack_.back())) : std::nullopt;
  }

 private:
  std::optional<StaticValue> Literal(const Instruction& instruction) const {
    const uint32_t operand = instruction.wide_operand();
    const auto bytes = [&] { return constants_.Bytes(operand); };
    switch (instruction.opcode) {
      case Opcode::PushInt: return MakeInteger(Type::Int, operand);
      case Opcode::PushUint: return MakeInteger(Type::UInt, operand);
      case Opcode::PushLong: return MakeInteger(Type::Long, operand);
      case Opcode::PushUlong: return MakeInteger(Type::ULong, operand);
      case Opcode::PushBoolean: return MakeBoolean(operand != 0);
      case Opcode::PushEnum: return MakeInteger(Type(instruction.operands[1]), operand);
      case Opcode::PushReal: return StaticValue{Type::Real, std::bit_cast<float>(operand)};
      case Opcode::PushDouble:
        return StaticValue{Type::Double, RecordFrom<double>(bytes()).value_or(0)};
      case Opcode::PushDecimal:
        return MakeDecimal(RecordFrom<DecimalValue>(bytes()).value_or(DecimalValue{}));
      case Opcode::PushTime: return StaticValue{Type::Time, std::string(bytes())};
      case Opcode::PushDate: return StaticValue{Type::Date, std::string(bytes())};
      case Opcode::PushString:
        return StaticValue{Type::String, std::string(constants_.Text(operand))};
      default: return std::nullopt;
    }
  }

  bool BuildArray(const Instruction& instruction) {
    const auto list = RecordFrom<ArrayListConstant>(constants_.Bytes(instruction.wide_operand()));
    const uint16_t count = instruction.operands[2];
    if (!list || count > stack_.size()) return false;
    std::optional<StaticValue> array =
        MakeArray(list->elementType, Elements(stack_.end() - count, stack_.end()));
    stack_.resize(stack_.size() - count);
    if (array) stack_.push_back(std::move(*array));
    return array.has_value();
  }

  bool StepUnary(const Instruction& instruction) {
    // A conversion names the stack position of its operand; the other operators take the top.
    const size_t position = std::max<size_t>(instruction.operands[0], 1);
    if (position > stack_.size()) return false;
    StaticValue& operand = stack_[stack_.size() - position];
    std::optional<StaticValue> result = ApplyUnary(instruction.opcode, operand);
    if (result) operand = std::move(*result);
    return result.has_value();
  }

  bool StepBinary(Opcode opcode) {
    if (stack_.size() < 2) return false;
    std::optional<StaticValue> result =
        ApplyBinary(opcode, stack_[stack_.size() - 2], stack_.back());
    stack_.pop_back();
    if (result) stack_.back() = std::move(*result);
    return result.has_value();
  }

  const ConstantPool& constants_;
  Elements stack_;
};

/// A decimal variable with a precision holds exactly that many decimals.
bool RoundToPrecision(const Variable& variable, StaticValue& value) {
  const uint8_t precision = variable.descriptor.typeArgument;
  if (variable.type != Type::Decimal || precision == kNoPrecision) return true;
  std::optional<DecimalValue> decimal = DecimalOf(value);
  if (!decimal || !ROUNDDECIMAL(&*decimal, &*decimal, precision)) return false;
  value = MakeDecimal(*decimal);
  return true;
}

}  // namespace

std::optional<StaticValue> Evaluate(const ClassRecord& record, const PcodeBuffer& code) {
  Machine machine(record.constants);
  for (CodeOffset offset = 0; offset < code.code_length();) {
    const Instruction instruction = InstructionAt(code, offset);
    if (instruction.opcode == Opcode::Return) break;
    if (!machine.Step(instruction)) return std::nullopt;
    offset = instruction.end();
  }
  return machine.Result();
}

bool SetInitialValue(Variable& variable, StaticValue value) {
  std::span<StaticValue> scalars(&value, 1);
  auto* elements = std::get_if<Elements>(&value.content);
  if (elements && variable.descriptor.array) {
    std::optional<StaticValue> array = MakeArray(variable.type, std::move(*elements));
    if (!array) return false;
    value = std::move(*array);
    scalars = std::get<Elements>(value.content);
  }
  for (StaticValue& scalar : scalars) {
    if (!RoundToPrecision(variable, scalar)) return false;
  }
  variable.initialValue = std::move(value);
  return true;
}

}  // namespace kxrun
