/*
 * Turns compiled code into text that tests can compare, and checks the form of finished code.
 * ListByLine builds a Lister, which first collects the jump targets of a routine and then shows
 * each instruction under its source line, looking up names and values in the constants and
 * variables of the class record. SQL constants can hold code fragments of their own, which go back
 * through the same display path. ListNumbers and FindFlaw need no class record and work on the
 * code alone.
 */
#include "tests/kxscript/listing.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <set>
#include <vector>

#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxnumber/decimal.h"
#include "kxrun/instruction.h"
#include "kxscript/sql/records.h"

namespace kxscript::testing {
namespace {

using kernel::Format;
using kxrun::CodeOffset;
using kxrun::Instruction;
using kxrun::Opcode;
using Words = std::vector<std::string>;

std::string Join(const Words& words, std::string_view separator) {
  std::string text;
  // The separator depends on the text so far, not on the position, so empty words at the front
  // leave no separator behind: "" and "a" give "a".
  for (const std::string& word : words) text += (text.empty() ? "" : std::string(separator)) + word;
  return text;
}

/// Control characters, such as the mark of a hidden name, are shown as \ and their number.
std::string Visible(std::string_view text) {
  std::string shown;
  // The loop variable is unsigned so that bytes from 0x80 up do not become negative and count as
  // control characters. Byte 1 is shown as \1.
  for (const unsigned char c : text) shown += Format(c < ' ' ? "\\%d" : "%c", c);
  return shown;
}

Words Numbers(const Instruction& instruction) {
  Words numbers;
  for (size_t i = 0; i < OperandCount(instruction.opcode); ++i) {
    numbers.push_back(std::to_string(instruction.operands[i]));
  }
  return numbers;
}

std::string WithOperands(std::string_view name, const Words& operands) {
  return std::string(name) + (operands.empty() ? "" : "(" + Join(operands, ",") + ")");
}

std::vector<Instruction> InstructionsOf(const kxrun::PcodeBuffer& code) {
  std::vector<Instruction> instructions;
  ForEachInstruction(code, [&](const Instruction& next) { instructions.push_back(next); });
  return instructions;
}

/// The instructions without the return that the peephole pass adds.
std::vector<Instruction> BodyOf(const kxrun::PcodeBuffer& code) {
  // Only the last instruction is looked at: a return further up stays in the listing, and code
  // that does not end in one is left whole.
  std::vector<Instruction> body = InstructionsOf(code);
  if (!body.empty() && body.back().opcode == Opcode::Return) body.pop_back();
  return body;
}

class Lister {
 public:
  // The targets must be complete before anything is shown, because a label's number is its rank
  // among all of them and a forward jump is shown before its target is reached.
  Lister(const kxrun::ClassRecord& record, const kxrun::Routine& routine)
      : record_(record), routine_(routine), body_(BodyOf(routine.code)) {
    for (const Instruction& instruction : body_) {
      if (IsJump(instruction.opcode)) targets_.insert(instruction.operands[0]);
    }
  }

  std::map<uint16_t, std::string> ByLine() const {
    std::map<uint16_t, std::string> lines;
    for (const Instruction& instruction : body_) {
      const auto after = std::ranges::upper_bound(routine_.code.lines, instruction.offset, {},
                                                  &kxrun::LineEntry::offset);
      std::string& text = lines[after == routine_.code.lines.begin() ? 0 : after[-1].line];
      if (!text.empty()) text += ' ';
      if (targets_.contains(instruction.offset)) text += Label(instruction.offset) + ": ";
      text += Show(instruction);
    }
    return lines;
  }

 private:
  template <typename Constant>
  Constant Read(kxrun::ConstantRef reference) const {
    return kxrun::RecordFrom<Constant>(record_.constants.Bytes(reference)).value();
  }

  // No count is passed in: items are taken from the front until no bytes remain, so the constant's
  // length must be a multiple of the item size. Statement compares the result with the counts
  // stored in its record.
  template <typename Item>
  std::vector<Item> ReadArray(kxrun::ConstantRef reference) const {
    std::vector<Item> items;
    for (auto bytes = record_.constants.Bytes(reference); !bytes.empty();
         bytes.remove_prefix(sizeof(Item))) {
      items.push_back(kxrun::RecordFrom<Item>(bytes).value());
    }
    return items;
  }

  std::string Text(kxrun::ConstantRef reference) const {
    return Visible(record_.constants.Text(reference));
  }

  // The set is sorted, so with targets 12, 30 and 44 the offset 30 becomes L2. A target just past
  // the body is the return that BodyOf removed; it is the highest offset and so does not shift the
  // other numbers. The body must not be empty here.
  std::string Label(CodeOffset target) const {
    if (target == body_.back().end()) return "end";
    return Format("L%d", std::distance(targets_.begin(), targets_.find(target)) + 1);
  }

