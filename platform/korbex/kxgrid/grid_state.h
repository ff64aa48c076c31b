#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "kernel/types.h"
#include "platform/korbex/kxgrid/definition_record.h"

namespace kxgrid {

/// What a grid tells the widget that shows it.
class GridDisplay {
 public:
  virtual void DefinitionChanged() = 0;

  /// Each insertion and removal is told at its place, once before the rows change and once after,
  /// so that the current cell and the selection stay on their rows. Rows count from 0 here.
  virtual void InsertingRows(size_t first, size_t count) = 0;
  virtual void RemovingRows(size_t first, size_t count) = 0;
  virtual void RowsChanged() = 0;

  virtual void RowChanged(size_t row) = 0;

  /// Stores what the user has typed; false when that is refused.
  virtual bool AcceptText() = 0;

 protected:
  ~GridDisplay() = default;
};

/// The contents of a grid window, shared with its widget, which may outlive the window.
struct GridState {
  /// One cell for each column; a set one is of its column's type.
  using Row = std::vector<std::optional<Value>>;

  Definition definition;
  std::deque<Row> rows;
  GridDisplay* display = nullptr;

  // The rows change only through these, which tell the display.

  /// Answers the new row's number, counted from 1.
  int32_t AppendRow();

  /// Rows [begin, end), counted from 0, which must exist.
  void EraseRows(size_t begin, size_t end);
};

/// Null when the window is no grid.
GridState* StateOf(HWND window);

}  // namespace kxgrid
