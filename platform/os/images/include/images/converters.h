// Converters from compressed picture files to BMP.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace images {

/// Each returns the picture as a whole BMP file, with a colour table when it has at most 256
/// colours. The result is empty when the file is missing, of another format, damaged or absurdly
/// large. A GIF gives its first frame, with transparent pixels in the grey of a plain page.
std::vector<uint8_t> GIF2BMP(const std::filesystem::path& file);
std::vector<uint8_t> JPG2BMP(const std::filesystem::path& file);

}  // namespace images
