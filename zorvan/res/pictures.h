// The icons, toolbar pictures and cursors. Each is made on first use and kept for good.
#pragma once

#include "kernel/types.h"

namespace zorvan {

HICON ProgramIcon();
HICON DocumentIcon();

/// The toolbar's picture for a command; null for a command that has none.
HICON CommandIcon(int command);

HCURSOR LinkCursor();
HCURSOR HelpCursor();

}  // namespace zorvan
