// Choosing the widths of a table's columns and the heights of its rows.
#include <numeric>
#include <span>

#include "zorvan/html/flow_layout.h"

namespace zorvan {
namespace {

/// The most by which a column's minimum can exceed its natural width: text fields claim more in it.
constexpr Coord kMinimumExcess = 4;

/// The sizes of the columns or of the rows.
using Tracks = std::vector<int32_t>;

Coord Total(const Tracks& tracks) {
  return std::accumulate(tracks.begin(), tracks.end(), Coord{0});
}

/// What content of this size needs of each track that it spans: its padding is added, and the
/// spacing between the tracks is there for it to use.
int32_t Share(Coord content, int32_t span) {
  return Narrow((content + kCellSpacing - kCellSpacing * Coord{span - 1}) / span);
}

void Widen(Tracks& tracks, int32_t first, int32_t span, int32_t share) {
  const auto spanned =
      std::span(tracks).subspan(static_cast<size_t>(first), static_cast<size_t>(span));
  for (int32_t& track : spanned) track = std::max(track, share);
}

struct Grid {
  Tracks columns;
  Tracks rows;
};

struct Geometry {
  Grid grid;
  Coord contentWidth = 0;

  gdi::Size ContentSize() const { return {Narrow(contentWidth), Narrow(Total(grid.rows))}; }
};

/// Whether the cells keep the lines and sizes of the pass that decides the table.
enum class Outcome { Measured, Recorded };

class TableSolver {
 public:
  TableSolver(Layout& layout, HtmlTable& table, Coord offeredWidth, const InheritedStyle& style,
              Outcome outcome)
      : layout_(layout),
        table_(table),
        offeredWidth_(offeredWidth),
        style_(style),
        outcome_(outcome),
        minimum_(layout.MinimumColumns(table, style)) {}

  Geometry Solve() {
    const bool hasWantedWidth = table_.widthSpec != 0 && table_.colCount > 0;
    const Coord target = hasWantedWidth
                             ? WantedWidth()
                             : offeredWidth_ - 2 * kPageMargin - table_.HorizontalSpacing();
    if (!hasWantedWidth && target + kMinimumExcess * table_.colCount < Total(minimum_)) {
      return AtMinimum();  // spares every nested table a pass at one more width
    }
    natural_ = LayOutCells(nullptr, Outcome::Measured);
    if (target >= Total(natural_.columns)) return hasWantedWidth ? Stretched(target) : AtNatural();
    if (target <= Total(minimum_)) return AtMinimum();
    return hasWantedWidth ? Squeezed(target) : SqueezedAndTrimmed(target);
  }

 private:
  Coord WantedWidth() const {
    const Typography& typography = layout_.typography();
    if (table_.widthSpec > 0) return typography.ScaleX(table_.widthSpec);
    const Coord onePercent = (typography.view().m_drawArea.Width() - 2 * kPageMargin) / 100;
    return -table_.widthSpec * onePercent;
  }

  Geometry AtNatural() {
    return {outcome_ == Outcome::Recorded ? LayOutCells(nullptr, outcome_) : natural_,
            Total(natural_.columns)};
  }

  Geometry AtMinimum() {
    return {{minimum_, LayOutCells(&minimum_, outcome_).rows}, Total(minimum_)};
  }

  Geometry Stretched(Coord width) {
    auto [grid, natural] = AtNatural();
    for (int32_t& column : grid.columns) {
      column = Narrow(column + (width - natural) / table_.colCount);
    }
    return {std::move(grid), width};
  }

  Geometry Squeezed(Coord width) {
    const Tracks columns = Distribute(width);
    return {{columns, LayOutCells(&columns, outcome_).rows}, width};
  }

  /// Gives back what the cells turn out not to use.
  Geometry SqueezedAndTrimmed(Coord room) {
    const Tracks columns = Distribute(room);
    Grid grid = LayOutCells(&columns, outcome_);
    for (size_t i = 0; i < columns.size(); ++i) {
      grid.columns[i] = std::min(grid.columns[i], columns[i]);
    }
    const Coord width = Total(grid.columns);
    return {std::move(grid), width};
  }

  /// Takes every column the same part of the way from its minimum to its natural width.
  Tracks Distribute(Coord total) const {
    const Coord spare = total - Total(minimum_);
    const Coord range = Total(natural_.columns) - Total(minimum_);
    Tracks columns = minimum_;
    for (size_t i = 0; i < columns.size(); ++i) {
      columns[i] = Narrow(columns[i] + (natural_.columns[i] - columns[i]) * spare / range);
    }
    return columns;
  }

  /// What the cells need when they are laid out in these columns or, without any, in the whole
  /// width on offer. A spanning cell takes every column to be as wide as its first.
  Grid LayOutCells(const Tracks* columns, Outcome outcome) {
    Grid needed{Tracks(static_cast<size_t>(table_.colCount)),
                Tracks(static_cast<size_t>(table_.rowCount))};
    for (HtmlTableCell& cell : table_.cells) {
      Layout::Area area{offeredWidth_, kCellSpacing, style_.ForCell(cell.isHeader)};
      if (columns) {
        const Coord first = (*columns)[static_cast<size_t>(cell.column)];
        area.width = Narrow((first + kCellSpacing) * cell.colSpan - kCellSpacing);
      }
      const bool record = outcome == Outcome::Recorded;
      const gdi::Size size =
          layout_.LayoutFlow(cell.elements, area, record ? &cell.lines : nullptr);
      const gdi::Size share{Share(size.width, cell.colSpan), Share(size.height, cell.rowSpan)};
      Widen(needed.columns, cell.column, cell.colSpan, share.width);
      Widen(needed.rows, cell.row, cell.rowSpan, share.height);
      if (record) {
        cell.width = share.width;
        cell.height = share.height;
      }
    }
    return needed;
  }

  Layout& layout_;
  HtmlTable& table_;
  Coord offeredWidth_;
  InheritedStyle style_;
  Outcome outcome_;
  const Tracks& minimum_;
  Grid natural_;
};

}  // namespace

const Tracks& Layout::MinimumColumns(const HtmlTable& table, const InheritedStyle& style) {
  const auto [entry, isNew] = minimumColumns_.try_emplace({&table, style});
  Tracks& columns = entry->second;
  if (!isNew) return columns;
  columns.resize(static_cast<size_t>(table.colCount));
  for (const HtmlTableCell& cell : table.cells) {
    const Coord width = MinContentWidth(cell.elements, style.ForCell(cell.isHeader));
    Widen(columns, cell.column, cell.colSpan, Share(width, cell.colSpan));
  }
  return columns;
}

gdi::Size Layout::LayoutTable(HtmlTable& table, Coord width, const InheritedStyle& style) {
  Geometry geometry = TableSolver(*this, table, width, style, Outcome::Recorded).Solve();
  const gdi::Size content = geometry.ContentSize();
  table.contentWidth = content.width;
  table.contentHeight = content.height;
  table.colWidths = std::move(geometry.grid.columns);
  table.rowHeights = std::move(geometry.grid.rows);
  return content;
}

gdi::Size Layout::MeasureTable(HtmlTable& table, Coord width, const InheritedStyle& style) {
  const auto [entry, isNew] = tableSizes_.try_emplace({&table, width, style});
  if (isNew) {
    entry->second =
        TableSolver(*this, table, width, style, Outcome::Measured).Solve().ContentSize();
  }
  return entry->second;
}

}  // namespace zorvan
