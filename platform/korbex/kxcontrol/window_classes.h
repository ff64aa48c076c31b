#pragma once

namespace kxcontrol {

/// False when the name of the class is taken.
bool RegisterPictureButton();

}  // namespace kxcontrol
