// A task's use of this layer, and the servers that make objects.
#pragma once

#include "ole/class_id.h"
#include "ole/unknown.h"

namespace ole {

/// The major version is the high word.
constexpr uint32_t CoBuildVersion() { return 2 << 16; }

/// S_FALSE when the current task has called it already.
HRESULT OleInitialize();

/// Renders the task's clipboard data and forgets its drop targets, so that the layer points into
/// nothing of the task's.
void OleUninitialize();

/// Makes an object of a registered class. The first word of the class's LocalServer key is the path
/// of its server, a shared library; a relative one starts at the directory of the modules. Like
/// every module, a server stays mapped once it was loaded.
HRESULT CoCreateInstance(const CLSID& id, Ref<IUnknown>& object);

/// What a server exports under the name below: a new object, whose reference the caller owns, or
/// null for a class that it does not know.
using ServerEntry = IUnknown*(const CLSID* id);
inline constexpr const char* kServerEntryName = "CreateOleObject";

}  // namespace ole
