#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>

#include "gdi/qt/bridge.h"

namespace gdi::qt {
namespace {

bool PlatformIsImplied() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

/// Where nothing is shown, Qt's warnings about the desktop that it misses are only noise.
void DropWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtWarningMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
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
  const QtMessageHandler handler = qInstallMessageHandler(DropWarnings);
  const bool shows = PlatformIsImplied() && qgetenv("QT_QPA_PLATFORM") != offscreen;
  if (shows) qInstallMessageHandler(handler);
  // Never deleted: static objects of other modules may use fonts and widgets until the very end.
  new QApplication(argumentCount, arguments);
  qInstallMessageHandler(handler);
  std::setlocale(LC_NUMERIC, numericLocale.c_str());
}

}  // namespace gdi::qt
