/*
 * Reads the source of one table into cells that know their row, column and spans. ParseTable cuts
 * the text down in steps: start tag, body up to the matching end tag, caption, rows. GridBuilder
 * then places the cells of each row and hands their content to the caller's reader. The steps
 * share string views that shrink from the front, so each one expects the text to begin where the
 * one before stopped. Rows have to be read from the top down, because a row span reserves columns
 * in the rows below it.
 */
#include "zorvan/html/table_parser.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "kernel/ascii.h"
#include "zorvan/html/attributes.h"
#include "zorvan/html/keywords.h"

namespace zorvan {
namespace {

using kernel::StartsWithIgnoringCase;

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kTableStart = "<table";
constexpr std::string_view kTableEnd = "</table>";
constexpr std::string_view kCaptionStart = "<caption";
constexpr std::string_view kCaptionEnd = "</caption>";
constexpr std::string_view kRowStart = "<tr";
constexpr std::string_view kDataStart = "<td";
constexpr std::string_view kHeaderStart = "<th";
constexpr std::string_view kBeforeValue = " \t\r\n\"'";

/// Steps through the text of a tag, looking for attribute names at every character. An attribute
/// without a usable value ends the scan.
class TagScanner {
 public:
  explicit TagScanner(std::string_view tag) : rest_(tag) {}

  bool AtEnd() const { return rest_.empty(); }
  void Step() { rest_.remove_prefix(1); }

  bool Take(std::string_view name) {
    if (!StartsWithIgnoringCase(rest_, name)) return false;
    rest_.remove_prefix(name.size());
    return true;
  }

  /// Reads the first of the keywords that comes anywhere after the equals sign.
  template <typename Value, size_t kCount>
  void ReadKeyword(const Keyword<Value> (&keywords)[kCount], Value& value) {
    // The keyword that is found stays in the text. With no match the rest of the tag is used up
    // and `value` keeps what it had.
    for (kernel::TakeUntil(rest_, '='); !AtEnd(); Step()) {
      if (const std::optional<Value> found = Match(rest_, keywords)) {
        value = *found;
        return;
      }
    }
  }

  void ReadSpan(int32_t& span) {
    kernel::TakeUntil(rest_, '=');
    rest_ = kernel::TrimLeft(rest_, kBeforeValue);
    if (AtEnd() || !kernel::IsDigit(rest_.front())) rest_ = {};
    // A span can only grow: with `span` at 1, colspan="3" gives 3 and colspan=0 leaves 1.
    span = std::max(span, ReadNumber(rest_));
  }

  // A bare attribute counts as a border. With a value, its first character decides: border=1 gives
  // true, border=0 and border=none give false.
  bool ReadBorder() {
    rest_ = kernel::TrimLeft(rest_);
    if (!Take("=")) return true;
    rest_ = kernel::TrimLeft(rest_, kBeforeValue);
    return !AtEnd() && rest_.front() >= '1' && rest_.front() <= '9';
  }

  // A percentage comes back negative: width="50%" gives -50, and width=300 gives 300.
  int32_t ReadWidth() {
    constexpr std::string_view kDigits = "0123456789";
    kernel::TakeUntil(rest_, '=');
    rest_.remove_prefix(std::min(rest_.find_first_of(kDigits), rest_.size()));
    const int width = ReadNumber(rest_);
    // ReadNumber leaves the digits in place, so they have to go before a percent sign can be seen.
    rest_ = kernel::TrimLeft(rest_, kDigits);
    return Take("%") ? -width : width;
  }

