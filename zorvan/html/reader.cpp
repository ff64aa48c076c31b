/*
 * Turns HTML text into the flat element list of a page, or makes a page of one image. A Reader
 * consumes its text from the front, a tag, a table or a run of text at a time. Tags switch the
 * shared TextModes, which decide how the text after them is read. A table cell gets a nested
 * Reader and its own list, while text in a select or text area goes into the form's records.
 */
#include "zorvan/html/reader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "kernel/scope.h"
#include "zorvan/html/attributes.h"
#include "zorvan/html/entities.h"
#include "zorvan/html/image_file.h"
#include "zorvan/html/table_parser.h"
#include "zorvan/html/tag_handlers.h"

namespace zorvan {
namespace {

constexpr size_t kLongestTag = 511;
constexpr size_t kLongestTitle = 254;
constexpr size_t kLongestOption = 129;
constexpr size_t kRunLength = 80;  ///< Beyond this, a run of text ends at the next blank.

/// Reading, layout and painting all recurse into tables. Deeper ones read as unknown tags.
constexpr int kDeepestTable = 32;

constexpr std::string_view kControlSpace = "\r\n\t";
constexpr std::string_view kAnySpace = "\r\n\t ";
constexpr std::string_view kPlainTextEnd = "</plain";

struct Tag {
  std::string_view name;
  ElementType type;
  TagHandler handler = nullptr;
};

/// A tag is the first of these that it begins with, so the order matters: `big` is `b`.
constexpr Tag kTags[] = {
    {"address", ElementType::Address},
    {"align", ElementType::Align},
    {"a", ElementType::Anchor, ParseAnchorTag},
    {"html", ElementType::Html},
    {"title", ElementType::Title},
    {"head", ElementType::Head},
    {"body", ElementType::Body, ParseBodyTag},
    {"link", ElementType::Link},
    {"tt", ElementType::Teletype},
    {"img", ElementType::Image, ParseImgTag},
    {"input", ElementType::Input, ParseInputTag},
    {"isindex", ElementType::IsIndex},
    {"i", ElementType::Italic},
    {"em", ElementType::Emphasis},
    {"strong", ElementType::Strong},
    {"code", ElementType::Code},
    {"samp", ElementType::Sample},
    {"kbd", ElementType::Keyboard},
    {"var", ElementType::Variable},
    {"cite", ElementType::Cite},
    {"strike", ElementType::Strike},
    {"h1", ElementType::H1},
    {"h2", ElementType::H2},
    {"h3", ElementType::H3},
    {"h4", ElementType::H4},
    {"h5", ElementType::H5},
    {"h6", ElementType::H6},
    {"xmp", ElementType::Xmp},
    {"listing", ElementType::Listing},
    {"plaintext", ElementType::PlainText},
    {"pre", ElementType::Pre},
    {"p", ElementType::Paragraph},
    {"center", ElementType::Center},
    {"ul", ElementType::UnorderedList},
    {"ol", ElementType::OrderedList},
    {"menu", ElementType::Menu},
    {"dir", ElementType::Dir},
    {"li", ElementType::ListItem},
    {"dl", ElementType::DefinitionList},
    {"dt", ElementType::DefinitionTerm},
    {"dd", ElementType::Definition},
    {"blockquote", ElementType::BlockQuote},
    {"br", ElementType::Break},
    {"font", ElementType::Font, ParseFontTag},
    {"base", ElementType::Base},
    {"b", ElementType::Bold},
    {"hr", ElementType::Rule},
    {"select", ElementType::Select, ParseSelectTag},
    {"option", ElementType::Option, ParseOptionTag},
    {"textarea", ElementType::TextArea, ParseTextAreaTag},
    {"form", ElementType::Form, ParseFormTag},
};

// `tagText` must not be empty; what ParseTag passes begins with a letter or '!'. A prefix is
// enough, so `blink` reads as Bold, and a new name must stand before any shorter entry that it
// begins with.
const Tag* FindTag(std::string_view tagText) {
  const char initial = kernel::ToLower(tagText.front());
  for (const Tag& tag : kTags) {
    if (tag.name.front() == initial && kernel::StartsWithIgnoringCase(tagText, tag.name)) {
      return &tag;
    }
  }
  return nullptr;
}

bool IsLineEnd(char character) { return character == '\r' || character == '\n'; }

/// Where a comment ends: at "->", or at a '>' that closes no '<' inside it.
size_t CommentLength(std::string_view text) {
  // Counts the '<' still open. In `!-- 1<2>3 -->` the first '>' closes one, so the scan goes on to
  // the "->". Without an end, the comment takes the rest of the text.
  size_t open = 0;
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '<') ++open;
    if (text[at] == '>' && (text[at - 1] == '-' || open-- == 0)) return at;
  }
  return text.size();
}

/// How the text between tags is read. The page and its cells share one set.
struct TextModes {
  bool m_inTitle = false;
  bool m_inPlaintext = false;
  bool m_inTextArea = false;
  bool m_inSelect = false;
  bool m_inPre = false;
};

