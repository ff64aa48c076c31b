// What the compiler knows about the expression it is in. It starts afresh with every parse.
#pragma once

#include <cstdint>
#include <deque>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "kxrun/opcodes.h"
#include "kxrun/pcode_buffer.h"
#include "kxrun/types.h"
#include "kxrun/variables.h"

namespace kxscript {

using kxrun::Opcode;
using kxrun::PcodeBuffer;
using kxrun::Type;
using kxrun::TypeRef;

/// Describes one value that the code emitted so far leaves on the run-time stack.
struct ExprNode {
  Type type = Type::Untyped;
  kxrun::EntryIndex class_index = kxrun::kNoEntry;  ///< In whose numbering a class type is given.
  bool is_array = false;
  bool is_lvalue = false;
  /// A sign or `not` has been applied: an lvalue is still copied as one, but has no address.
  bool is_negated = false;
  kxrun::ArrayDescriptor bounds = {};
  bool is_constant = false;
  /// One instruction, at `load_offset` in the current buffer, loaded it and may be rewritten.
  bool is_rewritable = false;
  uint16_t load_offset = 0;
  kxrun::StorageKind scope = kxrun::StorageKind::Own;
};

/// A value whose code waits in a scratch buffer.
struct SavedValue {
  ExprNode node = {};
  PcodeBuffer* code = nullptr;
};

/// A use of an indirect attribute. Which function it calls is known only when it is clear whether
/// it is subscripted, read or assigned to, so the call is generated late.
struct PendingAttribute {
  TypeRef owner;  ///< The class that declares the templates.
  std::span<const kxrun::AccessorTemplate> templates;
  bool is_dynamic = false;  ///< The templates are the class's, not those of a field.
  kxrun::TemplateRole role = kxrun::TemplateRole::Get;
  std::string_view name;
  SavedValue subscripts = {};  ///< As one array; for a dynamic call, its arguments.
  uint16_t subscript_count = 0;
  SavedValue value = {};
};

/// One open list of arguments, subscripts or array elements, or the statement around them all.
struct CallContext {
  explicit CallContext(std::pmr::memory_resource* memory)
      : arguments(memory), lvalue_stack(memory) {}

  std::pmr::vector<SavedValue> arguments;
  std::pmr::vector<PendingAttribute> lvalue_stack;
  uint16_t subscript_count = 0;  ///< Also counts the elements of an array list.
  bool buffer_pushed = false;    ///< Its code goes to a scratch buffer, for a pending attribute.
};

struct ExpressionState {
  explicit ExpressionState(std::pmr::memory_resource* memory)
      : expr_stack(memory),
        call_context_stack(memory),
        buffer_stack(memory),
        scratch_buffers(memory),
        free_buffers(memory) {
    call_context_stack.emplace_back(memory);
  }

  CallContext& call() { return call_context_stack[call_context_depth]; }

  std::pmr::vector<ExprNode> expr_stack;
  ExprNode last_node;  ///< Of the expression that ended last.
  Opcode last_lvalue_op = Opcode::NoOperation;
  bool rvalue_flag = false;
  bool lhs_flag = false;

  /// The statement's context, then the open ones. Those beyond the depth wait to be used again.
  std::pmr::vector<CallContext> call_context_stack;
  size_t call_context_depth = 0;
  int accessor_depth = 0;  ///< How many accessor calls are being generated, one within another.

  std::pmr::vector<PcodeBuffer*> buffer_stack;  ///< The buffers to return to.
  std::pmr::deque<PcodeBuffer> scratch_buffers;
  std::pmr::vector<PcodeBuffer*> free_buffers;

  std::string_view field_name;  ///< After a dot.
};

}  // namespace kxscript
