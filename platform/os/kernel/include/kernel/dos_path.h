// Paths in DOS form, as the browser keeps them, and the files of this host that they name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

/// The absolute host path that a DOS path names. Drive c: is the root, '\' equals '/', and a
/// relative path starts at the current directory. Each component is the entry of that exact name,
/// else the first in byte order that matches ignoring ASCII case, else what its UTF-8 spelling
/// finds in the same way when it is read as Windows-1252, else stays as written, so the file need
/// not exist. Nothing for an empty path, another drive, or a path that holds a NUL.
std::optional<std::filesystem::path> ResolveDosPath(std::string_view path);

/// The DOS form of a host path, made absolute: /site/a.htm gives c:\site\a.htm.
std::string ToDosPath(const std::filesystem::path& path);

/// Whether both DOS paths name one existing file, however they spell it.
bool IsSameFile(std::string_view first, std::string_view second);

}  // namespace kernel
