#pragma once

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
  virtual void RowAdded() = 0;
  virtual void RowsRemoved() = 0;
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
};

/// Null when the window is no grid.
GridState* StateOf(HWND window);

}  // namespace kxgrid
