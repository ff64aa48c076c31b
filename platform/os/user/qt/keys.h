// For the platform layer and test drivers only: Qt's key codes and ours.
#pragma once

#include <cstdint>

namespace user::qt {

/// Each gives 0 for a key that the other side does not know.
uint16_t VirtualKeyOf(int qtKey);
int QtKeyOf(uint16_t virtualKey);

}  // namespace user::qt
