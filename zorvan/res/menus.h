#pragma once

#include <span>

#include "user/menu.h"

namespace zorvan {

/// A new menu bar, which the caller destroys.
HMENU CreateMainMenu();

std::span<const user::Accelerator> Accelerators();

}  // namespace zorvan
