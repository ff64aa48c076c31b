#include "kxscript/declare/variables.h"

#include <string>
#include <utility>

#include "kxscript/context.h"
#include "kxscript/declare/bounds.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::Declared;
using kxrun::MemberIndex;

/// The index of a new variable; nothing after a message.
std::optional<MemberIndex> IndexOrReport(CompilerContext& context, Declared declared,
                                         std::string_view name) {
  if (declared) return declared.index;
  if (declared.status == Declared::Status::Full) {
    ReportOverflow(context);
  } else {
    Report(context, Message::DuplicateVariable, name);
  }
  return std::nullopt;
}

Declared AddToScope(CompilerContext& context, kxrun::Variable variable) {
  return VariablesOf(context, CurrentScope(context))
      .Declare(std::move(variable), context.class_entry->limits());
}

/// Declares a scalar or an array as the keywords before it say, and uses them up. The last
/// variable is then the new one, or none.
bool Declare(CompilerContext& context, std::string_view name, const PendingType& type,
             std::optional<kxrun::ArrayDescriptor> bounds) {
  DeclarationState& state = context.declarations;
  const bool external = std::exchange(state.external_var, false);
  const bool global =
      std::exchange(state.global_var, false) || state.var_block_kind == VariableBlock::Global;
  const bool inRoutine = CurrentScope(context) == VariableScope::Routine;
  kxrun::Variable variable = MakeVariable(context, name, type, bounds);
  if (external) {
    state.last_variable = cm_declare_global_alias(context, std::move(variable));
    return state.last_variable.has_value();
  }

  variable.descriptor.objectLevel = !inRoutine && !global && !bounds;
  variable.global = !inRoutine && global && context.code_gen;
  const Declared declared = AddToScope(context, std::move(variable));
  const bool repeatedArray = bounds && declared.status == Declared::Status::Duplicate;
  state.last_variable = repeatedArray ? std::nullopt : IndexOrReport(context, declared, name);
  if (!state.last_variable && !repeatedArray) return false;
  return !(global && inRoutine) || Report(context, Message::GlobalInsideRoutine);
}

/// A block of declarations is compiled as a type of its own, which keeps the block's source.
bool BeginBlock(CompilerContext& context, std::string_view pseudoType, kxrun::DefinitionKind kind) {
  const kxrun::TypeDefinition* definition = context.class_entry->DeclareType(pseudoType, kind);
  if (!definition) return ReportOverflow(context);
  context.class_type = definition->type;
  return true;
}

}  // namespace

kxrun::Variable MakeVariable(const CompilerContext& context, std::string_view name,
                             const PendingType& type,
                             std::optional<kxrun::ArrayDescriptor> bounds) {
  return {.name = std::string(name),
          .type = type.type,
          .descriptor = {.typeArgument = type.argument,
                         .category = cm_type_category(context, type.type),
                         .array = bounds.has_value()},
          .bounds = bounds.value_or(kxrun::ArrayDescriptor{}),
          .blobLength = type.blob_length};
}

std::optional<MemberIndex> cm_declare_variable(CompilerContext& context, std::string_view name,
                                               const PendingType& type) {
  if (!Declare(context, name, type, std::nullopt)) return std::nullopt;
  return context.declarations.last_variable;
}

std::optional<MemberIndex> cm_declare_global_alias(CompilerContext& context,
                                                   kxrun::Variable variable) {
  variable.descriptor.storage = kxrun::StorageKind::GlobalAlias;
  variable.descriptor.category = kxrun::ValueCategory::GlobalAlias;
  variable.descriptor.objectLevel = true;
  const std::string name = variable.name;
  return IndexOrReport(context, AddToScope(context, std::move(variable)), name);
}

std::optional<MemberIndex> cm_declare_implicit(CompilerContext& context, std::string_view name) {
  const kxrun::Descriptor descriptor{.typeArgument = kxrun::kNoPrecision, .objectLevel = true};
  return IndexOrReport(
      context, AddToScope(context, {.name = std::string(name), .descriptor = descriptor}), name);
}

bool cm_declare_sql_variable(CompilerContext& context, std::string_view name, Type type,
                             kxrun::ConstantRef statement) {
  const PendingType hidden{.type = type, .argument = kxrun::kNoPrecision};
  if (context.declarations.var_append_block) {
    kxrun::Variable field = MakeVariable(context, name, hidden);
    field.statement = statement;
    return cm_add_type_field(context, std::move(field));
  }
  if (!cm_declare_variable(context, name, hidden)) return false;
  cm_last_var(context)->statement = statement;
  return true;
}

kxrun::Variable* cm_last_var(CompilerContext& context) {
  const std::optional<MemberIndex> index = context.declarations.last_variable;
  return index ? &VariablesOf(context, CurrentScope(context))[*index] : nullptr;
}

bool cm_global_var(CompilerContext& context) {
  context.declarations.global_var = true;
  return true;
}

bool cm_external_var(CompilerContext& context) {
  context.declarations.external_var = true;
  return true;
}

bool cm_readonly_var(CompilerContext&) { return true; }

bool cm_type_keyword_error(CompilerContext& context) {
  return Report(context, Message::TypeKeywordAsVariable);
}

bool cm_varname(CompilerContext& context) {
  context.declarations.variable_name = gr_get_lex_ident(context.parser);
  return true;
}

bool cm_vardecl(CompilerContext& context) {
  return Declare(context, gr_get_lex_ident(context.parser), context.declarations.pending_type,
                 std::nullopt);
}

bool cm_arraydecl(CompilerContext& context) {
  const PendingType element = TakeElementType(context);
  const std::optional<kxrun::ArrayDescriptor> bounds = cm_arraydef(context);
  return bounds && Declare(context, context.declarations.variable_name, element, bounds);
}

bool cm_forward_ref_block(CompilerContext& context) {
  context.declarations.forward_ref_block = true;
  return BeginBlock(context, "_initsrc", kxrun::DefinitionKind::ForwardBlock);
}

bool cm_end_forward_ref_block(CompilerContext& context) {
  context.declarations.forward_ref_block = false;
  return true;
}

bool cm_global_var_block(CompilerContext& context) {
  context.declarations.var_block_kind = VariableBlock::Global;
  return BeginBlock(context, "_globsrc", kxrun::DefinitionKind::VariableBlock);
}

bool cm_shared_var_block(CompilerContext& context) {
  context.declarations.var_block_kind = VariableBlock::Shared;
  return BeginBlock(context, "_sharsrc", kxrun::DefinitionKind::VariableBlock);
}

bool cm_end_var_block(CompilerContext& context) {
  context.declarations.var_block_kind = VariableBlock::None;
  return true;
}

}  // namespace kxscript
