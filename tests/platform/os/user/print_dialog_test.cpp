/*
 * Points the environment at a temporary home and checks that the print dialog proposes a file in
 * the documents folder named there, without changing the current directory. ChoosePrintJob blocks
 * in its own event loop, so the proposed name is read, and the dialog rejected, by a timer armed
 * beforehand.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <string>

#include "platform/os/gdi/qt/bridge.h"
#include "tests/support/current_folder.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"
#include "user/common_dialogs.h"

namespace user {
namespace {

namespace fs = std::filesystem;

// The program's current directory is its settings folder, where nobody looks for a print-out.
TEST(PrintDialog, ProposesAFileInTheUsersDocumentsFolder) {
  const support::TempFolder folder;
  const fs::path home = folder.Root() / "home";
  folder.Write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  folder.Write("home/Papers/a", "");
  folder.Write("home/.config/zorvan/tamrin.ini", "");
  const support::ScopedVariable homeVariable("HOME", home);
  const support::ScopedVariable config("XDG_CONFIG_HOME", home / ".config");
  const support::CurrentFolder program(home / ".config/zorvan");

  gdi::qt::EnsureApplication();
  std::string proposed;
  // The zero delay still waits for an event loop, and by then the dialog is the active modal
  // widget.
  QTimer::singleShot(0, [&proposed] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    if (const auto* file = dialog->findChild<QLineEdit*>("filename")) {
      proposed = file->text().toStdString();
    }
    // Without this the call below would go on waiting for a person.
    static_cast<QDialog*>(dialog)->reject();
  });
  EXPECT_FALSE(ChoosePrintJob(nullptr));
  EXPECT_THAT(proposed, testing::StartsWith((home / "Papers").string()));
  EXPECT_EQ(fs::current_path(), home / ".config/zorvan");
}

}  // namespace
}  // namespace user
