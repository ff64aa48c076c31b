#include "kxdata/context.h"

namespace {

DbiDriverEntry target = nullptr;

}  // namespace

KX_BEGIN_EXPORTS

intptr_t DriverEntry(DbiContext* context) { return target ? target(context) : 0; }

void ForwardRequestsTo(DbiDriverEntry entry) { target = entry; }

KX_END_EXPORTS