/// Reads one text, the page's or a cell's, onto the end of one list.
class Reader {
 public:
  Reader(std::string_view text, ElementList& elements, HtmlPage& page, TextModes& modes, int depth)
      : rest_(text), elements_(elements), page_(page), modes_(modes), depth_(depth) {}

  // Ends because each step consumes something: no text reader is entered at a tag that would stop
  // it at once. ParseTable has to return more than 0 for the same reason.
  void ReadAll() {
    while (!rest_.empty()) ReadNext();
    elements_.shrink_to_fit();
  }

 private:
  // The order matters. In plain text nothing but its own end counts as a tag, so that comes first;
  // tags come before the other modes, or a text area could not be closed.
  void ReadNext() {
    if (modes_.m_inPlaintext) {
      return kernel::StartsWithIgnoringCase(rest_, kPlainTextEnd) ? ParseTag() : ReadPlainText();
    }
    if (IsTagStart(0)) {
      return depth_ < kDeepestTable && IsTableStart(rest_) ? ReadTable() : ParseTag();
    }
    if (modes_.m_inTextArea) return ReadTextAreaText();
    if (modes_.m_inSelect) return ReadSelectText();
    if (modes_.m_inPre) return ReadPreText();
    ReadNormalText();
  }

  bool IsTagStart(size_t at) const {
    // Two characters must follow the '<', so the one in `a < b` or at the very end stays text.
    if (at + 2 >= rest_.size() || rest_[at] != '<') return false;
    const char next = rest_[at + 1];
    return kernel::IsAlpha(next) || next == '!' || (next == '/' && kernel::IsAlpha(rest_[at + 2]));
  }

  /// The first position from `at` on where a tag starts or `stops` says so, or the end.
  template <typename Predicate>
  size_t FindTagOr(size_t at, Predicate stops) const {
    while (at < rest_.size() && !IsTagStart(at) && !stops(at)) ++at;
    return at;
  }

