// Tools that all semantic actions share. A function that returns nothing has reported why.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxrun/lookups.h"
#include "kxscript/declare/declaration_state.h"

namespace kxscript {

struct CompilerContext;

/// A type in the numbering of the class being compiled.
TypeRef OwnType(const CompilerContext& context, Type type);
/// The class being compiled.
TypeRef CurrentClass(const CompilerContext& context);
/// Its definition; null when the class record has none.
kxrun::TypeDefinition* CurrentDefinition(const CompilerContext& context);
/// Where its routines go.
kxrun::TypeDefinition& CurrentHolder(const CompilerContext& context);

/// Reports that something is full, which ends the compile. Returns false.
bool ReportOverflow(CompilerContext& context);

kxrun::ValueCategory cm_type_category(const CompilerContext& context, Type type);
/// The type argument of a type for which none is given in braces.
uint8_t cm_type_storage_code(const CompilerContext& context, Type type);

/// The class or enumeration of that name. `Type::None`, without a message, when there is none.
std::optional<Type> cm_lookup_class(CompilerContext& context, std::string_view name);
/// The same for the class `name` that lies within `outer`. `fullName` is for messages.
std::optional<Type> LookUpNestedClass(CompilerContext& context, std::string_view outer,
                                      std::string_view name, std::string_view fullName);
/// A type in the numbering of the class being compiled. Types other than classes stay as they are.
std::optional<Type> cm_class_reference(CompilerContext& context, TypeRef type);

/// Adds a constant to the class being compiled; kxrun::BytesOf gives the bytes of a record.
std::optional<kxrun::ConstantRef> cm_add_constant(CompilerContext& context,
                                                  kxrun::ConstantKind kind, std::string_view bytes);
/// Adds a text constant with its terminating zero.
std::optional<kxrun::ConstantRef> AddTextConstant(CompilerContext& context, std::string_view text);
/// Adds the constant by which code names a function or an event. `number` is the function's index
/// or the event's number, `qualifier` the class before "::" or `Type::None`.
std::optional<kxrun::ConstantRef> AddRoutineReference(CompilerContext& context,
                                                      std::string_view name, uint16_t number,
                                                      Type qualifier);
/// Copy bytes, or a text and its zero, into the data area of the class being compiled.
std::optional<kxrun::DataOffset> AddData(CompilerContext& context, std::string_view bytes);
std::optional<kxrun::DataOffset> AddDataText(CompilerContext& context, std::string_view text);

enum class VariableScope : uint8_t { Routine = 0, Object = 2 };

/// A variable of the open routine or of the class record being compiled.
struct VariableSlot {
  VariableScope scope = VariableScope::Routine;
  kxrun::MemberIndex index = 0;
};

/// The scope that takes declarations now.
VariableScope CurrentScope(const CompilerContext& context);
kxrun::VariableTable& VariablesOf(const CompilerContext& context, VariableScope scope);

/// Looks for a variable in the open routine, in the object, then among the globals, for which it
/// declares an alias. Leaves `found` empty when there is none; false after a message.
bool cm_lookup_object(CompilerContext& context, std::string_view name,
                      std::optional<VariableSlot>& found);

/// How code reaches the object that has a field which it names without a dot.
enum class FieldHolder : uint8_t { This = 1, Parent, Outermost };

struct NearbyField {
  kxrun::FieldRef field;
  FieldHolder holder = FieldHolder::This;
};

/// A field of the class being compiled, of its parent, or of the outermost class around it.
std::optional<NearbyField> FindNearbyField(const CompilerContext& context, std::string_view name);

/// The hidden variable of a cursor or a procedure.
struct HostVariable {
  Type type = Type::None;
  uint16_t index = 0;                    ///< A variable of the object has the top bit set.
  uint16_t found_as = 0;                 ///< 0 for a variable; for a field, its `FieldHolder`.
  kxrun::ClassRecord* record = nullptr;  ///< Whose constant pool holds `statement`.
  kxrun::ConstantRef statement = kxrun::kNoReference;
};

/// Looks for a variable, then for a field. Reports nothing when there is none.
std::optional<HostVariable> cm_resolve_host_variable(CompilerContext& context,
                                                     std::string_view name);

}  // namespace kxscript
