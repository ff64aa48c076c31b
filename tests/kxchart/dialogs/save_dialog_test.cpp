/*
 * Saves a graph's test data through the file dialog and checks the result on disk in a temporary
 * folder. Save queues a step that first moves the dialog to that folder and then performs the
 * test's own action, after which the dialog's return code, its messages and the files are
 * compared.
 */
#include "tests/kxchart/dialogs/dialog_fixture.h"
#include "tests/support/temp_folder.h"

namespace kxchart::test {
namespace {

enum ControlId {
  kFileList = 1120,
  kFolderList = 1121,
  kTypeList = 1136,
  kFileName = 1152,
  kHeaders = 2002
};

class SaveDialog : public DialogFixture {
 protected:
  /// The user first goes to the test's folder.
  int32_t Save(int button, const support::DialogScript::Step& act) {
    // Capturing by reference works because the step runs inside BGR_SAVEAS, before this call
    // returns.
    Expect(button, [&](HWND dialog) {
      ReplaceText(dialog, kFileName, folder_.Root().string() + "\n");
      act(dialog);
    });
    return BGR_SAVEAS(graph_, "", BGR_FILE_SQL, 0);
  }

  support::TempFolder folder_;
};

TEST_F(SaveDialog, TheUserChoosesFolderTypeAndHeaders) {
  folder_.Write("sub/old.txt", "");
  folder_.Write("sub/old.CSV", "");
  const int32_t result = Save(IDOK, [](HWND dialog) {
    EXPECT_EQ(user::GetWindowText(dialog), "Save Graph Data As");
    EXPECT_THAT(ItemsOf(dialog, kFolderList), ElementsAre("..", "sub"));
    // Items count from 0, so 1 is "sub", after "..".
    support::DoubleClickItem(GetDlgItem(dialog, kFolderList), 1);
    EXPECT_THAT(ItemsOf(dialog, kFileList), ElementsAre("old.txt"));
    ChooseItem(dialog, kTypeList, "CSV");
    // The extension filter ignores case: choosing CSV lists old.CSV.
    EXPECT_THAT(ItemsOf(dialog, kFileList), ElementsAre("old.CSV"));
    Press(dialog, kHeaders);
    ReplaceText(dialog, kFileName, "new.csv");
  });
  EXPECT_EQ(result, 0);
  EXPECT_THAT(folder_.Read("sub/new.csv"),
              testing::StartsWith("(None),(None),(None)\r\nMac,A,500"));
}

TEST_F(SaveDialog, NothingIsWrittenWithoutConsentOrWithoutAFolder) {
  folder_.Write("old.txt", "old");
  // Answering No keeps the dialog open, so the same run can go on to the missing folder and end
  // with Cancel.
  messages_.answer = user::IDNO;
  const int32_t result = Save(IDCANCEL, [](HWND dialog) {
    ChooseItem(dialog, kFileList, "old.txt");
    Press(dialog, IDOK);
    ReplaceText(dialog, kFileName, "no/such.txt\n");
  });
  EXPECT_EQ(result, 1);
  EXPECT_THAT(messages_.Take(), ElementsAre(testing::HasSubstr("already exists"),
                                            testing::HasSubstr("does not exist")));
  EXPECT_EQ(folder_.Read("old.txt"), "old");
}

}  // namespace
}  // namespace kxchart::test
