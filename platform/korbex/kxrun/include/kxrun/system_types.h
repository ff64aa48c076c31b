#pragma once

// The system types are compiled once and kept as a group in a library file.

#include <string_view>

#include "kxrun/run_object.h"

namespace kxrun {

constexpr std::string_view kSystemLibrary = "kxtypelib.dll";
constexpr std::string_view kSystemGroup = "_typedef.grp";

/// Loads the system record, unless it already has types. The library is looked for in the current
/// directory, then beside the platform's libraries. False when neither holds a sound group.
bool LoadSystemTypes(RunObject& run);

/// Empties the system record, so that the system types can be compiled into it.
ClassRecord& ResetSystemTypes(RunObject& run);

/// Stores the system record in the library of the current directory, which is made if need be.
bool StoreSystemTypes(RunObject& run);

}  // namespace kxrun