  std::string Show(const Instruction& instruction) const {
    return WithOperands(OpcodeName(instruction.opcode), OperandsOf(instruction));
  }

  // The first test that matches wins, so the order matters: a name that starts with "Push" is
  // shown as a literal even if it also contains "Local" or "Shared". Opcodes that no test claims,
  // those starting with "CallSystem" among them, fall through to plain numbers.
  Words OperandsOf(const Instruction& instruction) const {
    const std::string_view name = OpcodeName(instruction.opcode);
    const auto [first, second, third] = instruction.operands;
    const uint32_t wide = instruction.wide_operand();
    const auto mentions = [&](std::string_view part) { return name.find(part) != name.npos; };

    if (IsJump(instruction.opcode)) return {Label(first)};
    if (name.starts_with("Push")) return {Literal(instruction)};
    if (name.starts_with("Sql")) return SqlOperands(instruction);
    if (mentions("Local") || mentions("LoadArgument") || mentions("OfArgument")) {
      return {Visible(routine_.variables[first].name)};
    }
    if (mentions("Shared")) return {Visible(record_.variables[first].name)};
    if (name.starts_with("Create")) return {Text(Read<kxrun::CreateConstant>(wide).name)};
    if (instruction.opcode == Opcode::BuildArray) return {std::to_string(third)};
    if (instruction.opcode == Opcode::LoadFieldReference) {
      const auto field = Read<kxrun::FieldConstant>(wide);
      // A field without a name is shown by its number, such as #3.
      return {field.name == kNoReference ? Format("#%d", field.number) : Text(field.name)};
    }
    if (name.starts_with("Call") && !name.starts_with("CallSystem")) {
      const std::string routine = Text(Read<kxrun::RoutineConstant>(wide).name);
      if (instruction.opcode == Opcode::CallEvent) return {routine};
      return {routine, std::to_string(third)};
    }
    return Numbers(instruction);
  }

  std::string Literal(const Instruction& instruction) const {
    const uint32_t wide = instruction.wide_operand();
    switch (instruction.opcode) {
      case Opcode::PushInt:
      // The narrowing cast brings back the sign: an operand of 65535 is shown as -1.
      case Opcode::PushEnum: return std::to_string(static_cast<int16_t>(wide));
      case Opcode::PushLong: return std::to_string(static_cast<int32_t>(wide));
      // The operand holds the bits of the float itself, not a reference to a constant. Nine
      // significant digits are enough to tell any two floats apart.
      case Opcode::PushReal: return kernel::GeneralText(std::bit_cast<float>(wide), 9);
      case Opcode::PushDouble: return kernel::ShortestText(Read<double>(wide));
      case Opcode::PushString: return '"' + Text(wide) + '"';
      case Opcode::PushDecimal: {
        char text[DECIMAL_TEXT_SIZE];
        const auto value = Read<DecimalValue>(wide);
        return CONVDECIMALTOASCII(text, &value);
      }
      case Opcode::PushDate: {
        const auto date = Read<DateTimeValue>(wide);
        // Months are stored from 0, so a stored 1 is shown as 02.
        return Format("%04d-%02d-%02d", kxcore::FullYear(date), date.month + 1, date.day);
      }
      case Opcode::PushTime: {
        const auto time = Read<DateTimeValue>(wide);
        return Format("%02d:%02d:%02d.%06d", time.hour, time.minute, time.second,
                      time.microseconds);
      }
      default: return std::to_string(wide);
    }
  }

  // The reference must name a fragment, since the result is dereferenced unchecked. Its
  // instructions are shown with the variables of the routine being listed.
  std::string Fragment(kxrun::ConstantRef reference) const {
    Words code;
    for (const Instruction& instruction : BodyOf(*record_.constants.Fragment(reference))) {
      code.push_back(Show(instruction));
    }
    return Join(code, " ");
  }

  // An indicator is attached to its variable with a colon, so two variables of which the first has
  // an indicator look like [a:i, b].
  std::string HostVariables(kxrun::ConstantRef reference) const {
    Words variables;
    for (const HostVariableEntry& entry : ReadArray<HostVariableEntry>(reference)) {
      variables.push_back(Fragment(entry.variable));
      if (entry.indicator != kNoReference) variables.back() += ":" + Fragment(entry.indicator);
    }
    return "[" + Join(variables, ", ") + "]";
  }

