/*
 * Compiles a script of system type definitions and writes a C header with the numbers of the
 * resulting types and members. Once the script has been read, the system types are reset and
 * become the target of the compilation. The steps then depend on each other: compile, store the
 * types, write the header. If one fails, the types are reset again. The source entry is removed
 * from the system library in either case.
 */
#include "kxscript/declare/system_types.h"

#include <string>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/format.h"
#include "kxlibmgr/library.h"
#include "kxrun/lookups.h"
#include "kxrun/system_types.h"
#include "kxscript/compile.h"
#include "kxscript/context.h"

namespace kxscript {
namespace {

using kernel::Format;
using kernel::ToUpper;

constexpr std::string_view kScriptFile = "typdef.scr";
constexpr std::string_view kHeaderFile = "obtypeid.h";
constexpr std::string_view kSourceEntry = "_typedef.srg";

// Only the first eight letters of the type's name are used. Prefix "FLD", type "commandbutton",
// member "text" and number 3 give "#define FLD_COMMANDB_TEXT 3".
std::string MemberLine(std::string_view prefix, std::string_view type, std::string_view member,
                       int number) {
  return Format("#define %s_%.8s_%s %d\r\n", prefix, ToUpper(type), ToUpper(member), number);
}

std::string ClassLines(kxrun::RunObject& run, const kxrun::TypeDefinition& definition) {
  const TypeRef type{nullptr, definition.type};
  std::string lines;
  // A field's number is its position in the list from FieldsOf, starting at 0, so a change in the
  // order of the fields changes the header.
  int number = 0;
  for (const kxrun::Variable* field : kxrun::FieldsOf(run, type)) {
    lines += MemberLine("FLD", definition.name, field->name, number++);
  }
  // Events do not continue the count of the fields but start at their own first number.
  number = kxrun::kFirstDeclaredEvent;
  for (const kxrun::Event* event : kxrun::EventsOf(run, type)) {
    lines += MemberLine("EVT", definition.name, event->name, number++);
  }
  return lines + "\r\n";
}

std::string EnumerationLines(const kxrun::TypeDefinition& definition) {
  std::string lines;
  for (const kxrun::Enumerator& enumerator : definition.enumerators) {
    // Enumerators are written with their own values, not with their positions.
    lines += MemberLine("ENM", definition.name, enumerator.name, enumerator.value);
  }
  return lines + "\r\n";
}

bool cm_write_obtypeid(CompilerContext& context) {
  std::string text = "// KX System Typedef Definitions\r\n\r\n#include \"obdefine.h\"\r\n\r\n";
  for (const kxrun::TypeDefinition* definition : context.class_entry->Definitions()) {
    text += Format("#define TYP_%s %d\r\n\r\n", ToUpper(definition->name), definition->type);
    if (definition->kind == kxrun::DefinitionKind::Class) {
      text += ClassLines(*context.run_object, *definition);
    } else if (definition->kind == kxrun::DefinitionKind::Enumeration) {
      text += EnumerationLines(*definition);
    }
  }
  return kernel::ReplaceFile(kHeaderFile, text) || Report(context, Message::CannotCreateTypeHeader);
}

/// The library is shipped without the source of its group.
void RemoveSourceEntry() {
  // If the library cannot be opened, nothing is removed and no message is given.
  if (auto library = kxlibmgr::Library::Open(kxrun::kSystemLibrary)) {
    library->Remove(kSourceEntry);
    library->Close();
  }
}

}  // namespace

bool cm_compile_typdef(CompilerContext& context) {
  const std::optional<std::string> script = kernel::ReadFile(kScriptFile);
  if (!script) return Report(context, Message::CannotOpenTypeScript);

  kxrun::RunObject& run = *context.run_object;
  // Resetting yields the class record to compile into, so class_entry has to be set anew here and
  // after a failure below.
  context.class_entry = &kxrun::ResetSystemTypes(run);
  const bool built =
      CompileText(context, *script) && kxrun::StoreSystemTypes(run) && cm_write_obtypeid(context);
  // Half a set of system types must not pass for a loaded one.
  if (!built) context.class_entry = &kxrun::ResetSystemTypes(run);
  RemoveSourceEntry();
  return built;
}

}  // namespace kxscript