 private:
  std::string_view rest_;
};

void ReadTableAttributes(std::string_view tag, HtmlTable& table) {
  for (TagScanner scanner(tag); !scanner.AtEnd();) {
    if (scanner.Take("border")) {
      table.border = scanner.ReadBorder();
    } else if (scanner.Take("align")) {
      scanner.ReadKeyword(kHorizontalAlignments, table.align);
    } else if (scanner.Take("width")) {
      table.widthSpec = scanner.ReadWidth();
    } else {
      scanner.Step();
    }
  }
}

enum class Spans { Ignored, Read };

void ReadCellAttributes(std::string_view tag, Spans spans, HtmlTableCell& cell) {
  for (TagScanner scanner(tag); !scanner.AtEnd();) {
    // Taking this name whole keeps its last five letters from being read as align.
    if (scanner.Take("valign")) {
      scanner.ReadKeyword(kVerticalAlignments, cell.vAlign);
    } else if (scanner.Take("align")) {
      scanner.ReadKeyword(kHorizontalAlignments, cell.hAlign);
    } else if (spans == Spans::Read && scanner.Take("rowspan")) {
      scanner.ReadSpan(cell.rowSpan);
    } else if (spans == Spans::Read && scanner.Take("colspan")) {
      scanner.ReadSpan(cell.colSpan);
    } else {
      scanner.Step();
    }
  }
}

/// The position of the first tag that `isWanted` accepts, outside any nested table.
template <typename Predicate>
size_t FindOutsideNestedTables(std::string_view text, size_t from, Predicate isWanted) {
  // Counts the open nested tables. In "<tr><td><table><tr></table><tr>", searched from 1 for a
  // row, the inner row is met at depth 1 and passed over, and the result is 27. A nested table
  // that is never closed hides all that follows it.
  size_t depth = 0;
  for (size_t at = text.find('<', from); at != kNone; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at);
    if (depth == 0 && isWanted(rest)) return at;
    if (IsTableStart(rest)) ++depth;
    if (depth > 0 && StartsWithIgnoringCase(rest, kTableEnd)) --depth;
  }
  return kNone;
}

bool IsTableEnd(std::string_view text) { return StartsWithIgnoringCase(text, kTableEnd); }
bool IsRowStart(std::string_view text) { return StartsWithIgnoringCase(text, kRowStart); }

bool IsCellStart(std::string_view text) {
  return StartsWithIgnoringCase(text, kDataStart) || StartsWithIgnoringCase(text, kHeaderStart);
}

/// Removes and returns what comes before `position`, or everything.
std::string_view TakeFront(std::string_view& text, size_t position) {
  // A failed search can be passed straight in, as substr cuts npos down to the whole text. For the
  // same reason the size of `front` is removed, not `position`.
  const std::string_view front = text.substr(0, position);
  text.remove_prefix(front.size());
  return front;
}

/// A caption that is not closed runs to the next tag.
void TakeCaption(std::string_view& body, HtmlTable& table) {
  // Text before the first tag is dropped. If that tag is not a caption, it stays at the front of
  // `body` for SplitIntoRows.
  TakeFront(body, body.find('<'));
  if (!StartsWithIgnoringCase(body, kCaptionStart)) return;
  for (TagScanner scanner(kernel::TakeUntil(body, '>')); !scanner.AtEnd();) {
    if (scanner.Take("align")) {
      scanner.ReadKeyword(kHorizontalAlignments, table.captionAlign);
    } else {
      scanner.Step();
    }
  }
  const size_t end = kernel::FindIgnoringCase(body, kCaptionEnd);
  table.caption = TakeFront(body, end != kNone ? end : body.find('<'));
  if (end != kNone) body.remove_prefix(kCaptionEnd.size());
}

std::vector<std::string_view> SplitIntoRows(std::string_view body) {
  constexpr size_t kShortestCell = 5;
  std::vector<std::string_view> rows;
  const std::string_view lead = TakeFront(body, FindOutsideNestedTables(body, 0, IsRowStart));
  // Cells that come before the first row tag form a row of their own.
  if (lead.size() >= kShortestCell && (kernel::FindIgnoringCase(lead, kDataStart) != kNone ||
                                       kernel::FindIgnoringCase(lead, kHeaderStart) != kNone)) {
    rows.push_back(lead);
  }
  while (!body.empty()) {
    // `body` begins with a row tag here, so the search starts at 1. From 0 it would find that same
    // tag, take nothing and never end.
    rows.push_back(TakeFront(body, FindOutsideNestedTables(body, 1, IsRowStart)));
  }
  return rows;
}

// Puts each cell in the next column that no earlier cell covers. The table's rowCount has to be
// set first, because Cover clips row spans to it.
class GridBuilder {
 public:
  GridBuilder(HtmlTable& table, const CellReader& readCell) : table_(table), readCell_(readCell) {}

