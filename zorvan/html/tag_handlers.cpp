/*
 * Turns the attributes of start tags into records on the page, and points the element at its
 * record where it has one. Handlers add to the end of the page's lists, so tags have to arrive in
 * document order: a field looks for the last form, and an option for the last select in it. A tag
 * that lacks what its record needs adds nothing and leaves the element as it was. Values that are
 * missing or not recognised mostly leave the record's own defaults in place.
 */
#include "zorvan/html/tag_handlers.h"

#include <array>

#include "zorvan/html/attributes.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/keywords.h"
#include "zorvan/html/text_search.h"

namespace zorvan {
namespace {

constexpr Keyword<InputType> kInputTypes[] = {
    {"text", InputType::Text},         {"int", InputType::Int},
    {"float", InputType::Float},       {"url", InputType::Url},
    {"checkbox", InputType::CheckBox}, {"hidden", InputType::Hidden},
    {"radio", InputType::Radio},       {"image", InputType::Image},
    {"submit", InputType::Submit},     {"reset", InputType::Reset},
    {"date", InputType::Date},         {"audio", InputType::Audio},
    {"scribble", InputType::Scribble}, {"range", InputType::Range},
};

constexpr Keyword<VerticalAlign> kInputAlignments[] = {
    {"top", VerticalAlign::Top},
    {"middle", VerticalAlign::Middle},
};

/// Leaves `size` as it is unless the attribute is a positive number.
void ReadSize(const Attributes& attributes, std::string_view name, int& size) {
  if (const int value = ReadNumber(attributes.ReadAttribute(name)); value > 0) size = value;
}

/// The first character is taken to be '#', whatever it is.
COLORREF ToColor(std::string_view value, COLORREF fallback) {
  // Reads "#FF8000" as the pairs at 1, 3 and 5, which gives red 255, green 128 and blue 0.
  const auto pair = [value](size_t at) { return static_cast<uint8_t>(HexPairValue(value, at)); };
  return value.empty() ? fallback : gdi::Rgb(pair(1), pair(3), pair(5));
}

/// A new, named field of the current form; null without a form or without attributes.
template <typename Field>
Field* AddField(std::list<Field> HtmlForm::*fields, const Attributes& attributes,
                HtmlElement& element, HtmlPage& page) {
  if (page.m_forms.empty() || attributes.text().empty()) return nullptr;
  // `fields` picks the list within the form, so one function serves inputs, text areas and
  // selects. A std::list does not move its items, so the address kept in the element stays good as
  // later fields are added.
  Field& field = (page.m_forms.back().*fields).emplace_back();
  field.name = attributes.ReadAttribute("name");
  element.record = &field;
  return &field;
}

}  // namespace

void ParseAnchorTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  std::string oneLine(attributeText);
  // Joins an attribute value that is broken over several lines. The views read below point into
  // this local copy, which is why the anchor is given strings of its own.
  std::erase_if(oneLine, [](char character) { return character == '\r' || character == '\n'; });
  const Attributes attributes(oneLine);
  std::string_view name = attributes.ReadAttribute("name");
  std::string_view href = attributes.ReadAttribute("href");
  if (const size_t fragment = href.find('#'); fragment != std::string_view::npos) {
    // A fragment replaces the name attribute and keeps its '#': "a.htm#top" becomes the address
    // "a.htm" and the name "#top". The name has to be taken first, because the next line cuts it
    // off `href`.
    name = href.substr(fragment);
    href = href.substr(0, fragment);
  }
  // Either one is enough, so a link within the page, such as "#top", still gets a record.
  if (href.empty() && name.empty()) return;
  element.record = &page.m_anchors.emplace_back(HtmlAnchor{std::string(href), std::string(name)});
}

void ParseFontTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  // A font tag makes no record; the element carries the size as text.
  element.text = page.Keep(Attributes(attributeText).ReadAttribute("size"));
}

