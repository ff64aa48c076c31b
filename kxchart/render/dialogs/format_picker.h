// The display formats of the outside library kxgfp040, as the text dialog offers them.
#pragma once

#include <optional>
#include <string>

#include "kxchart/dialogs.h"
#include "kxchart/graph/codes.h"

namespace kxchart {

/// Adds the usual formats for a data type to a combo box; none when the library is missing.
void ListFormats(HWND dialog, const GraphDialogParams& params, HWND combo, DataType type);

/// Runs the library's dialog. Nothing when the user cancels or the library is missing.
std::optional<std::string> PickFormat(HWND dialog, const GraphDialogParams& params,
                                      const std::string& format, DataType type);

}  // namespace kxchart
