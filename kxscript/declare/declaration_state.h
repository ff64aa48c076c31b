// What the declaration actions leave for each other. It starts afresh with every parse, and its
// names are views of the temporary pool.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "kxrun/class_record.h"

namespace kxscript {

using kxrun::Type;
using kxrun::TypeRef;

/// The `global` or `system` keyword before a routine or a type.
enum class DeclarationScope : uint8_t { Ordinary, Global, System };

enum class VariableBlock : uint8_t { None, Shared, Global };

enum class EnumeratorStyle : uint8_t { None, Plain, Valued };

/// The type that was named last, which the next declaration takes.
struct PendingType {
  Type type = Type::None;
  uint8_t argument = 0;  ///< See kxrun::Descriptor::typeArgument.
  uint32_t blob_length = 0;
  std::string_view type_decl = {};  ///< The name that it was given by.
  bool type_given = false;          ///< False in the header of a subroutine.
};

/// The class before "::".
struct Qualifier {
  std::string_view name;
  Type type = Type::None;
};

/// The name of a routine or an event, with its qualifier.
struct QualifiedName {
  std::string_view name;
  std::optional<Qualifier> qualifier;
};

/// The clauses of the prototype being declared.
struct PrototypeClauses {
  std::string_view name;  ///< As written, since a library's entry points keep their case.
  std::string_view awaited_result;
  std::string_view library;
  std::optional<std::string_view> alias;
  bool external = false;
  bool system_library = false;
  bool remote = false;
  bool obsolete = false;
};

/// The keywords and templates of one line of fields.
struct FieldLine {
  bool readonly = false;
  bool indirect = false;
  bool has_templates = false;
};

struct DeclarationState {
  explicit DeclarationState(std::pmr::memory_resource* memory)
      : names(memory),
        arg_stack(memory),
        awaited_formals(memory),
        func_templates(memory),
        attr_templates(memory),
        bounds(memory) {}

  /// Forgets the names and keywords that wait for a declaration or a call which will not come.
  void DropUnfinished() {
    names.clear();
    routine_token.reset();
    on_class_type = Type::None;
    proto_decl = false;
    type_qualifier = {};
    type_scope = DeclarationScope::Ordinary;
    member_access.reset();
    field_line = {};
    global_var = external_var = false;
    bounds.clear();
  }

  // Routines and events
  bool no_routine_flag = true;
  std::string_view routine_name;
  /// In the holder's functions or event scripts. A function has it once its arguments are read.
  std::optional<kxrun::MemberIndex> routine_index;
  DeclarationScope routine_scope = DeclarationScope::Ordinary;
  Type routine_return_type = Type::None;  ///< `Type::Untyped` for a routine without result.
  bool routine_returned = false;
  std::pmr::vector<QualifiedName> names;   ///< Of the headers and calls that are not complete.
  std::optional<Qualifier> routine_token;  ///< The qualifier of the next name.
  kxrun::Passing passing = kxrun::Passing::ByValue;
  std::pmr::vector<kxrun::FormalArgument> arg_stack;
  Type on_class_type = Type::None;
  std::string_view event_name;
  std::optional<uint16_t> event_token;

  // Prototypes
  bool proto_decl = false;
  Type proto_return_type = Type::Untyped;
  PrototypeClauses prototype;
  std::pmr::vector<std::string_view> awaited_formals;  ///< See kxrun::Function::awaitedFormals.

  // Blocks
  bool forward_ref_block = false;
  bool var_append_block = false;    ///< In a block of instance variables or of prototypes.
  bool proto_append_block = false;  ///< In a block of forward prototypes.
  VariableBlock var_block_kind = VariableBlock::None;

  // Types and their members
  PendingType pending_type;
  std::string_view type_qualifier;
  DeclarationScope type_scope = DeclarationScope::Ordinary;
  std::string_view defined_name;  ///< Until the heading of the type is complete.
  Type ancestor = Type::None;
  Type within = Type::None;
  kxrun::TypeDefinition* defined_type = nullptr;  ///< What gets the members being declared.
  EnumeratorStyle enum_state = EnumeratorStyle::None;
  kxrun::Access block_access = kxrun::Access::Public;
  std::optional<kxrun::Access> member_access;
  FieldLine field_line;
  std::string_view field_name;
  std::optional<kxrun::MemberIndex> last_field;

  // Templates of indirect attributes
  kxrun::AccessorTemplate current_template;
  std::pmr::vector<kxrun::TemplateArgument> func_templates;
  std::pmr::vector<kxrun::AccessorTemplate> attr_templates;

  // Variables
  bool global_var = false;
  bool external_var = false;
  std::string_view variable_name;
  std::optional<kxrun::MemberIndex> last_variable;

  // Array bounds and enumerator values
  int32_t last_simple_integer = 0;
  std::optional<int32_t> lower_bound;  ///< Of the dimension whose upper bound comes next.
  std::pmr::vector<int32_t> bounds;    ///< Lower and upper, for each dimension read so far.
};

}  // namespace kxscript
