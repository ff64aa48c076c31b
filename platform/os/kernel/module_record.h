#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/resource.h"

struct link_map;

/// What the kernel knows of one mapped file; an HINSTANCE points here. Records last as long as the
/// process, since a module's code is never unmapped.
struct KxModule {
  const link_map* mapping = nullptr;  ///< The dynamic linker's record of the file.
  std::filesystem::path file;         ///< Canonical, once asked for: see kernel::FileOf.
  void* library = nullptr;            ///< The dynamic linker's handle, once exports were asked for.
  bool linked = true;  ///< It was mapped with the program rather than by LoadLibrary.
  int uses = 0;

  /// Every line of the module's string tables, in the order they were given, until the first
  /// lookup sorts them by id; among lines of one id the first given is the one found.
  std::vector<kernel::StringResource> strings;
  bool stringsSorted = true;
  std::map<std::pair<uint16_t, uint16_t>, std::span<const uint8_t>> resources;  ///< By type and id.
  std::map<std::pair<uint16_t, int>, const void*> objects;                      ///< By type and id.
};

namespace kernel {

/// The module's file, resolved to its canonical path when first asked for: that costs a system call
/// for each folder of the path, which most modules never need.
const std::filesystem::path& FileOf(KxModule& module);

}  // namespace kernel
