// What the start tags with attributes add to a page. Each handler takes the tag's text after its
// name, and gives the element the record that it makes, if it makes one.
#pragma once

#include <string_view>

#include "zorvan/html/page.h"

namespace zorvan {

using TagHandler = void (*)(std::string_view attributeText, HtmlElement& element, HtmlPage& page);

void ParseAnchorTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseFontTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseBodyTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseImgTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);

/// Nothing ends a form: fields join the last one that had an action, and options its last select.
void ParseFormTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseInputTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseTextAreaTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseSelectTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);
void ParseOptionTag(std::string_view attributeText, HtmlElement& element, HtmlPage& page);

/// The last select of the last form, or null.
HtmlSelect* CurrentSelect(HtmlPage& page);

}  // namespace zorvan
