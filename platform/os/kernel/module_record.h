#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

/// What the kernel knows of one mapped file; an HINSTANCE points here. Records last as long as the
/// process, since a module's code is never unmapped.
struct KxModule {
  std::filesystem::path file;
  void* library = nullptr;  ///< The dynamic linker's handle, once exports were asked for.
  bool linked = true;       ///< It was mapped with the program rather than by LoadLibrary.
  int uses = 0;

  std::unordered_map<uint16_t, std::string_view> strings;
  std::map<std::pair<uint16_t, uint16_t>, std::span<const uint8_t>> resources;  ///< By type and id.
  std::map<std::pair<uint16_t, int>, const void*> objects;                      ///< By type and id.
};
