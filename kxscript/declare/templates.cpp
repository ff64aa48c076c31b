// The templates that say which functions stand for the uses of an indirect attribute.

#include <span>
#include <vector>

#include "kernel/ascii.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/declare/types.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::AccessorTemplate;
using kxrun::TemplateArgumentKind;
using kxrun::TemplateRole;

// In the order in which the templates are written.
constexpr TemplateRole kFieldRoles[] = {TemplateRole::Set, TemplateRole::Get};
// TakeTemplates hands out roles by position, so the second of the five templates becomes
// IndexedSet. The length of the list is also the number of templates that must be written.
constexpr TemplateRole kDynamicRoles[] = {TemplateRole::Set, TemplateRole::IndexedSet,
                                          TemplateRole::Get, TemplateRole::IndexedGet,
                                          TemplateRole::Call};

struct Keyword {
  std::string_view word;
  TemplateArgumentKind kind;
};

// The words are compared without regard to case, so "nargs" also stands for SubscriptCount.
constexpr Keyword kKeywords[] = {
    {"NAME", TemplateArgumentKind::AttributeName},
    {"VALUE", TemplateArgumentKind::Value},
    {"ARGS", TemplateArgumentKind::Subscripts},
    {"NARGS", TemplateArgumentKind::SubscriptCount},
};

// Only the offset of the name is filled in and the kind keeps its default, which is how a variable
// differs from a keyword argument. If the name cannot be stored, no argument is added.
bool AddVariableArgument(CompilerContext& context, std::string_view name) {
  const std::optional<kxrun::DataOffset> offset = AddDataText(context, name);
  if (offset) context.declarations.func_templates.push_back({.name = *offset});
  return offset.has_value();
}

/// The templates that have been read, each with its role; nothing after a message.
std::optional<std::vector<AccessorTemplate>> TakeTemplates(CompilerContext& context,
                                                           std::span<const TemplateRole> roles) {
  const auto& read = context.declarations.attr_templates;
  // The number must match exactly. A field needs two templates, so one or three are refused before
  // any role is given.
  if (read.size() != roles.size()) {
    Report(context, Message::WrongTemplateCount);
    return std::nullopt;
  }
  // The templates are copied and the list in the state stays filled. The init actions empty it
  // before the next set is read.
  std::vector<AccessorTemplate> templates(read.begin(), read.end());
  for (size_t i = 0; i < roles.size(); ++i) templates[i].role = roles[i];
  return templates;
}

}  // namespace

bool cm_init_indattr_templates(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  state.attr_templates.clear();
  // The mark is set before the check, so the field line counts as having templates even when it is
  // refused for not being indirect.
  state.field_line.has_templates = true;
  return state.field_line.indirect || Report(context, Message::InvalidIndirectAttribute);
}

bool cm_init_dynind_templates(CompilerContext& context) {
  context.declarations.attr_templates.clear();
  return true;
}

bool cm_init_func_template(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  const auto name = AddDataText(context, gr_get_lex_ident(context.parser));
  // If the name cannot be stored, the template refers to no function, and the result below tells
  // the parser of the failure.
  state.current_template.function = name.value_or(kxrun::kNoReference);
  // Arguments are gathered afresh for each template. Without this, those of the Set template would
  // also turn up in Get.
  state.func_templates.clear();
  return name.has_value();
}

bool cm_std_func_template_arg(CompilerContext& context) {
  const std::string_view word = gr_get_lex_string(context.parser);
  // The first keyword that matches ends the search. A word that matches none is reported by its
  // own text.
  for (const Keyword& keyword : kKeywords) {
    if (!kernel::EqualsIgnoringCase(word, keyword.word)) continue;
    context.declarations.func_templates.push_back({.kind = keyword.kind});
    return true;
  }
  return Report(context, Message::InvalidTemplateArgument, word);
}

bool cm_var_func_template_arg(CompilerContext& context) {
  return AddVariableArgument(context, gr_get_lex_ident(context.parser));
}

bool cm_this_func_template_arg(CompilerContext& context) {
  return AddVariableArgument(context, "this");
}
bool cm_parent_func_template_arg(CompilerContext& context) {
  return AddVariableArgument(context, "parent");
}

// Closes one template. Its arguments are stored as one run of data, and the template keeps only
// their offset and count. It then joins attr_templates, where its position will decide its role.
bool cm_process_func_template(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  const std::span arguments(state.func_templates);
  if (arguments.size() > context.class_entry->limits().tableEntries) return ReportOverflow(context);
  // The entries are stored byte for byte as they lie in memory, so their layout is part of the
  // stored data. Whoever reads them must use the same structure.
  const std::optional<kxrun::DataOffset> offset =
      AddData(context, {reinterpret_cast<const char*>(arguments.data()), arguments.size_bytes()});
  if (!offset) return false;
  state.current_template.arguments = *offset;
  state.current_template.argumentCount = static_cast<uint16_t>(arguments.size());
  state.attr_templates.push_back(state.current_template);
  return true;
}

// An empty template still takes a place, so that those after it get the right roles. For a field
// with only a Get function, the empty one comes first as Set and the named one second as Get.
bool cm_process_empty_func_template(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  // Only the function is reset, so this value alone marks the template as empty. The offset and
  // count of the arguments are not changed here.
  state.current_template.function = kxrun::kNoReference;
  state.attr_templates.push_back(state.current_template);
  return true;
}

bool cm_process_indattr_templates(CompilerContext& context) {
  auto templates = TakeTemplates(context, kFieldRoles);
  kxrun::Variable* field = cm_last_field(context);
  // The result depends on the templates alone. Without a last field they are dropped and the
  // action still succeeds.
  if (templates && field) field->templates = std::move(*templates);
  return templates.has_value();
}

bool cm_process_dynind_templates(CompilerContext& context) {
  auto templates = TakeTemplates(context, kDynamicRoles);
  // defined_type must already point to a type, as it does after cm_declare_type or
  // cm_open_append_block; it is not tested here.
  if (templates) context.declarations.defined_type->dynamicTemplates = std::move(*templates);
  return templates.has_value();
}

}  // namespace kxscript
