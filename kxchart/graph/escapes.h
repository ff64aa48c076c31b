// In the texts of a graph, a tilde introduces an escape.
#pragma once

#include <string>
#include <string_view>

namespace kxchart {

/// Replaces escapes such as ~n, ~065, ~h41 and ~o101 by their bytes. A byte 0 ends the text.
std::string ExpandEscapes(std::string_view text);

/// Writes a tilde before each `quote`, so that the text can stand between such quotes. Tildes at
/// its end, which would escape the closing quote, are dropped.
std::string EscapeQuotes(std::string_view text, char quote = '"');

}  // namespace kxchart
