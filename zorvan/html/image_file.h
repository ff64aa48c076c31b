#pragma once

#include <memory>
#include <string_view>

#include "zorvan/html/dib.h"

namespace zorvan {

/// Whether the name holds ".gif", ".jpg" or ".bmp" anywhere, all in lower or all in upper case.
bool NamesImageFile(std::string_view name);

/// Loads a GIF or JPEG file when its path says so, and any other as BMP. Null on failure.
std::shared_ptr<DibImage> LoadImageFile(std::string_view dosPath);

}  // namespace zorvan
