// A tree of storages to and from the bytes of a compound file.
#pragma once

#include <filesystem>
#include <string_view>

#include "kernel/file.h"
#include "platform/os/ole/storage/node.h"

namespace ole {

inline constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

/// Null when the file is damaged anywhere: reading a part of it would lose the rest at the next
/// write.
NodePtr ReadCompoundFile(const std::filesystem::path& path);
NodePtr ParseCompoundImage(std::string_view image);

/// Leaves the commit to the caller.
bool WriteCompoundFile(const Node& root, kernel::ReplacementFile& file);

HRESULT WriteCompoundImage(const Node& root, ILockBytes& bytes);

}  // namespace ole
