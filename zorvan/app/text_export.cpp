/*
 * Writes a page as plain text by walking its elements once, in order. Each element is tried as
 * text, then as a tag that begins a line, then as a form field, and is left out if it is none of
 * these. A flag carried along the walk tells whether the next text needs a blank before it. Fields
 * show their present contents, read back from the controls.
 */
#include "zorvan/app/text_export.h"

#include <optional>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "zorvan/app/local_files.h"

namespace zorvan {
namespace {

constexpr size_t kRuleLength = 80;

/// What a start or end tag writes in order to begin a line; nothing for one that begins none.
std::optional<std::string> BreakOf(ElementType type) {
  using enum ElementType;
  switch (type) {
    case Title:
    case H1:
    case H2:
    case H3:
    case H4:
    case H5:
    case H6:
    case Paragraph:
    case BlockQuote: return "\r\n\r\n";
    case Address:
    case UnorderedList:
    case OrderedList:
    case ListItem:
    case DefinitionList:
    case DefinitionTerm:
    case Definition:
    case Pre:
    case Menu:
    case Dir:
    case Form:
    case Break: return "\r\n";
    case Rule: return "\r\n" + std::string(kRuleLength, '-') + "\r\n";
    // Has a value, unlike the default case, so the caller takes the line as begun and puts no
    // blank before the next text.
    case Font: return "";
    default: return std::nullopt;
  }
}

std::string InputText(HtmlInput& input, const FormControlPools& controls) {
  // Tested first, so a date field writes nothing whatever the tests below would answer.
  if (input.type == InputType::Date) return {};
  if (input.IsTextField()) return " [" + controls.ReadBack(input) + "] ";
  if (input.IsPushButton()) return " <" + CaptionOf(input) + "> ";
  if (!input.IsToggle()) return {};
  return controls.ReadBackCheck(input) ? " x " : " o ";
}

/// Nothing for an element that is no field.
std::optional<std::string> FieldText(const HtmlElement& element, const FormControlPools& controls) {
  if (auto* input = element.Get<HtmlInput>()) return InputText(*input, controls);
  if (auto* area = element.Get<HtmlTextArea>()) return "\r\n[" + controls.ReadBack(*area) + "] ";
  auto* select = element.Get<HtmlSelect>();
  if (select == nullptr) return std::nullopt;
  const HtmlOption* chosen = controls.ReadBack(*select);
  return " [" + (chosen != nullptr ? chosen->text : "") + "] ";
}

}  // namespace

std::string ExportText(HtmlPage& page, std::string_view address, const FormControlPools& controls) {
  std::string text;
  bool atLineStart = false;
  for (const HtmlElement& element : page.m_elements) {
    if (element.type == ElementType::Text) {
      if (!atLineStart) text += ' ';
      // Leading blanks give way to the single one above, or to none at the start of a line.
      text += kernel::TrimLeft(element.text, " ");
      atLineStart = element.text.ends_with('\n');
    } else if (const auto lineBreak = BreakOf(element.type)) {
      text += *lineBreak;
      atLineStart = true;
    } else if (const auto field = FieldText(element, controls)) {
      text += *field;
      atLineStart = false;
    }
  }
  // The text of such a page goes out byte for byte, without conversion.
  if (!page.m_readAsUtf8) return std::string(address) + "\r\n" + text;
  // The address names a file of the host, so it is UTF-8 already where no link spelled it.
  return HostName(address) + "\r\n" + kernel::AnsiToUtf8(text);
}

}  // namespace zorvan
