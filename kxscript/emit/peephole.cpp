#include "kxscript/emit/peephole.h"

#include <utility>

#include "kxscript/context.h"
#include "kxscript/emit/code_dump.h"
#include "kxscript/emit/emitter.h"

namespace kxscript {
namespace {

class PeepholePass {
 public:
  PeepholePass(CompilerContext& context, PcodeBuffer& buffer, CodeUnit unit)
      : context_(context),
        buffer_(buffer),
        isRoutine_(unit == CodeUnit::Routine),
        // The closing of a routine asks for counting only while the trace switch is on, like
        // the other options of this pass.
        analyzes_(isRoutine_ && IsTraceOption(context.debug, DebugOption::CountOpcodePairs)) {}

  bool Run() {
    Trace("Number of lines to process: %u.\n", isRoutine_ ? buffer_.lines.size() : 1);
    if (IsTraceOption(context_.debug, DebugOption::TraceLineBlocks)) {
      Trace("Line number blocks.\n");
      dbg_line_no(context_.debug, TraceLevel::Peephole, buffer_);
    }
    Dump(DebugOption::TraceBeforePeephole, "Pcode stream before peephole optimizations.\n");

    MergeBlocks();
    if (!AppendReturn()) return false;
    if (hasNoOps_) RemoveNoOps();

    Dump(DebugOption::TraceAfterPeephole, "Pcode stream after peephole optimizations.\n");
    if (analyzes_) context_.xform_state.cm_write_xform_table(context_.debug);
    return true;
  }

 private:
  template <typename... Arguments>
  void Trace(std::string_view format, const Arguments&... arguments) const {
    kxcore::Trace(context_.debug, TraceLevel::Peephole, format, arguments...);
  }

  /// `format` takes the pair's key, then `number`.
  void TracePair(std::string_view format, Opcode first, Opcode second, uint32_t number = 0) const {
    if (kxcore::IsTracing(context_.debug)) Trace(format, cm_xform_key(first, second), number);
  }

  void Dump(DebugOption option, std::string_view title) const {
    if (!IsTraceOption(context_.debug, option)) return;
    Trace(title);
    dump_pcode_stream(context_.debug, TraceLevel::Peephole, buffer_);
  }

  void RemoveNoOps() {
    Dump(DebugOption::TraceNoOpRemoval, "Pcode Stream before removing noops.\n");
    TraceNoOpRemovals();
    cm_remove_noops(buffer_);
    Dump(DebugOption::TraceNoOpRemoval, "Pcode Stream after removing noops.\n");
  }

  /// The no-ops go in one walk, but the trace shows what removing each on its own would: an entry
  /// into the instruction removal and an exit from it for every no-op, and nothing between.
  void TraceNoOpRemovals() const {
    if (!kxcore::IsTracing(context_.debug)) return;
    kxrun::ForEachInstruction(buffer_, [&](const Instruction& instruction) {
      if (instruction.opcode != Opcode::NoOperation) return;
      const kxcore::TraceScope scope(context_.debug, TraceLevel::Pcode, "cm_remove_pcode");
    });
  }

  /// What every block of one pass reads.
  struct BlockView {
    const uint16_t* code;
    const TransformTable& table;
    bool seesEveryPair;
  };

  void MergeBlocks() {
    // Merging writes over the code but never moves it, so the loops read through a pointer and a
    // table that are fetched once.
    const BlockView view = {buffer_.code.data(), context_.xform_state,
                            analyzes_ || kxcore::IsTracing(context_.debug)};
    CodeOffset start = 0;
    if (isRoutine_) {
      for (const kxrun::LineEntry& entry : buffer_.lines) {
        MergeBlock(view, std::exchange(start, entry.offset), entry.offset);
      }
    }
    MergeBlock(view, start, EndOf(buffer_));
  }

