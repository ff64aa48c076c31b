#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"

int main(int argc, char** argv) {
  // Tests never reach the desktop or the settings of whoever runs them.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("QT_QPA_PLATFORM", "offscreen", /*replace=*/1);
  const support::TempFolder settings;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    setenv(variable, settings.Root().c_str(), /*replace=*/1);
  }

  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
