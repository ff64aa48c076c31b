// The import's built-in readers of tab-separated text.
#pragma once

#include "kxchart/import_filter.h"

namespace kxchart {

/// What a reader answers when it has no further row.
inline constexpr int32_t kNoMoreRows = -1;

/// Reads from the context's cursor.
extern const ImportReader kTextReader;

/// Reads a copy of the clipboard's text.
extern const ImportReader kClipboardReader;

}  // namespace kxchart
