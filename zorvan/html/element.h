#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "zorvan/html/coordinates.h"

namespace zorvan {

class DibImage;
struct HtmlInput;
struct HtmlSelect;
struct HtmlTable;
struct HtmlTextArea;

enum class ElementType : uint8_t {
  Unknown,  ///< Comments too.
  Empty,
  Html,
  Title,
  Head,
  Body,
  Link,
  H1,
  H2,
  H3,
  H4,
  H5,
  H6,
  Anchor,
  Paragraph,
  Center,
  Address,
  Xmp,
  UnorderedList,
  OrderedList,
  ListItem,
  DefinitionList,
  DefinitionTerm,
  Definition,
  Pre,
  PlainText,
  Listing,
  IsIndex,
  Menu,
  Dir,
  Image,
  Font,
  Teletype,
  Bold,
  Italic,
  Emphasis,
  Strong,
  Code,
  Sample,
  Keyboard,
  Variable,
  Cite,
  BlockQuote,
  Strike,
  Input,
  Form,
  Rule,
  Break,
  Base,
  Select,
  Option,
  TextArea,
  Text = 53,
  Align,
  Table,
};

enum class HorizontalAlign : uint8_t { Center, Left, Right };
enum class VerticalAlign : uint8_t { Middle, Top, Bottom };

/// An `a` tag that has an address or a name.
struct HtmlAnchor {
  std::string href;  ///< Without its fragment; may be empty.
  std::string name;  ///< The fragment of the address with its '#', or else the anchor's own name.

  /// From where the anchor begins to where it ends, in page coordinates, as of the last full paint.
  gdi::Rect rect = kNotPlaced;
  bool wraps = false;  ///< It ends on a later line than it begins on.

  bool HasFragment() const { return name.starts_with('#'); }
  bool IsLink() const { return !href.empty() || HasFragment(); }
};

struct HtmlImage {
  std::string src;
  std::string localPath;  ///< Empty until the document has resolved `src`.
  std::string alt = "[IMAGE]";
  VerticalAlign align = VerticalAlign::Bottom;
  bool isMap = false;
  std::shared_ptr<DibImage> bitmap;  ///< Null shows `alt`. Equal sources share one.

  /// Its corner in page coordinates and its size in pixels, as of the last full paint.
  gdi::Rect rect = kNotPlaced;
};

/// A tag, a run of text or a whole table. Its text and its record belong to the page.
struct HtmlElement {
  ElementType type = ElementType::Unknown;
  bool isStart = false;

  /// Of a run; the size of a font tag; the whole of an unknown tag.
  std::string_view text;

  std::variant<std::monostate, HtmlAnchor*, HtmlImage*, HtmlInput*, HtmlTextArea*, HtmlSelect*,
               HtmlTable*>
      record;

  /// Null unless the element has a record of this kind.
  template <typename Record>
  Record* Get() const {
    Record* const* found = std::get_if<Record*>(&record);
    return found ? *found : nullptr;
  }
};

using ElementList = std::vector<HtmlElement>;

}  // namespace zorvan
