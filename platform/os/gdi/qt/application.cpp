#include <QApplication>
#include <cerrno>
#include <clocale>
#include <string>

#include "gdi/qt/bridge.h"

namespace gdi::qt {
namespace {

bool PlatformIsImplied() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

void EnsureApplication() {
  if (QCoreApplication::instance()) return;

  // Qt keeps both for as long as it runs.
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* arguments[] = {program_invocation_name, platformOption, offscreen, nullptr};
  static int argumentCount = PlatformIsImplied() ? 1 : 3;
  arguments[argumentCount] = nullptr;

  const std::string numericLocale = std::setlocale(LC_NUMERIC, nullptr);
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
  // Never deleted: static objects of other modules may use fonts and widgets until the very end.
  new QApplication(argumentCount, arguments);
  std::setlocale(LC_NUMERIC, numericLocale.c_str());
}

}  // namespace gdi::qt
