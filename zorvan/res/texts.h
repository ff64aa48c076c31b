#pragma once

#include <string_view>

#include "kernel/types.h"

namespace zorvan {

/// The name under which users know the program.
inline constexpr std::string_view kProgramName = "Tamrin";

inline constexpr int kHotListFileTitle = 61442;

/// The module whose string table holds the commands' prompts and the dialogs' titles.
HINSTANCE StringModule();

}  // namespace zorvan