  void ReadRow(int32_t row, std::string_view source) {
    HtmlTableCell defaults{.row = row};
    if (IsRowStart(source)) {
      // Alignments on the row tag become the defaults that its cells are copied from.
      ReadCellAttributes(source.substr(0, source.find('>')), Spans::Ignored, defaults);
    }
    TakeFront(source, FindOutsideNestedTables(source, 0, IsCellStart));
    while (!source.empty()) {
      while (IsCovered(row, defaults.column)) ++defaults.column;
      if (defaults.column == kMaxTableColumns) return;
      HtmlTableCell cell = defaults;
      cell.isHeader = StartsWithIgnoringCase(source, kHeaderStart);
      // With the cell's own tag removed, the search below finds the next cell instead of this one.
      ReadCellAttributes(kernel::TakeUntil(source, '>'), Spans::Read, cell);
      // An empty cell is not stored, but it still takes up its columns. Covering them is also what
      // moves the next cell along.
      Cover(cell);
      cell.elements =
          ReadContent(TakeFront(source, FindOutsideNestedTables(source, 0, IsCellStart)));
      if (!cell.elements.empty()) table_.cells.push_back(std::move(cell));
    }
  }

  int32_t ColumnCount() const { return static_cast<int32_t>(firstFreeRow_.size()); }

 private:
  bool IsCovered(int32_t row, int32_t column) const {
    return column < ColumnCount() && row < firstFreeRow_[static_cast<size_t>(column)];
  }

  void Cover(HtmlTableCell& cell) {
    // In a table of 3 rows, rowspan=5 in row 1 becomes 2; colspan=10 in column 1020 becomes 4.
    cell.rowSpan = std::min(cell.rowSpan, table_.rowCount - cell.row);
    cell.colSpan = std::min(cell.colSpan, kMaxTableColumns - cell.column);
    const auto first = static_cast<size_t>(cell.column);
    const auto count = static_cast<size_t>(cell.colSpan);
    firstFreeRow_.resize(std::max(firstFreeRow_.size(), first + count));
    for (int32_t& row : std::span(firstFreeRow_).subspan(first, count)) {
      // A longer span from above may still hold this column, so the later row wins.
      row = std::max(row, cell.row + cell.rowSpan);
    }
  }

  ElementList ReadContent(std::string_view html) const {
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    if (std::ranges::none_of(html, [&](char c) { return isLineEnd(c) || c == '\t'; })) {
      return readCell_(html);
    }
    // This copy ends with the call, so the elements that the reader returns must not point into
    // it.
    std::string oneLine(html);
    std::erase_if(oneLine, isLineEnd);
    std::ranges::replace(oneLine, '\t', ' ');
    return readCell_(oneLine);
  }

  HtmlTable& table_;
  const CellReader& readCell_;
  // The first row in which the column is free again. A cell in row 0 with rowspan=2 sets its
  // column to 2, so row 1 skips that column and row 2 can use it.
  std::vector<int32_t> firstFreeRow_;  ///< By column.
};

}  // namespace

bool IsTableStart(std::string_view text) { return StartsWithIgnoringCase(text, kTableStart); }

size_t ParseTable(std::string_view text, HtmlTable& table, const CellReader& readCell) {
  std::string_view rest = text.substr(kTableStart.size());
  ReadTableAttributes(kernel::TakeUntil(rest, '>'), table);
  std::string_view body = TakeFront(rest, FindOutsideNestedTables(rest, 0, IsTableEnd));
  TakeCaption(body, table);
  if (rest.empty()) return text.size();

  const std::vector<std::string_view> rows = SplitIntoRows(body);
  table.rowCount = static_cast<int32_t>(rows.size());
  GridBuilder grid(table, readCell);
  for (size_t row = 0; row < rows.size(); ++row) grid.ReadRow(static_cast<int32_t>(row), rows[row]);
  table.cells.shrink_to_fit();
  table.colCount = grid.ColumnCount();
  // `rest` begins at the end tag. For "<table><tr><td>x</table>abc" that is 27 - 11 + 8 = 24,
  // which leaves "abc" to the caller.
  return text.size() - rest.size() + kTableEnd.size();
}

}  // namespace zorvan
