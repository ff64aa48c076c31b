#include "examples/show_graph/unread_line.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "kernel/scope.h"

namespace show_graph {
namespace {

enum Item { kSeries, kCategory, kValue, kItemsPerLine };

constexpr char kEndOfFile = '\x1A';
constexpr std::string_view kBlanks = " \t\r";

/// The names of the data types, by their BgrDataType.
constexpr std::string_view kTypeNames[] = {"a value",         "text",   "a number",
                                           "a date and time", "a date", "a time"};

/// A line of the file as the import's reader sees it.
struct Line {
  int64_t number = 0;
  std::string_view text;  ///< Without its line feed; the carriage return before it stays.
  std::array<std::string_view, kItemsPerLine> items;
  size_t itemCount = 0;  ///< Up to three.

  bool IsShort() const { return itemCount < kItemsPerLine; }
  bool IsBlank() const { return text.find_first_not_of(kBlanks) == std::string_view::npos; }
};

/// The lines of the import's text in turn. The text ends at a zero byte; an item ends at a tab or a
/// carriage return, and a line at its line feed.
class Lines {
 public:
  explicit Lines(std::string_view text)
      : rest_(text.substr(0, text.find('\0'))),
        zeroByteLine_(rest_.size() < text.size() ? std::ranges::count(rest_, '\n') + 1 : 0) {}

  /// The next line, or nothing after the last.
  std::optional<Line> Next() {
    if (rest_.empty()) return std::nullopt;
    const size_t lineFeed = rest_.find('\n');
    Line line{.number = ++count_, .text = rest_.substr(0, lineFeed)};
    rest_.remove_prefix(lineFeed == std::string_view::npos ? rest_.size() : lineFeed + 1);

    const std::string_view text = line.text;
    for (size_t at = 0; line.IsShort() && at < text.size(); ++at) {
      const size_t stop = std::min(text.find_first_of("\t\r", at), text.size());
      line.items[line.itemCount++] = text.substr(at, stop - at);
      at = stop;
    }
    return line;
  }

  /// The line that holds the zero byte at which the text ends, or 0 when it holds none.
  int64_t zeroByteLine() const { return zeroByteLine_; }

 private:
  std::string_view rest_;
  int64_t zeroByteLine_;
  int64_t count_ = 0;
};

std::string NameOf(int16_t type) {
  return std::string(type >= 0 && type < std::ssize(kTypeNames) ? kTypeNames[type] : kTypeNames[0]);
}

struct ItemTypes {
  int16_t category = BGR_DATA_DEFAULT;
  int16_t value = BGR_DATA_STRING;
};

/// The data types that the import gives the category and the value of `line`, found by importing
/// it alone into a column graph, which takes a category of any type and a value of any but text.
/// A value that is text leaves the category's type unknown.
ItemTypes TypesOf(const Line& line, StorageManager storage) {
  ItemTypes types;
  HGRAPH scratch = BGR_CREATEGRAPH(nullptr, storage, nullptr, 1, 1);
  if (scratch == nullptr) return types;
  const kernel::ScopeExit destroy([&] { BGR_DESTROYGRAPH(scratch); });
  BGR_SETGRAPHTYPE(scratch, BGR_TYPE_COLUMN);
  const std::string row = std::string(line.items[kSeries]) + '\t' +
                          std::string(line.items[kCategory]) + '\t' +
                          std::string(line.items[kValue]) + "\r\n";
  ImportRequest request{
      .source = row.c_str(), .sourceKind = BGR_IMPORT_STRING, .firstRow = 1, .firstColumn = 1};
  if (BGR_IMPORT(scratch, &request) == 1) {
    BGR_GETCATEGORYDATATYPE(scratch, &types.category);
    BGR_GETVALUEDATATYPE(scratch, &types.value);
  }
  return types;
}

/// Why the graph refused a line of a series, a category and a value, after `taken` lines.
std::string WhyRefused(HGRAPH graph, StorageManager storage, const Line& line, int64_t taken) {
  const ItemTypes types = TypesOf(line, storage);
  const auto named = [&](std::string_view what, Item item) {
    return std::string(what) + " \"" + std::string(line.items[item]) + "\" is not ";
  };
  if (taken == 0) {
    // The graph is still empty, so asking it loses nothing.
    if (types.value == BGR_DATA_STRING ||
        BGR_VALIDITEMDATATYPE(graph, BGR_AXIS_VALUE, types.value) != 1) {
      return named("the value", kValue) + "a number";
    }
    if (BGR_VALIDITEMDATATYPE(graph, BGR_AXIS_CATEGORY, types.category) != 1) {
      return named("the category", kCategory) + "a number or a date";
    }
  } else {
    int16_t category = BGR_DATA_DEFAULT;
    int16_t value = BGR_DATA_DEFAULT;
    BGR_GETCATEGORYDATATYPE(graph, &category);
    BGR_GETVALUEDATATYPE(graph, &value);
    const std::string kAsAbove = " like those above it";
    if (types.value != value) return named("the value", kValue) + NameOf(value) + kAsAbove;
    if (types.category != category) {
      return named("the category", kCategory) + NameOf(category) + kAsAbove;
    }
  }
  return "the graph does not take the line";
}

std::string WhyShort(const Line& line) {
  if (line.text.find(' ') != std::string_view::npos) return "blanks in place of tabs";
  return "not a series, a category and a value separated by tabs";
}

}  // namespace

std::optional<UnreadLine> FindUnreadLine(HGRAPH graph, StorageManager storage,
                                         std::string_view text, int32_t imported, int64_t& taken) {
  Lines lines(text);
  taken = 0;
  std::optional<Line> next = lines.Next();
  // A short line is the only one that the import answers for with BGR_IMPORT_NO_ITEM.
  while (next && (imported >= 0 ? taken < imported : !next->IsShort())) {
    ++taken;
    next = lines.Next();
  }
  const std::optional<UnreadLine> zeroByte =
      lines.zeroByteLine() > 0 ? std::optional(UnreadLine{lines.zeroByteLine(), "a zero byte"})
                               : std::nullopt;
  if (!next) return zeroByte;
  if (zeroByte && next->number == zeroByte->number) return zeroByte;
  if (next->items[kSeries].starts_with(kEndOfFile)) return std::nullopt;
  if (!next->IsBlank()) {
    return UnreadLine{next->number,
                      next->IsShort() ? WhyShort(*next) : WhyRefused(graph, storage, *next, taken)};
  }
  // Blank lines at the end, tabs and all, are no fault.
  const int64_t firstBlank = next->number;
  while ((next = lines.Next())) {
    if (!next->IsBlank()) return UnreadLine{firstBlank, "a blank line"};
  }
  return zeroByte;
}

}  // namespace show_graph
