// A plugin that Qt loads into the real program, to play its user. The environment variable
// USER_SCRIPT holds the steps, separated by ';':
//   keys SEQUENCE   presses keys, such as "Ctrl+Q"
//   click X Y       clicks in the widget that has the focus
//   pixel X Y       prints the colour on show there
//   caption         prints the caption of the active window
//   message         prints the text of the active message box
#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <iostream>

namespace {

// Far more turns of the event loop than the program needs to answer one step.
constexpr int kTurnsPerStep = 50;
constexpr int kMillisecondsToEnd = 60'000;

void Perform(const QStringList& words) {
  QWidget& window = *QApplication::activeWindow();
  QWidget& focused = *QApplication::focusWidget();
  const QPoint point(words.value(1).toInt(), words.value(2).toInt());
  if (words[0] == "keys") QTest::keySequence(window.windowHandle(), QKeySequence(words[1]));
  if (words[0] == "click") {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, focused.mapTo(&window, point));
  }
  if (words[0] == "pixel") {
    std::cout << qPrintable(focused.grab().toImage().pixelColor(point).name()) << std::endl;
  }
  if (words[0] == "caption") std::cout << qPrintable(window.windowHandle()->title()) << std::endl;
  if (const auto* box = qobject_cast<QMessageBox*>(&window); box && words[0] == "message") {
    std::cout << qPrintable(box->text()) << std::endl;
  }
}

// Offscreen, nobody activates another window when a dialog closes. A modal one that is left, such
// as the dialog that opened a message box, is the only one that takes keys.
bool FindKeyboard() {
  if (QApplication::activeWindow() != nullptr) return QApplication::focusWidget() != nullptr;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->activateWindow();
    return false;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) window->activateWindow();
  }
  return false;
}

// The next step is scheduled first, since this one may open a dialog and not return until then.
void Play(const QStringList& steps, int turnsLeft = kTurnsPerStep) {
  if (steps.isEmpty()) return;
  const bool waits = turnsLeft > 0 || !FindKeyboard();
  QTimer::singleShot(0, [=] { waits ? Play(steps, turnsLeft - 1) : Play(steps.mid(1)); });
  if (!waits) Perform(steps.front().simplified().split(' '));
}

}  // namespace

class ScriptedUser : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "scripted_user.json")

 public:
  QObject* create(const QString& /*key*/, const QString& /*options*/) override {
    Play(qEnvironmentVariable("USER_SCRIPT").split(';'));
    QTimer::singleShot(kMillisecondsToEnd, [] { std::_Exit(EXIT_FAILURE); });
    return new QObject;
  }
};

#include "scripted_user.moc"
