#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/gdi/qt/bridge.h"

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

/// The display that the environment names, and the platform where one is named, in the user's own
/// words: `the display ":1"`, `a display with the platform "vnc"`.
std::string NamedDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty() || (platform.startsWith("wayland") && !wayland.isEmpty())) {
    display = wayland;
  }
  std::string named =
      display.isEmpty() ? "a display" : "the display \"" + display.toStdString() + '"';
  if (!platform.isEmpty()) named += " with the platform \"" + platform.toStdString() + '"';
  return named;
}

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

/// What Qt says while it opens a named display, kept until the display is open.
std::vector<HeldMessage> heldMessages;

/// Qt ends the process when no display opens, with advice to reinstall that would mislead. One
/// line takes the place of that and of the warnings before it, and the program ends as it ends for
/// its other errors, without dumping its core.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: cannot open %s\n", program_invocation_short_name,
                 NamedDisplay().c_str());
    std::fflush(nullptr);
    // Qt is half made: nothing of it may run any more, not even at exit.
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages.push_back({type, context.category ? context.category : "", text});
}

/// Set once, when Qt starts offscreen because the environment names no display to start on.
bool offscreenForWantOfDisplay = false;

void PassOnHeldMessages(QtMessageHandler handler) {
  for (const HeldMessage& message : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    handler(message.type, context, message.text);
  }
  heldMessages.clear();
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
  offscreenForWantOfDisplay = !PlatformIsImplied();

  const std::string numericLocale = std::setlocale(LC_NUMERIC, nullptr);
  QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
  const bool shows = PlatformIsImplied() && qgetenv("QT_QPA_PLATFORM") != offscreen;
  const QtMessageHandler handler = qInstallMessageHandler(shows ? HoldMessage : DropWarnings);
  // Never deleted: static objects of other modules may use fonts and widgets until the very end.
  new QApplication(argumentCount, arguments);
  qInstallMessageHandler(handler);
  PassOnHeldMessages(handler);
  std::setlocale(LC_NUMERIC, numericLocale.c_str());
}

bool IsOffscreenForWantOfDisplay() { return offscreenForWantOfDisplay; }

}  // namespace gdi::qt
