#pragma once

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Asks the user for a value for each argument. Null when they cancel or the dialog cannot be
/// shown; else the caller frees the list with FreeArgumentValues.
DpArgValues* DpAskArguments(HWND parent, const DpArgList& arguments, Pool pool);

}  // namespace kxdata
