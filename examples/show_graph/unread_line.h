// Why the import of a data file stopped before the file's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kxchart/bgr.h"

namespace show_graph {

/// A line of a data file that the import did not take, and what is wrong with it. The import takes
/// the lines up to it and none after it.
struct UnreadLine {
  int64_t number = 0;  ///< From 1.
  std::string why;
};

/// What the import of `text`, a data file with kernel::WithCarriageReturns, into `graph` left
/// unread, where `imported` is what the import answered: the number of lines taken, or
/// BGR_IMPORT_NO_ITEM for a short line. `taken` receives the number of lines taken. Nothing when
/// only blank lines, or an end-of-file byte and what follows it, were left. The text is gone
/// through here as the import reads it, line by line, with a tab or a carriage return after each
/// item; a line is taken when its first three items are a series, a category and a value of the
/// types that the lines before it have.
std::optional<UnreadLine> FindUnreadLine(HGRAPH graph, StorageManager storage,
                                         std::string_view text, int32_t imported, int64_t& taken);

}  // namespace show_graph
