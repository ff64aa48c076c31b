// Reading the file that holds a script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace compile_script {

/// What reading a script's file came to.
struct ScriptFile {
  enum class Status : uint8_t {
    Read,        ///< `text` is the whole file.
    ZeroByte,    ///< The file holds a zero byte, which would end the script for the compiler.
    Unreadable,  ///< The file could not be opened or read, or is no regular file.
    TooLarge,    ///< Its text does not fit in memory.
  };
  Status status = Status::Unreadable;
  std::string text;  ///< The script, when it was read.
};

/// Reads a regular file in pieces, from its start to the end that the reading meets, and stops at
/// the first zero byte: a file that is no script, such as a disk image, costs one piece or a few.
ScriptFile ReadScriptFile(const std::filesystem::path& path);

}  // namespace compile_script
