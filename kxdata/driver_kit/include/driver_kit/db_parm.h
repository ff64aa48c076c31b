// The DBParm text of a connection: settings written key=number or key='text', between commas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxdata {

struct DbParmSetting {
  std::string key;
  std::optional<std::string> text;  ///< A quoted value.
  int32_t number = 0;               ///< The leading digits of any other value.
};

std::vector<DbParmSetting> ParseDbParm(std::string_view text);

/// The number of the first setting with that key, in any case.
std::optional<int32_t> DbParmNumber(std::string_view text, std::string_view key);

}  // namespace kxdata