  /// Instructions are read whole only for a pair that is looked up: most pairs are not. Inlined,
  /// for a routine has a block for each line.
  [[gnu::always_inline]] void MergeBlock(const BlockView& view, CodeOffset start, CodeOffset end) {
    if (start >= end) return;
    CodeOffset first = start;
    for (CodeOffset next = EndAt(view.code, first); next < end;) {
      const CodeOffset second = std::exchange(next, EndAt(view.code, next));
      if (!view.seesEveryPair && !view.table.MayReplace(OpcodeAt(view.code, second))) {
        first = second;
        continue;
      }
      first = LookUpPair(first, second);
    }
  }

  /// Looks up the pair at `first` and `second`, merges it if it can, and returns where the next
  /// pair begins.
  [[gnu::noinline]] CodeOffset LookUpPair(CodeOffset first, CodeOffset second) {
    const Instruction former = InstructionAt(buffer_, first);
    const Instruction latter = InstructionAt(buffer_, second);
    const XformNode* node = LookUp(former.opcode, latter.opcode);
    const bool merges = node && node->replacement != kNoReplacement;
    return merges ? Merge(former, latter, *node).offset : second;
  }

  static Opcode OpcodeAt(const uint16_t* code, CodeOffset offset) {
    return static_cast<Opcode>(code[offset / sizeof(uint16_t)]);
  }

  static CodeOffset EndAt(const uint16_t* code, CodeOffset offset) {
    return static_cast<CodeOffset>(offset + kxrun::InstructionSize(OpcodeAt(code, offset)));
  }

  const XformNode* LookUp(Opcode first, Opcode second) {
    XformNode* node = context_.xform_state.Find(first, second);
    if (!analyzes_) {
      if (!node) TracePair("Translate Mode. Node not found, Hash key: %s.\n", first, second);
    } else if (node) {
      TracePair("Analyze Mode.  Hash key: %s, New reference count: %lu.\n", first, second,
                ++node->count);
    } else {
      context_.xform_state.Add(first, second).count = 1;
      TracePair("Analyze Mode. New node, Hash key: %s.\n", first, second);
    }
    return node;
  }

  /// The space that the merged instruction leaves over is filled with no-ops.
  Instruction Merge(const Instruction& first, const Instruction& second, const XformNode& node) {
    TracePair("Translating...  Hash key: %s, New opcode: %u.\n", first.opcode, second.opcode,
              node.replacement);
    const Instruction merged = {first.offset, static_cast<Opcode>(node.replacement),
                                cm_xform_operands(first, second, node)};
    overwrite_pcode(buffer_, merged.offset, merged.opcode, merged.operands);
    for (CodeOffset offset = merged.end(); offset < second.end();
         offset += kxrun::InstructionSize(Opcode::NoOperation)) {
      overwrite_pcode(buffer_, offset, Opcode::NoOperation, {});
    }
    hasNoOps_ = true;
    return merged;
  }

  Operands cm_xform_operands(const Instruction& first, const Instruction& second,
                             const XformNode& node) const {
    const size_t count = kxrun::OperandCount(static_cast<Opcode>(node.replacement));
    Trace("New Number of Arguments: %d\n", count);
    Operands operands = {};
    for (size_t i = 0; i < count; ++i) {
      const auto [source, constant] = node.operands[i];
      if (source == kSumOfBoth) {
        Trace("Adding operand%u for all pcodes.\n", i + 1);
        operands[i] = first.operands[i] + second.operands[i];
        continue;
      }
      const Instruction& origin = source == kFromSecond ? second : first;
      operands[i] = source == kConstant ? constant : origin.operands[i];
      Trace("Replacing operand%u(%u) with %u.\n", i + 1, first.operands[i], operands[i]);
    }
    return operands;
  }

  bool AppendReturn() {
    const bool lacksValue =
        isRoutine_ && context_.declarations.routine_return_type != Type::Untyped;
    return cm_emit_pcode_noline(context_, &buffer_, Opcode::Return, {false, lacksValue})
        .has_value();
  }

  CompilerContext& context_;
  PcodeBuffer& buffer_;
  const bool isRoutine_;
  const bool analyzes_;
  bool hasNoOps_ = false;
};

}  // namespace

bool cm_xform_pcodes(CompilerContext& context, PcodeBuffer& buffer, CodeUnit unit) {
  return PeepholePass(context, buffer, unit).Run();
}

}  // namespace kxscript
