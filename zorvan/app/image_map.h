#pragma once

#include <string>
#include <string_view>

#include "gdi/geometry.h"

namespace zorvan {

/// One of the two is empty.
struct ImageMapResult {
  std::string target;  ///< A complete, normalised address.
  std::string error;   ///< A message for the user.
};

/// Where the map file at `path` leads for a click at that point of its image.
ImageMapResult LookupImageMap(std::string_view path, gdi::Point click);

}  // namespace zorvan
