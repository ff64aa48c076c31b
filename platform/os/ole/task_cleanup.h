// What a task leaves behind in this layer, beside the clipboard.
#pragma once

#include "kernel/types.h"

namespace ole {

void RevokeDropTargetsOf(HTASK task);

}  // namespace ole
