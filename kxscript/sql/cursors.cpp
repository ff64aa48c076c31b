/*
 * Stores a cursor or procedure through the ordinary variable machinery, under a marked lower-case
 * name that carries the constant of its statement record. A later statement looks up the same
 * marked name, checks the kind and reads the record back from the class that owns the variable.
 * Describing a cursor takes another path: it starts from an entry of the run object and does not
 * search routines.
 */
#include "kxscript/sql/cursors.h"

#include <string>

#include "kernel/ascii.h"
#include "kxscript/context.h"
#include "kxscript/declare/variables.h"

namespace kxscript {
namespace {

// Declaring, finding and describing all build the name here, so they agree whatever case the
// script uses.
std::string HiddenName(std::string_view name) { return kHiddenNameMark + kernel::ToLower(name); }

// Either passes both types; a variable of any other type fails for every kind.
bool IsOfKind(Type type, CursorKind kind) {
  return (type == Type::Cursor && kind != CursorKind::Procedure) ||
         (type == Type::Procedure && kind != CursorKind::Cursor);
}

// The reference counts only in the constants of the record that holds the variable, so pass that
// record, not simply the current class.
std::optional<SqlStatementRecord> DeclarationIn(const kxrun::ClassRecord& record,
                                                ConstantRef declaration) {
  return kxrun::RecordFrom<SqlStatementRecord>(record.constants.Bytes(declaration));
}

// The first hit wins: the entry's own variables, with aliases followed, hide fields, and fields
// hide globals.
kxrun::VariableRef FindOutsideRoutines(kxrun::RunObject& run, TypeRef type, std::string_view name) {
  kxrun::ClassRecord& record = *type.record;
  if (const std::optional<kxrun::MemberIndex> index =
          kxrun::FindObjectVariable(run, record, name)) {
    return kxrun::FollowAlias(run, {&record, &record.variables[*index], *index});
  }
  if (const std::optional<kxrun::FieldRef> field = kxrun::FindField(run, type, name, type)) {
    return {field->owner.record, field->field};
  }
  return kxrun::FindGlobalVariable(run, record, name).value;
}

}  // namespace

bool DeclareCursor(CompilerContext& context, std::string_view name, Type type,
                   ConstantRef declaration) {
  return cm_declare_sql_variable(context, context.temp_pool.Copy(HiddenName(name)), type,
                                 declaration);
}

// An unknown name, a variable of the wrong kind and a record that cannot be read back all end in
// the same message.
std::optional<Cursor> cmdb_find_declaration(CompilerContext& context, std::string_view name,
                                            CursorKind kind) {
  const std::optional<HostVariable> variable =
      cm_resolve_host_variable(context, context.temp_pool.Copy(HiddenName(name)));
  if (variable && variable->record && IsOfKind(variable->type, kind)) {
    if (const std::optional declaration = DeclarationIn(*variable->record, variable->statement)) {
      return Cursor{*variable, *declaration};
    }
  }
  Report(context, Message::CursorNotDeclared, kernel::ToLower(name));
  return std::nullopt;
}

CursorDescription cmdb_describe_cursor(CompilerContext& context, kxrun::EntryIndex entry,
                                       std::string_view name) {
  kxrun::RunObject& run = *context.run_object;
  // The entry becomes the context's current class and stays so after the return; CurrentClass is
  // asked only once both members are set.
  context.class_entry = run.Record(entry);
  if (!context.class_entry) return {};
  context.class_type = kxrun::FindOwnClass(run, *context.class_entry, context.class_entry->name());

  const kxrun::VariableRef found =
      FindOutsideRoutines(run, CurrentClass(context), HiddenName(name));
  if (!found.variable || !found.record) return {};
  const std::optional declaration = DeclarationIn(*found.record, found.variable->statement);
  // A dynamic declaration is stored without text, so it yields the empty description.
  if (!declaration || declaration->text == kNoReference) return {};
  return {found.record->constants.Text(declaration->text).data(), declaration->output_count};
}

}  // namespace kxscript
