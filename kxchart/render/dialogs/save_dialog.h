#pragma once

#include "kxchart/graph/transfer.h"

namespace kxchart {

/// Asks the user for the file, its format and whether to write headers. kDone with `params` filled
/// in, kCancelled, or kBadArgument when the dialog cannot be shown.
Result RunSaveGraphDataDialog(HWND owner, SaveAsParams& params);

}  // namespace kxchart
