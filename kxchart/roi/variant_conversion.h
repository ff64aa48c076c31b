// The values of scripts to and from those of automation objects.
#pragma once

#include "kxchart/roi/facility.h"
#include "kxrun/script_call.h"
#include "ole/automation.h"

namespace kxchart::roi {

Facility ObDataToVariant(const RunValue& value, ole::VARIANT& variant);

/// Makes the variant the return value of the context's call. An object becomes a new script object
/// of the class `objectClass`.
Facility VariantToObData(const ole::VARIANT& variant, kxrun::ScriptContext& context,
                         uint32_t objectClass);

}  // namespace kxchart::roi
