#include <cstdint>

#include "kernel/types.h"

KX_BEGIN_EXPORTS

/// The library holds nothing that must be given back when it is unloaded.
int16_t WEP(int16_t /*reason*/) { return 1; }

KX_END_EXPORTS