void ParseBodyTag(std::string_view attributeText, HtmlElement&, HtmlPage& page) {
  // A tag without attributes leaves the page's colours alone. With any attribute at all, every
  // colour is set, and those not given go back to their defaults.
  if (attributeText.empty()) return;
  const Attributes attributes(attributeText);
  const std::string_view background = attributes.ReadAttribute("bgcolor");
  page.m_backgroundName = attributes.ReadAttribute("background");
  page.m_bgColor = ToColor(background, kDefaultBackground);
  page.m_textColor = ToColor(attributes.ReadAttribute("text"), kDefaultTextColor);
  page.m_linkColor = ToColor(attributes.ReadAttribute("link"), kDefaultLinkColor);
  // The background joins the shared palette only if the tag named one and the palette already has
  // entries.
  if (!background.empty() && !SharedPalette().entries().empty()) {
    SharedPalette().Append(std::array{page.m_bgColor});
  }
}

void ParseImgTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  const Attributes attributes(attributeText);
  const std::string_view src = attributes.ReadAttribute("src");
  if (src.empty()) return;
  HtmlImage& image = page.m_images.emplace_back();
  image.src = src;
  if (const std::string_view alt = attributes.ReadAttribute("alt"); !alt.empty()) image.alt = alt;
  image.align = Match(attributes.ReadAttribute("align"), kVerticalAlignments).value_or(image.align);
  // This attribute needs no value, so its name is looked for in the text of the whole tag.
  image.isMap = ContainsAny(attributeText, {"ismap", "ISMAP", "Ismap"});
  element.record = &image;
}

void ParseFormTag(std::string_view attributeText, HtmlElement&, HtmlPage& page) {
  const Attributes attributes(attributeText);
  const std::string_view action = attributes.ReadAttribute("action");
  if (action.empty()) return;
  // Any other method, or none, means Get.
  const bool posts = ContainsAny(attributes.ReadAttribute("method"), {"POST", "Post", "post"});
  page.m_forms.push_back({std::string(action), posts ? FormMethod::Post : FormMethod::Get});
}

void ParseInputTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  const Attributes attributes(attributeText);
  HtmlInput* input = AddField(&HtmlForm::inputs, attributes, element, page);
  if (!input) return;
  input->type = Match(attributes.ReadAttribute("type"), kInputTypes).value_or(input->type);
  ReadSize(attributes, "size", input->size);
  // Unlike ReadSize, this stores a zero if the tag gives one, so the attribute is first checked
  // for being there.
  if (const std::string_view limit = attributes.ReadAttribute("maxlength"); !limit.empty()) {
    input->maxLength = ReadNumber(limit);
  }
  // The value is cut to `size` characters, so the size has to be read before it: size=4 makes
  // "London" into "Lond".
  input->value = attributes.ReadAttribute("value").substr(0, static_cast<size_t>(input->size));
  input->initialValue = input->value;
  input->checked = !attributes.ReadAttribute("checked").empty();
  input->disabled = !attributes.ReadAttribute("disabled").empty();
  input->error = !attributes.ReadAttribute("error").empty();
  input->src = attributes.ReadAttribute("src");
  input->align = Match(attributes.ReadAttribute("align"), kInputAlignments).value_or(input->align);
}

void ParseTextAreaTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  const Attributes attributes(attributeText);
  HtmlTextArea* area = AddField(&HtmlForm::textAreas, attributes, element, page);
  if (!area) return;
  ReadSize(attributes, "rows", area->rows);
  ReadSize(attributes, "cols", area->cols);
}

void ParseSelectTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page) {
  const Attributes attributes(attributeText);
  HtmlSelect* select = AddField(&HtmlForm::selects, attributes, element, page);
  if (!select) return;
  ReadSize(attributes, "size", select->size);
  // Looked for in the whole tag, as it may stand without a value.
  select->multiple = ContainsAny(attributeText, {"multiple", "Multiple", "MULTIPLE"});
}

void ParseOptionTag(std::string_view attributeText, HtmlElement&, HtmlPage& page) {
  HtmlSelect* select = CurrentSelect(page);
  // An option outside a select is dropped.
  if (!select) return;
  HtmlOption& option = select->options.emplace_back();
  option.value = Attributes(attributeText).ReadAttribute("value");
  option.selected = ContainsAny(attributeText, {"selected", "Selected", "SELECTED"});
  option.initiallySelected = option.selected;
}

HtmlSelect* CurrentSelect(HtmlPage& page) {
  // Earlier forms are not searched. Once a new form begins, there is no current select until that
  // form gets one.
  if (page.m_forms.empty() || page.m_forms.back().selects.empty()) return nullptr;
  return &page.m_forms.back().selects.back();
}

}  // namespace zorvan
