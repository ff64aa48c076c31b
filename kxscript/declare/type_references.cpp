// Naming a type, as every declaration begins by doing.

#include <string>
#include <utility>

#include "kxrun/type_queries.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

constexpr uint32_t kMaxPrecision = 18;

/// `Type::None` for a name that may not be used here; nothing after a message.
std::optional<Type> FindType(CompilerContext& context, std::string_view qualifier,
                             std::string_view name, std::string_view fullName) {
  const DeclarationState& state = context.declarations;
  if (const auto builtIn = kxrun::FindBuiltInType(fullName)) {
    return builtIn == Type::Placeholder && !state.proto_decl ? Type::None : builtIn;
  }
  const std::optional<Type> type = qualifier.empty()
                                       ? cm_lookup_class(context, name)
                                       : LookUpNestedClass(context, qualifier, name, fullName);
  // While only declarations are compiled, a prototype may name a class whose turn has not come.
  const bool mayBeUnknown =
      state.proto_append_block && context.block_mode == CM_BLOCKS_DECLARATIONS;
  return type == Type::None && mayBeUnknown ? Type::Untyped : type;
}

}  // namespace

bool cm_sec_class_qualifier(CompilerContext& context) {
  context.declarations.type_qualifier = gr_get_lex_ident(context.parser);
  return true;
}

bool cm_type(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  const std::string_view qualifier = std::exchange(state.type_qualifier, {});
  const std::string_view name = gr_get_lex_ident(context.parser);
  const std::string_view fullName =
      qualifier.empty() ? name : context.temp_pool.Copy(kernel::Format("%s`%s", qualifier, name));

  const std::optional<Type> type = FindType(context, qualifier, name, fullName);
  if (!type) return false;
  if (type == Type::None) return Report(context, Message::IllegalDataType, fullName);
  state.pending_type = {.type = *type,
                        .argument = cm_type_storage_code(context, *type),
                        .type_decl = fullName,
                        .type_given = true};
  return true;
}

bool cm_type_arg(CompilerContext& context) {
  PendingType& pending = context.declarations.pending_type;
  const uint32_t number = gr_get_lex_long(context.parser);
  switch (pending.type) {
    case Type::Decimal:
      if (number > kMaxPrecision) return Report(context, Message::PrecisionOutOfRange, number);
      pending.argument = static_cast<uint8_t>(number);
      return true;
    case Type::Blob:
      pending.argument = kxrun::kFixedLengthBlob;
      pending.blob_length = number;
      return true;
    default:
      return Report(context, Message::MeaninglessTypeArgument, number,
                    kxrun::NameOf(*context.run_object, OwnType(context, pending.type)));
  }
}

Type TakeReturnType(CompilerContext& context) {
  const PendingType& pending = context.declarations.pending_type;
  if (!pending.type_given) return Type::Untyped;
  if (pending.type == Type::Decimal && pending.argument != kxrun::kNoPrecision) {
    Report(context, Message::PrecisionIgnored);
  }
  return pending.type;
}

PendingType TakeElementType(CompilerContext& context) {
  PendingType element = context.declarations.pending_type;
  if (element.type == Type::Blob && element.argument == kxrun::kFixedLengthBlob) {
    Report(context, Message::FixedBlobArray);
    element.argument = 0;
    element.blob_length = 0;
  }
  return element;
}

}  // namespace kxscript
