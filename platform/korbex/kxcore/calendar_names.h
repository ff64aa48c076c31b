#pragma once

#include <string_view>

namespace kxcore {

inline constexpr std::string_view kMonthNames[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

/// Begins with the weekday of day number 0.
inline constexpr std::string_view kWeekdayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};

constexpr std::string_view Abbreviated(std::string_view name) { return name.substr(0, 3); }

}  // namespace kxcore
