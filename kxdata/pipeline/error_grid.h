// The window that keeps the rows which the destination has rejected.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kxdata/pipeline/records.h"

namespace kxdata {

struct ErrorRow {
  std::string message;
  std::vector<std::optional<std::string>> cells;  ///< One for each column; nothing for null.
};

/// Makes a grid for the pipeline's destination table. Null when no window can be had.
ErrorGridRecord* MakeErrorGrid(DPINFO& pipe);

void AddErrorRow(HWND grid, const ErrorRow& row);

/// Takes the first row out of the grid; nothing when it has none.
std::optional<ErrorRow> TakeErrorRow(HWND grid, size_t columnCount);

}  // namespace kxdata