  std::string Statement(kxrun::ConstantRef reference) const {
    const auto statement = Read<SqlStatementRecord>(reference);
    const auto isFragment = [&](ConstantRef part) { return record_.constants.Fragment(part); };
    Words parts;
    // The display method comes in as a member pointer, so one helper serves plain text, code
    // fragments and variable lists, and leaves out parts that have no reference.
    const auto add = [&](std::string_view label, ConstantRef part, auto show) {
      if (part != kNoReference) parts.push_back(std::string(label) + (this->*show)(part));
    };
    // A statement can refer to another one as its query; that one is listed first, in the same
    // form.
    if (statement.query != kNoReference) parts.push_back(Statement(statement.query));
    if (statement.text != kNoReference) parts.push_back('"' + Text(statement.text) + '"');
    for (const PlaceholderRange& range : ReadArray<PlaceholderRange>(statement.placeholders)) {
      parts.push_back(Format("%d-%d", range.start, range.end));
    }
    // A name is either fixed text or code that yields it at run time; whether the constant is a
    // fragment decides how it is shown.
    add("name=", statement.name, isFragment(statement.name) ? &Lister::Fragment : &Lister::Text);
    add("in=", statement.inputs, &Lister::HostVariables);
    add("using=", statement.transaction, &Lister::Fragment);
    add("staging=", statement.staging_area, &Lister::Fragment);
    add("descriptor=", statement.description_area, &Lister::Fragment);
    if (statement.cursor_variable != kNoCursorVariable) {
      parts.push_back(Format("cursor=%x", statement.cursor_variable));
    }
    if (statement.direction > FetchDirection::Next) {
      parts.push_back(Format("direction=%d", statement.direction));
    }
    add("out=", statement.outputs, &Lister::HostVariables);
    // A wrong count adds a word that no correct listing contains, so the comparison with the
    // expected text fails.
    if (ReadArray<HostVariableEntry>(statement.inputs).size() != statement.input_count ||
        ReadArray<HostVariableEntry>(statement.outputs).size() != statement.output_count) {
      parts.emplace_back("miscounted");
    }
    return Join(parts, " ");
  }

  Words SqlOperands(const Instruction& instruction) const {
    const uint32_t constant = instruction.wide_operand();
    // The fragment test must come first: only a constant that is not a fragment may be read as a
    // statement record.
    if (record_.constants.Fragment(constant)) return {Fragment(constant)};
    const uint16_t scope = instruction.operands[2];
    return {Statement(constant) + (scope == 0 ? "" : Format(" scope=%d", scope))};
  }

  // Both are references, so a Lister must not outlive the record and the routine. ListByLine uses
  // it within a single expression.
  const kxrun::ClassRecord& record_;
  const kxrun::Routine& routine_;
  std::vector<Instruction> body_;
  std::set<CodeOffset> targets_;
};

}  // namespace

std::map<uint16_t, std::string> ListByLine(const kxrun::ClassRecord& record,
                                           const kxrun::Routine& routine) {
  return Lister(record, routine).ByLine();
}

// Unlike ListByLine, this keeps the closing return.
std::string ListNumbers(const kxrun::PcodeBuffer& code) {
  Words listed;
  for (const Instruction& instruction : InstructionsOf(code)) {
    listed.push_back(
        WithOperands(std::to_string(OpcodeNumber(instruction.opcode)), Numbers(instruction)));
  }
  return Join(listed, " ");
}

std::string FindFlaw(const kxrun::PcodeBuffer& code) {
  std::set<size_t> starts;
  size_t offset = 0;
  while (offset < code.code_length()) {
    // Offsets count bytes while the code is an array of 16-bit words: offset 6 is word 3.
    const auto opcode = static_cast<Opcode>(code.code[offset / sizeof(uint16_t)]);
    if (!IsValidOpcode(opcode) || opcode == Opcode::NoOperation) return Format("opcode %d", opcode);
    starts.insert(offset);
    offset += InstructionSize(opcode);
  }
  if (offset != code.code_length()) return "the last instruction is cut short";

  // Decoding waits until the walk above has found only valid opcodes and an exact end, because
  // instruction sizes depend on both.
  const std::vector<Instruction> instructions = InstructionsOf(code);
  if (instructions.empty() || instructions.back().opcode != Opcode::Return) return "no last return";
  for (const Instruction& instruction : instructions) {
    // A jump into the middle of an instruction is not in the set, and neither is one to the end of
    // the code, since a target must be the start of an instruction.
    if (IsJump(instruction.opcode) && !starts.contains(instruction.operands[0])) {
      return Format("the jump at %d misses", instruction.offset);
    }
  }
  for (const kxrun::LineEntry& entry : code.lines) {
    if (!starts.contains(entry.offset)) return Format("line %d misses", entry.line);
  }
  return code.code_capacity < code.code_length() ? "the code exceeds its capacity" : "";
}

}  // namespace kxscript::testing
