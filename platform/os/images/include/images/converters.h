// Converters from compressed picture files to BMP.
#pragma once

#include <filesystem>
#include <string>

namespace images {

/// Each returns the picture as a whole BMP file, with a colour table for a GIF and for a grey
/// JPEG. The result is empty when the file is missing, of another format, damaged or absurdly
/// large. A GIF gives its first frame, with transparent pixels in the grey of a plain page.
std::string GIF2BMP(const std::filesystem::path& file);
std::string JPG2BMP(const std::filesystem::path& file);

}  // namespace images
