#pragma once

#include <string>
#include <string_view>

namespace zorvan {

/// The text with each character entity replaced by what it stands for.
std::string DecodeEntities(std::string_view text);

}  // namespace zorvan
