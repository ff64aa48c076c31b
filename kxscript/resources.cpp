/*
 * Defines the compiler's texts and its two grammar tables as resources, and looks them up again by
 * number. The loaders never touch the objects defined here; they ask the kernel, giving this
 * module and an enum value. Both sides must therefore keep using the same enums and the same
 * resource type.
 */
#include "kxscript/resources.h"

#include "kernel/module.h"
#include "kernel/resource.h"

namespace kxscript {
namespace {

// Wrapper texts and messages share one table and so one range of numbers: an id in the message
// list must not repeat one that Text uses, such as 500. A change to the % places here changes what
// must be passed when the text is formatted.
constexpr kernel::StringResource kTexts[] = {
    {Text::LongForm, "(%04d): %s C%04d: %s"},
    {Text::ShortForm, "%s C%04d: %s"},
    {Text::Warning, "Warning"},
    {Text::Error, "Error"},
    {Text::Fatal, "Fatal"},
    {Text::DatabaseWarning, "Database Warning"},
    {Text::InEvent, " at line %d of %s event"},
    {Text::InFunction, " at line %d of function %s"},
    {Text::OfObject, " of object %s"},
    {Text::InSharedVariables, " at line %d of shared variables"},
    {Text::InGlobalVariables, " at line %d of global variables"},
    {Text::InInstanceVariables, " at line %d of instance variables"},
    {Text::InExternalFunctions, " at line %d of external function declarations"},
    {Text::InForwardDeclarations, " at line %d of forward declarations"},
    {Text::InObjectVariables, " at line %d of object variable declarations"},
    {Text::InTypeDeclaration, " at line %d of %s type declaration"},
    {Text::InForwardPrototypes, " at line %d of forward prototype declarations"},
#define KXSCRIPT_MESSAGE(id, name, text) {Message::name, text},
#include "kxscript/message_list.inc"
#undef KXSCRIPT_MESSAGE
};
const kernel::StringTable kStringTable(kTexts);

constexpr uint16_t kGrammarResourceType = 256;

// The build makes these two files from the grammars.
constexpr uint8_t kScriptTables[] = {
#include "script_tables.inc"
};
constexpr uint8_t kScannerTables[] = {
#include "scanner_tables.inc"
};

// Filed under the enum's value, 2000 for Script, which is what cm_load_grammar_resource asks for.
const kernel::BinaryResource kScriptGrammar(kGrammarResourceType,
                                            static_cast<uint16_t>(GrammarId::Script),
                                            kScriptTables);
const kernel::BinaryResource kScannerGrammar(kGrammarResourceType,
                                             static_cast<uint16_t>(GrammarId::Scanner),
                                             kScannerTables);

}  // namespace

std::string_view cm_load_grammar_resource(GrammarId grammar) {
  const auto bytes = kernel::LoadResource(kernel::ThisModule(), kGrammarResourceType,
                                          static_cast<uint16_t>(grammar));
  if (!bytes) return {};
  // The view is laid over the bytes where they are, without a copy.
  return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

std::string_view cm_load_message(Message message) {
  return kernel::LoadString(kernel::ThisModule(), message);
}

std::string_view LoadText(Text text) { return kernel::LoadString(kernel::ThisModule(), text); }

}  // namespace kxscript
