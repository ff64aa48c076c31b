#include "kxscript/emit/code_buffer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <vector>

namespace kxscript {
namespace {

constexpr size_t kWordSize = sizeof(uint16_t);
constexpr size_t kMaxCodeSize = 64000;

bool CanGrow(const PcodeBuffer& buffer) {
  return size_t{buffer.code_capacity} + buffer.code_step <= kMaxCodeSize;
}

/// Raises the capacity by one step, or by more if that would not hold `length` bytes.
void MakeRoom(PcodeBuffer& buffer, size_t length) {
  if (length < buffer.code_capacity) return;
  buffer.code_capacity =
      static_cast<uint16_t>(std::max(size_t{buffer.code_capacity} + buffer.code_step, length));
}

/// Grows full storage as `push_back` would, to the same sizes and in the same order of allocating
/// and freeing (a pool traces both), but copies the words at once: a vector with an allocator of
/// its own copies even plain words one at a time.
[[gnu::noinline]] void Grow(std::pmr::vector<uint16_t>& code) {
  std::pmr::vector<uint16_t> grown(code.get_allocator());
  grown.reserve(code.size() + std::max<size_t>(code.size(), 1));
  grown.resize(code.size());
  if (!code.empty()) std::memcpy(grown.data(), code.data(), code.size() * kWordSize);
  code.swap(grown);
}

[[gnu::always_inline]] inline void AppendWord(std::pmr::vector<uint16_t>& code, uint16_t word) {
  if (code.size() == code.capacity()) [[unlikely]] {
    Grow(code);
  }
  code.push_back(word);
}

void AddLineEntry(PcodeBuffer& buffer, uint16_t line, CodeOffset offset) {
  if (buffer.line_step == 0) return;
  if (buffer.lines.size() >= buffer.line_capacity) buffer.line_capacity += buffer.line_step;
  if (buffer.lines.empty() || buffer.lines.back().line < line) {
    buffer.lines.push_back({line, offset});
  }
}

void AppendLineEntries(PcodeBuffer& destination, const PcodeBuffer& source, CodeOffset start) {
  const size_t needed = destination.lines.size() + source.lines.size();
  if (needed > destination.line_capacity) {
    destination.line_capacity = static_cast<uint16_t>(needed + destination.line_step);
  }
  for (const kxrun::LineEntry& entry : source.lines) {
    if (!destination.lines.empty() && destination.lines.back().line == entry.line) continue;
    destination.lines.push_back({entry.line, static_cast<CodeOffset>(start + entry.offset)});
  }
}

}  // namespace

std::optional<CodeOffset> add_pcode(PcodeBuffer& buffer, std::optional<uint16_t> line,
                                    Opcode opcode, Operands operands) {
  if (!CanGrow(buffer)) return std::nullopt;
  const CodeOffset offset = EndOf(buffer);
  const size_t count = kxrun::OperandCount(opcode);
  MakeRoom(buffer, offset + (1 + count) * kWordSize);
  AppendWord(buffer.code, kxrun::OpcodeNumber(opcode));
  for (size_t i = 0; i < count; ++i) AppendWord(buffer.code, operands[i]);
  if (line) AddLineEntry(buffer, *line, offset);
  return offset;
}

bool append_pcode(PcodeBuffer& destination, const PcodeBuffer& source, LineEntries lines) {
  const CodeOffset start = EndOf(destination);
  const size_t length = size_t{start} + source.code_length();
  if (length + destination.code_step > kMaxCodeSize) return false;
  if (length >= destination.code_capacity) {
    destination.code_capacity = static_cast<uint16_t>(length + destination.code_step);
  }
  destination.code.insert(destination.code.end(), source.code.begin(), source.code.end());
  if (lines == LineEntries::Merge) AppendLineEntries(destination, source, start);
  return true;
}

bool replace_pcode(PcodeBuffer& buffer, CodeOffset offset, Opcode opcode, Operands operands) {
  const ptrdiff_t extraWords =
      static_cast<ptrdiff_t>(kxrun::OperandCount(opcode)) -
      static_cast<ptrdiff_t>(kxrun::OperandCount(InstructionAt(buffer, offset).opcode));
  const auto start = buffer.code.begin() + offset / kWordSize;
  if (extraWords > 0) {
    if (!CanGrow(buffer)) return false;
    MakeRoom(buffer, buffer.code_length() + extraWords * kWordSize);
    buffer.code.insert(start, extraWords, 0);
  } else {
    buffer.code.erase(start, start - extraWords);
  }
  for (auto entry = buffer.lines.rbegin(); entry != buffer.lines.rend() && entry->offset > offset;
       ++entry) {
    entry->offset = static_cast<CodeOffset>(entry->offset + extraWords * kWordSize);
  }
  overwrite_pcode(buffer, offset, opcode, operands);
  return true;
}

void overwrite_pcode(PcodeBuffer& buffer, CodeOffset offset, Opcode opcode, Operands operands) {
  const size_t word = offset / kWordSize;
  buffer.code[word] = kxrun::OpcodeNumber(opcode);
  for (size_t i = 0; i < kxrun::OperandCount(opcode); ++i) buffer.code[word + 1 + i] = operands[i];
}

void cm_fix_pcode_op(PcodeBuffer& buffer, CodeOffset offset, size_t operand, uint16_t value) {
  if (offset >= EndOf(buffer)) return;
  if (operand == 0 || operand > kxrun::OperandCount(InstructionAt(buffer, offset).opcode)) return;
  buffer.code[offset / kWordSize + operand] = value;
}

void cm_remove_noops(PcodeBuffer& buffer) {
  // Routines are short: their bookkeeping seldom needs more than the stack.
  constexpr size_t kUsualJumps = 32;
  std::array<std::byte, 4096> scratch;
  std::pmr::monotonic_buffer_resource memory(scratch.data(), scratch.size());
  // The new offset of whatever starts at each word, the end of the code included.
  std::pmr::vector<CodeOffset> moved(buffer.code.size() + 1, &memory);
  // The words of the kept jumps, whose targets may lie ahead; room for the usual few at once.
  std::pmr::vector<size_t> jumps(&memory);
  jumps.reserve(kUsualJumps);
  uint16_t* const code = buffer.code.data();
  size_t kept = 0;
  size_t run = 0;  // The first word of the kept instructions that are yet to be moved.
  const auto moveRun = [&](size_t end) {
    if (run != kept - (end - run)) {
      std::memmove(code + kept - (end - run), code + run, (end - run) * kWordSize);
    }
  };
  for (size_t word = 0; word < buffer.code.size();) {
    const auto opcode = static_cast<Opcode>(code[word]);
    const size_t size = 1 + kxrun::OperandCount(opcode);
    moved[word] = static_cast<CodeOffset>(kept * kWordSize);
    if (opcode == Opcode::NoOperation) {
      moveRun(word);
      run = word + size;
    } else {
      if (kxrun::IsJump(opcode)) jumps.push_back(kept);
      kept += size;
    }
    word += size;
  }
  moveRun(buffer.code.size());
  const auto length = static_cast<CodeOffset>(kept * kWordSize);
  moved.back() = length;

  for (const size_t jump : jumps) {
    uint16_t& target = code[jump + 1];
    target = moved[target / kWordSize];
  }
  for (kxrun::LineEntry& entry : buffer.lines) entry.offset = moved[entry.offset / kWordSize];
  buffer.code_capacity -= buffer.code_length() - length;
  buffer.code.resize(kept);
}

}  // namespace kxscript
