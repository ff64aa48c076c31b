/* The OLE object interface: storages and streams, controls that hold an embedded or linked object,
 * and dispatchers that drive an object by name.
 *
 * Every object belongs to the task that created it, and lasts until it is destroyed or the task's
 * last KXROI_TERM. Functions answer a RoiResult unless they say otherwise. A null handle fails with
 * its family's code, and a null record or output with facility code -4074. */
#pragma once

#include "kxchart/roi/control.h"
#include "kxchart/roi/dispatcher.h"
#include "kxchart/roi/storage.h"
#include "kxchart/roi/task.h"