  std::string_view Take(size_t length) {
    // substr cuts `length` down to what is left, so npos from a failed search takes the rest.
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view TakeUpToTag() {
    return Take(FindTagOr(0, [](size_t) { return false; }));
  }

  void ReadTable() {
    // Cells read inside ParseTable can add more tables, and elements keep these addresses, so
    // m_tables must not move its members as it grows.
    HtmlTable& table = page_.m_tables.emplace_back();
    Take(ParseTable(rest_, table, [this](std::string_view html) { return ParseHtmlString(html); }));
    // Added last, so an exception out of ParseTable leaves no element that points to a half-read
    // table.
    elements_.push_back({.type = ElementType::Table, .isStart = true, .record = &table});
  }

  ElementList ParseHtmlString(std::string_view html) {
    ElementList elements;
    if (html.empty()) return elements;
    const kernel::ScopedValue keepTitle(page_.m_title, "");
    // A cell starts without the modes around it, except the title's. The shared set is not put
    // back, so a `pre` opened before the table no longer holds after it, while one left open in
    // the last cell read does.
    modes_ = {.m_inTitle = modes_.m_inTitle};
    Reader(html, elements, page_, modes_, depth_ + 1).ReadAll();
    return elements;
  }

  void ParseTag() {
    HtmlElement element{.isStart = rest_[1] != '/'};
    Take(element.isStart ? 1 : 2);
    const std::string_view text = Take(rest_[0] == '!' ? CommentLength(rest_) : rest_.find('>'));
    Take(1);
    ClassifyTag(text.substr(0, kLongestTag), element);
    SwitchModes(element);
    elements_.push_back(element);
  }

  void ClassifyTag(std::string_view text, HtmlElement& element) {
    const Tag* tag = FindTag(text);
    if (!tag) {
      element.text = page_.Keep(text);
      return;
    }
    element.type = tag->type;
    if (tag->handler && element.isStart) {
      tag->handler(kernel::TrimLeft(text.substr(tag->name.size()), " "), element, page_);
    }
  }

  void SwitchModes(const HtmlElement& tag) {
    switch (tag.type) {
      case ElementType::Title: modes_.m_inTitle = tag.isStart; break;
      case ElementType::PlainText: modes_.m_inPlaintext = tag.isStart; break;
      case ElementType::Pre: modes_.m_inPre = tag.isStart; break;
      case ElementType::Select: modes_.m_inSelect = tag.isStart; break;
      // An end tag has no record, so it turns the mode off. A start tag turns it on only if its
      // handler stored a text area.
      case ElementType::TextArea: modes_.m_inTextArea = tag.Get<HtmlTextArea>() != nullptr; break;
      default: break;
    }
  }

  // `text` may lie in run_, which the next run overwrites, or in the converted copy that
  // ParseHtmlFile drops on return, so the element takes what page_.Keep returns.
  std::string_view AddRun(std::string_view text) {
    return elements_.emplace_back(HtmlElement{.type = ElementType::Text, .text = page_.Keep(text)})
        .text;
  }

  std::string_view AddDecodedRun(std::string_view text) {
    constexpr size_t kShortestEntity = 4;
    const bool mayHoldEntity = text.size() >= kShortestEntity && text.find('&') != text.npos;
    return mayHoldEntity ? AddRun(DecodeEntities(text)) : AddRun(text);
  }

  /// Whether a line ends at `at` and a tag comes right after that.
  bool IsLineEndBeforeTag(size_t at) const {
    if (at + 1 >= rest_.size() || !IsLineEnd(rest_[at])) return false;
    const bool isPair = IsLineEnd(rest_[at + 1]) && rest_[at + 1] != rest_[at];
    return IsTagStart(at + (isPair ? 2 : 1));
  }

  void ReadNormalText() {
    // A line break inside text becomes one blank: `one\r\ntwo` gives the run `one`, then the next
    // call skips the break and gives ` two`.
    const bool skipped = !Take(rest_.find_first_not_of(kControlSpace)).empty();
    const size_t length = FindTagOr(0, [this](size_t at) {
      return IsLineEnd(rest_[at]) || (at > kRunLength && rest_[at] == ' ');
    });
    if (length == 0) return;
    run_.assign(skipped ? " " : "").append(Take(length));
    // The next call would drop a break before a tag, so its blank goes onto this run. Of a pair
    // such as `\r\n`, the second character is left for that call to skip.
    if (IsLineEndBeforeTag(0)) {
      Take(1);
      run_ += ' ';
    }
    const std::string_view run = AddDecodedRun(run_);
    if (!modes_.m_inTitle) return;
    // The title stays within 254: when it has 200 characters, a run of 60 starts it over instead
    // of joining it.
    if (page_.m_title.size() + run.size() > kLongestTitle) page_.m_title.clear();
    page_.m_title += run.substr(0, kLongestTitle);
  }

  /// White space leads a run of preformatted text, because that is where layout acts on it.
  void ReadPreText() {
    // `a\n  b\tc` gives the runs `a`, `\n  b` and `\tc`. When only white space is left, the search
    // starts at npos and all of it is taken.
    AddDecodedRun(Take(FindTagOr(rest_.find_first_not_of(kAnySpace), [this](size_t at) {
      return IsLineEnd(rest_[at]) || rest_[at] == '\t';
    })));
  }

  void ReadPlainText() { AddRun(Take(kernel::FindIgnoringCase(rest_, kPlainTextEnd))); }

  void ReadTextAreaText() {
    const std::string_view text = TakeUpToTag();
    // back() needs a form on the page. Tags can split the text into pieces, so each piece is
    // appended.
    std::list<HtmlTextArea>& areas = page_.m_forms.back().textAreas;
    if (!areas.empty()) areas.back().text += text;
  }

  void ReadSelectText() {
    std::string text;
    for (const char character : kernel::TrimLeft(TakeUpToTag(), kAnySpace)) {
      if (kControlSpace.find(character) == std::string_view::npos) {
        text += character;
      } else if (!text.ends_with(' ')) {
        text += ' ';
      }
    }
    HtmlSelect* select = CurrentSelect(page_);
    // White space after an option's end tag trims to nothing; returning here keeps it from wiping
    // the label just read.
    if (text.empty() || !select || select->options.empty()) return;
    select->options.back().text = kernel::TrimRight(text.substr(0, kLongestOption), " ");
  }

  std::string_view rest_;
  ElementList& elements_;
  HtmlPage& page_;
  TextModes& modes_;
  int depth_;
  std::string run_;  ///< Kept for its capacity.
};

}  // namespace

bool ParseHtmlFile(std::string_view bytes, HtmlPage& page) {
  page.m_title.clear();
  const std::string_view read = bytes.substr(0, bytes.find('\0'));
  TextModes modes;
  try {
    // Converting allocates too, so it stands inside the `try`; if it runs out of memory, the list
    // stays empty and the result is still true for a file with content.
    const std::optional<std::string> converted = kernel::Utf8PageToAnsi(read);
    page.m_readAsUtf8 = converted.has_value();
    Reader(converted ? *converted : read, page.m_elements, page, modes, 0).ReadAll();
  } catch (const std::bad_alloc&) {
    // Only whole elements are ever in the list, so what there is can be shown.
  }
  return !read.empty();
}

void OpenImageDocument(std::string_view dosPath, HtmlPage& page) {
  page.m_title.clear();
  HtmlImage& image = page.m_images.emplace_back();
  image.src = image.localPath = dosPath;
  image.bitmap = LoadImageFile(dosPath);
  page.m_elements.push_back({.type = ElementType::Image, .isStart = true, .record = &image});
}

std::string GetImgSrcPath(std::string_view tagText, const AddressCompleter& complete) {
  constexpr std::string_view kScheme = "file://";
  const Attributes attributes(tagText);
  for (const std::string_view spelling : {"src=", "SRC=", "Src="}) {
    const size_t at = attributes.text().find(spelling);
    if (at == std::string_view::npos) continue;
    std::string path = complete(attributes.ValueAfter(at));
    // Drops seven characters whatever they are; erase stops at the end, so a shorter address gives
    // an empty path.
    path.erase(0, kScheme.size());
    std::ranges::replace(path, '/', '\\');
    return path;
  }
  return {};
}

}  // namespace zorvan
