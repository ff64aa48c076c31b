#pragma once

#include <string_view>

namespace zorvan {

/// Copies the local images of a page's source into the folder of `targetPath`, unless that lies
/// within their own folder. No image of the page is ever replaced. False when a copy cannot be
/// written; a missing image is passed over.
bool CopyImages(std::string_view source, std::string_view pageAddress, std::string_view targetPath);

}  // namespace zorvan
