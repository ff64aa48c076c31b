// The settings that the Korbex libraries share, kept in a profile file of the kernel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kernel/profile.h"

namespace kxcore {

inline constexpr std::string_view kSettingsFile = "korbex.ini";

inline int32_t GetIntSetting(std::string_view section, std::string_view key, int32_t fallback) {
  return kernel::GetPrivateProfileInt(section, key, fallback, kSettingsFile);
}

inline std::string GetTextSetting(std::string_view section, std::string_view key,
                                  std::string_view fallback) {
  return kernel::GetPrivateProfileString(section, key, kSettingsFile)
      .value_or(std::string(fallback));
}

}  // namespace kxcore
