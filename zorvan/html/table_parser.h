#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "zorvan/html/table.h"

namespace zorvan {

/// Cells that would begin further right are dropped, and spans end here.
inline constexpr int32_t kMaxTableColumns = 1024;

/// Reads the source of a cell, which is all on one line.
using CellReader = std::function<ElementList(std::string_view html)>;

bool IsTableStart(std::string_view text);

/// Reads the table that `text` begins with, and returns how long it is. One that is not closed
/// takes all the text and has no rows.
size_t ParseTable(std::string_view text, HtmlTable& table, const CellReader& readCell);

}  // namespace zorvan
