#include <functional>
#include <map>

#include "tests/support/file_size_limit.h"
#include "tests/zorvan/app/browser.h"
#include "zorvan/app/site_dialogs.h"
#include "zorvan/res/dialogs.h"

namespace zorvan {
namespace {

using support::Click;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using SaveTest = BrowserTest;
using CommandTest = BrowserTest;

TEST_F(SaveTest, AsHtmlCopiesTheBytesAndOnlyTheImages) {
  const std::string html =
      "a\r\n<IMG src=one.gif> <img\n<img src=\"pics/two.bmp\"><img \n src = three.jpg>"
      "<img src=x.gif/.bashrc><img src=http://host/far.gif><img src=unfinished.gif";
  for (const char* name :
       {"one.gif", "pics/two.bmp", "three.jpg", "x.gif/.bashrc", "unfinished.gif"}) {
    folder_.Write(std::string("site/") + name, name);
  }
  folder_.Write("site/page.htm", html);
  folder_.Write("site/sub/copy.htm", "");
  folder_.Write("out/.bashrc", "mine");
  Start("site/page.htm");

  const std::vector<std::string> command = {"File", "Save as HTML ..."};
  ChooseWithFile(command, "out/copy.htm");
  EXPECT_EQ(folder_.Read("out/copy.htm"), html);
  EXPECT_EQ(folder_.Read("out/two.bmp"), "pics/two.bmp");
  EXPECT_TRUE(folder_.Has("out/one.gif") && folder_.Has("out/three.jpg"));
  EXPECT_FALSE(folder_.Has("out/unfinished.gif"));
  EXPECT_EQ(folder_.Read("out/.bashrc"), "mine");
  ChooseWithFile(command, "site/sub/copy.htm");
  EXPECT_FALSE(folder_.Has("site/sub/one.gif"));

  const std::pair<const char*, const char*> refusals[] = {
      {"SITE/Page.HTM", "Save as HTML failed."},
      {"nowhere/copy.htm", "Save as HTML failed: No such file or directory."},
      {"", "Save as HTML failed."},
  };
  for (const auto& [refused, message] : refusals) {
    ChooseWithFile(command, refused);
    EXPECT_THAT(messages_.Take(), ElementsAre(message)) << refused;
  }
  EXPECT_EQ(folder_.Read("site/page.htm"), html);
}

TEST_F(SaveTest, AFailureSaysWhyAndLeavesNothingBehind) {
  folder_.Write("file", "");
  folder_.Write("full/old.htm", "old");
  StartWith("<title>Page</title><img src=pic.gif>");
  folder_.Write("pic.gif", "GIF");
  ChooseWithFile({"File", "Save as ASCII ..."}, "file/out.txt");
  EXPECT_THAT(messages_.Take(), ElementsAre("Save as ASCII failed: Not a directory."));
  {
    const support::FileSizeLimit full(0);
    ChooseWithFile({"File", "Save as HTML ..."}, "full/old.htm");
    ChooseWithFile({"File", "Save as ASCII ..."}, "full/new.txt");
  }
  EXPECT_THAT(messages_.Take(), ElementsAre("Save as HTML failed: File too large.",
                                            "Save as ASCII failed: File too large."));
  EXPECT_EQ(folder_.Read("full/old.htm"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path("full")), {}), 1);

  std::filesystem::remove(folder_.Path("page.htm"));
  ChooseWithFile({"File", "Save as HTML ..."}, "copy.htm");
  EXPECT_THAT(messages_.Take(), ElementsAre("Save as HTML failed: No such file or directory."));
  EXPECT_FALSE(folder_.Has("copy.htm"));
}

TEST_F(SaveTest, AsHtmlNeverReplacesOneOfThePagesImagesByItsNamesake) {
  folder_.Write("pics/a.gif", "other");
  folder_.Write("a.gif", "mine");
  StartWith("<img src=a.gif><img src=pics/a.gif>");
  ChooseWithFile({"File", "Save as HTML ..."}, "copy.htm");
  EXPECT_EQ(folder_.Read("a.gif"), "mine");
}

TEST_F(SaveTest, AsTextWritesThePageWithWhatItsFieldsHold) {
  folder_.Write("page.html",
                "<h1>Head</h1>one<b>two</b><hr><table><tr><td>cell</td></tr></table>"
                "<form action=x><input value=v><input type=checkbox checked=on><input type=radio>"
                "<input type=date value=d><input type=submit><select name=s><option>a<option "
                "selected>b</select>"
                "<textarea name=t>t</textarea></form>");
  Start("page.html");
  support::ReplaceText(View().m_controls.Control(FormControlPools::kFirstEditId + 1), "typed");
  const auto request = ChooseWithFile({"File", "Save as ASCII ..."}, "out.txt");
  EXPECT_EQ(request.initial, folder_.Path("page.txt"));
  EXPECT_EQ(folder_.Read("out.txt"),
            app_->state.CurrentAddress + "\r\n\r\n\r\nHead\r\n\r\none two\r\n" +
                std::string(80, '-') + "\r\n\r\n [typed]  x  o  <Submit>  [b] \r\n[t] \r\n");
}

TEST_F(SaveTest, APageReadFromUtf8IsSavedAsTextInUtf8AndAsHtmlUnchanged) {
  const std::string html = "<h1>Été</h1>© ж<form action=x><input value=\"à\"></form>";
  folder_.Write("café/page.htm", html);
  Start("café/page.htm");
  ChooseWithFile({"File", "Save as ASCII ..."}, "out.txt");
  EXPECT_EQ(folder_.Read("out.txt"),
            app_->state.CurrentAddress + "\r\n\r\n\r\nÉté\r\n\r\n© ?\r\n [à] \r\n");
  ChooseWithFile({"File", "Save as HTML ..."}, "out.htm");
  EXPECT_EQ(folder_.Read("out.htm"), html);
}

TEST_F(CommandTest, AFontAndTheHotListOutliveTheProgram) {
  folder_.Write("tamrin.ini", "[Homepage]\r\nStart.htm\r\n[Hot list]\r\nmine.lst\r\n");
  folder_.Write("start.htm", LongPage("Start", "<a href=liked.htm>go</a>"));
  folder_.Write("liked.htm", "<title>A page I like</title>");
  Start();
  const int32_t smallHeight = View().pageHeight();
  const auto answer = user::fontDialogSeam.Override([](HWND, LOGFONT font) {
    gdi::SetFaceName(font, "Arial");
    font.lfItalic = 1;
    return user::FontChoice{font, 145};
  });
  ChooseMenuItem({"Options", "Fonts", "Normal..."});
  EXPECT_GT(View().pageHeight(), smallHeight);
  ClickLink("liked.htm");
  dialogs_.Next([](HWND dialog) {
    for (const int id : {kAddButton, kDeleteButton, kAddButton, kAddButton}) Click(dialog, id);
    EXPECT_EQ(user::GetItemCount(user::GetDlgItem(dialog, kHotListBox)), 1);
    Click(dialog, user::IDCANCEL);
  });
  ClickButton(kHotList);
  EXPECT_EQ(folder_.Read("mine.lst"), app_->state.CurrentAddress + " A page I like\n");
  ChooseMenuItem({"File", "Exit"});
  EXPECT_EQ(app_->mainWindow(), nullptr);

  Start();
  EXPECT_THAT(app_->state.settings.Font(FontRole::Normal),
              testing::FieldsAre("arial", 14, 400, 0, 1));
  dialogs_.Next(
      [](HWND dialog) { support::DoubleClickItem(user::GetDlgItem(dialog, kHotListBox), 0); });
  ClickButton(kHotList);
  EXPECT_EQ(Title(), "A page I like");
}

TEST_F(CommandTest, TheHotListKeepsTheTitleOfAUtf8PageInUtf8) {
  folder_.Write("page.htm", "<title>Ã© x</title>");
  Start("page.htm");
  dialogs_.Next([](HWND dialog) {
    Click(dialog, kAddButton);
    EXPECT_EQ(user::GetItemText(user::GetDlgItem(dialog, kHotListBox), 0), "\xC3\xA9 x");
    Click(dialog, user::IDCANCEL);
  });
  ClickButton(kHotList);
  EXPECT_EQ(folder_.Read("hotlist.lst"), app_->state.CurrentAddress + " Ã© x\n");
}

TEST_F(CommandTest, SettingsThatAreSwitchedOffOrEditedAreNotRewritten) {
  const std::string editor = InstallProgram("gedit");
  folder_.Write("tamrin.ini", "[Port]\nCOM1\n");
  Start();
  ChooseMenuItem({"Options", "Save Settings On Exit"});
  Exit();
  EXPECT_EQ(folder_.Read("tamrin.ini"), "[Port]\nCOM1\n[Save Settings on Exit]\nno\n\n");

  Start();
  ChooseMenuItem({"Options", "Save Settings On Exit"});
  ChooseWithFile({"Options", "Setup Hot List File ..."}, "other.lst");
  ChooseMenuItem({"Edit", "Edit Hot List File ..."});
  ChooseMenuItem({"Edit", "Edit Configuration File ..."});
  EXPECT_THAT(messages_.Take(), ElementsAre(StartsWith("You will need to restart")));
  EXPECT_THAT(folder_.Read("tamrin.ini"), HasSubstr("other.lst\n"));
  EXPECT_THAT(started_, ElementsAre(ElementsAre(editor, folder_.Path("other.lst")),
                                    ElementsAre(editor, folder_.Path("tamrin.ini"))));
  folder_.Write("tamrin.ini", "the user's own");
  Exit();
  EXPECT_EQ(folder_.Read("tamrin.ini"), "the user's own");
}

TEST_F(CommandTest, SaveSettingsTurnedOffBeforeThereIsAFileStaysOffWithTheDefaults) {
  InstallProgram("gedit");
  for (const bool edits : {false, true}) {
    std::filesystem::remove(folder_.Path("tamrin.ini"));
    Start();
    ChooseMenuItem({"Options", "Save Settings On Exit"});
    if (edits) ChooseMenuItem({"Edit", "Edit Configuration File ..."});
    Exit();
    Start();
    EXPECT_FALSE(app_->state.settings.SaveSettingsOnExit) << edits;
    EXPECT_EQ(app_->state.settings.MediaTable.size(), 4) << edits;
    Exit();
  }
  EXPECT_THAT(messages_.Take(), ElementsAre(StartsWith("You will need to restart")));
}

TEST_F(CommandTest, SettingsAndAHotListThatCannotBeWrittenAreSaidToBeLostOnce) {
  // No folder can be made below a file, whoever runs the test.
  folders_.settings = folder_.Write("file", "") + "/zorvan";
  const std::string lost = folder_.Path("file/zorvan/");
  StartWith("<title>Page</title>");
  dialogs_.Next([](HWND dialog) {
    for (const int id : {kAddButton, kAddButton, kDeleteButton}) Click(dialog, id);
    Click(dialog, user::IDCANCEL);
  });
  ClickButton(kHotList);
  EXPECT_THAT(messages_.Take(), ElementsAre("Couldn't save the hot list in " + lost +
                                            "hotlist.lst: Not a directory."));
  Exit();
  const std::string settingsLost =
      "Couldn't save the settings in " + lost + "tamrin.ini: Not a directory.";
  EXPECT_THAT(messages_.Take(), ElementsAre(settingsLost));

  Start("page.htm");
  ChooseMenuItem({"Edit", "Edit Configuration File ..."});
  Exit();
  EXPECT_THAT(messages_.Take(), ElementsAre(settingsLost, StartsWith("You will need to restart")));
}

TEST_F(CommandTest, ASettingsFolderThatIsALinkToAFolderNotYetMadeIsMadeWhereItLeads) {
  // As a dotfile manager leaves it, the link made before its target.
  std::filesystem::create_directory(folder_.Path("dotfiles"));
  folders_.settings = folder_.Path("zorvan");
  std::filesystem::create_symlink("dotfiles/zorvan", folders_.settings);
  StartWith("<title>Page</title>");
  dialogs_.Next([](HWND dialog) {
    Click(dialog, kAddButton);
    Click(dialog, user::IDCANCEL);
  });
  ClickButton(kHotList);
  Exit();
  EXPECT_TRUE(std::filesystem::is_symlink(folders_.settings));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Path("dotfiles/zorvan/hotlist.lst")));
}

TEST_F(CommandTest, SettingsThatTheDiskCannotTakeAreSaidToBeLostWithTheReason) {
  StartWith("<title>Page</title>");
  {
    // No file may grow at all, as on a full disk.
    const support::FileSizeLimit full(0);
    Exit();
  }
  EXPECT_THAT(messages_.Take(), ElementsAre("Couldn't save the settings in " +
                                            folder_.Path("tamrin.ini") + ": File too large."));
}

TEST_F(CommandTest, EditingTheSourceConvertsTextButNeverAnImage) {
  const std::string editor = InstallProgram("gedit");
  folder_.Write("picture.gif", "GIF\n");
  StartWith("<a href=picture.gif>a</a>\nb\r\n");
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  EXPECT_EQ(folder_.Read("page.htm"), "<a href=picture.gif>a</a>\r\nb\r\n");
  EXPECT_THAT(started_, ElementsAre(ElementsAre(editor, folder_.Path("page.htm"))));
  ClickLink("picture.gif");
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  EXPECT_EQ(folder_.Read("picture.gif"), "GIF\n");
}

TEST_F(CommandTest, AnEditorThatCannotStartIsSaidWithTheSettingThatNamesIt) {
  const auto failure = [this](std::string_view editor, std::string_view reason) {
    return "Couldn't start the source editor \"" + std::string(editor) +
           "\" that [HTML Source File Editor] names in " + folder_.Path("tamrin.ini") + ": " +
           std::string(reason) + ".";
  };
  StartWith("<title>Page</title>");
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  EXPECT_THAT(messages_.Take(), ElementsAre(failure("notepad.exe", "No such file or directory")));
  // The settings and the hot list have an editor of their own, which no setting names.
  ChooseMenuItem({"Edit", "Edit Configuration File ..."});
  ChooseMenuItem({"Edit", "Edit Hot List File ..."});
  const std::string noTextEditor =
      "Couldn't start the text editor \"notepad.exe\": No such file or directory.";
  EXPECT_THAT(messages_.Take(),
              ElementsAre(StartsWith("You will need to restart"), noTextEditor, noTextEditor));

  const std::string editor = InstallProgram("myedit");
  std::filesystem::permissions(editor, std::filesystem::perms::owner_read);
  Exit();
  folder_.Write("tamrin.ini", "[HTML Source File Editor]\nmyedit -n\n");
  Start("page.htm");
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  {
    const auto broken = kernel::spawnSeam.Override([](const std::vector<std::string>&) {
      errno = ENOEXEC;
      return false;
    });
    ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  }
  EXPECT_THAT(messages_.Take(), ElementsAre(failure("myedit -n", "Permission denied"),
                                            failure("myedit -n", "Exec format error")));

  std::filesystem::remove(folder_.Path("page.htm"));
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  EXPECT_THAT(messages_.Take(), ElementsAre("Failed to open " + Document().pathName() +
                                            ": No such file or directory."));
  EXPECT_THAT(started_, testing::IsEmpty());
}

TEST_F(CommandTest, EditsOfInstalledFilesWorkOnCopiesThatAreReadFromThenOn) {
  const std::string editor = InstallProgram("gedit");
  const std::map<std::string, std::string> installed = {
      {"welcome/page.htm", "<title>Installed</title>a\nb\n"},
      {"hotlist.lst", "file:///c:/a.htm A\n"},
      {"tamrin.ini", "[Save Settings on Exit]\nno\n"},
  };
  for (const auto& [name, bytes] : installed) folder_.Write("share/" + name, bytes);
  Start("share/welcome/page.htm");
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  ChooseMenuItem({"Edit", "Edit Hot List File ..."});
  ChooseMenuItem({"Edit", "Edit Configuration File ..."});
  EXPECT_THAT(messages_.Take(), ElementsAre(StartsWith("You will need to restart")));
  EXPECT_THAT(started_, ElementsAre(ElementsAre(editor, folder_.Path("welcome/page.htm")),
                                    ElementsAre(editor, folder_.Path("hotlist.lst")),
                                    ElementsAre(editor, folder_.Path("tamrin.ini"))));
  EXPECT_EQ(folder_.Read("welcome/page.htm"), "<title>Installed</title>a\r\nb\r\n");
  EXPECT_EQ(folder_.Read("hotlist.lst"), installed.at("hotlist.lst"));
  EXPECT_EQ(folder_.Read("tamrin.ini"), installed.at("tamrin.ini"));

  folder_.Write("welcome/page.htm", "<title>Edited</title>");
  ClickButton(kReload);
  EXPECT_EQ(Title(), "Edited");
  Start("share/welcome/page.htm");
  EXPECT_EQ(Title(), "Edited");
  Exit();
  for (const auto& [name, bytes] : installed) EXPECT_EQ(folder_.Read("share/" + name), bytes);
}

// The copy stands in for the installed page, so what the page names is still found beside that.
TEST_F(CommandTest, AnEditedInstalledHomePageKeepsItsPicturesAndLinks) {
  InstallProgram("gedit");
  folder_.Write("share/homepage.htm",
                "<title>Home</title><img src=welcome/logo.gif><a href=welcome/next.htm>next</a>");
  folder_.Write("share/welcome/next.htm", "<title>Next</title>");
  WriteImage("share/welcome/logo.gif", gdi::kBlack);
  Start();
  ChooseMenuItem({"Edit", "Edit HTML Source ..."});
  folder_.Write("homepage.htm",
                "<title>Edited</title><img src=welcome/logo.gif><a href=welcome/next.htm>next</a>");

  Start();
  EXPECT_EQ(Title(), "Edited");
  ASSERT_EQ(Document().m_images.size(), 1U);
  EXPECT_NE(Document().m_images[0].bitmap, nullptr);
  ClickLink("welcome/next.htm");
  EXPECT_EQ(Title(), "Next");
}

TEST_F(CommandTest, NothingInstalledIsWrittenOver) {
  folder_.Write("share/mine.lst", "file:///c:/a.htm A\n");
  StartWith("<title>Page</title>");
  ChooseWithFile({"Options", "Setup Hot List File ..."}, "share/mine.lst");
  dialogs_.Next([](HWND dialog) {
    Click(dialog, kAddButton);
    Click(dialog, user::IDCANCEL);
  });
  ClickButton(kHotList);
  EXPECT_EQ(folder_.Read("mine.lst"),
            "file:///c:/a.htm A\n" + app_->state.CurrentAddress + " Page\n");
  EXPECT_EQ(folder_.Read("share/mine.lst"), "file:///c:/a.htm A\n");

  for (const char* command : {"Save as HTML ...", "Save as ASCII ..."}) {
    ChooseWithFile({"File", command}, "share/copy.htm");
    EXPECT_THAT(messages_.Take(), ElementsAre(HasSubstr("failed."))) << command;
  }
  EXPECT_FALSE(folder_.Has("share/copy.htm"));
}

TEST_F(CommandTest, TheCacheDialogCleansTheChosenEntriesOrAll) {
  folder_.Write("cache/index", "a a.htm\nb b.htm\nc c.htm\n");
  Start();
  dialogs_.Next([&](HWND dialog) {
    for (const char* address : {"c", "a"}) support::ChooseItem(dialog, kCacheListBox, address);
    Click(dialog, kCleanButton);
    EXPECT_EQ(folder_.Read("cache/index"), "b b.htm\n");
    EXPECT_EQ(user::GetItemText(user::GetDlgItem(dialog, kCacheListBox), 0), "b");
    Click(dialog, kCleanAllButton);
    EXPECT_EQ(user::GetItemCount(user::GetDlgItem(dialog, kCacheListBox)), 0);
    support::PressKey(dialog, user::VK_ESCAPE);
  });
  ChooseMenuItem({"Options", "Clean Cache ..."});
  EXPECT_FALSE(folder_.Has("cache/index"));
}

TEST_F(CommandTest, TheOpenSiteDialogRemembersItsLastAddress) {
  const std::string local = "file:///c|" + folder_.Write("site.htm", "<title>Site</title>");
  Start();
  std::string offered = "http://";
  for (const std::string& typed : {std::string("ftp://far/"), local}) {
    dialogs_.Next([&](HWND dialog) {
      EXPECT_EQ(user::GetDlgItemText(dialog, kSiteEdit), std::exchange(offered, typed));
      support::TypeText(dialog, typed + '\n');
    });
    support::PressKey(Page(), 'L', user::kControlKey);
  }
  EXPECT_EQ(Title(), "Site");
}

TEST_F(CommandTest, TheBatchListTakesInternetAddressesPickedWithTheRightButton) {
  StartWith("<a href=ftp://host/a.zip>far</a> <a href=b.htm>near</a>");
  ChooseMenuItem({"File", "Batch Download ..."});
  HWND dialog = user::GetTopLevelWindow(user::GetFocus());
  const auto add = [&](std::string_view link) {
    if (!link.empty()) support::RightClickAt(Page(), LinkPoint(link));
    Click(dialog, kAddSiteButton);
    return messages_.Take();
  };
  Click(dialog, kAddSiteButton);
  EXPECT_EQ(messages_.requests.at(0).owner, dialog);
  messages_.Take();
  EXPECT_THAT(add("b.htm"), ElementsAre("Not a valid internet address."));
  EXPECT_THAT(add(""), ElementsAre(StartsWith("No valid internet address added.")));
  for (int twice = 0; twice < 2; ++twice) EXPECT_THAT(add("ftp://host/a.zip"), ElementsAre());
  EXPECT_EQ(Status(), "ftp://host/a.zip");

  Click(dialog, user::IDCANCEL);
  EXPECT_FALSE(user::IsWindowVisible(dialog));
  ChooseMenuItem({"File", "Batch Download ..."});
  Click(dialog, kStartButton);
  EXPECT_THAT(messages_.Take(), ElementsAre(HasSubstr("\n0 files have been downloaded")));
  EXPECT_THAT(app_->state.SiteList, ElementsAre("ftp://host/a.zip"));

  app_->state.SiteList.assign(BatchDownloadDialog::kMaxSites, "other");
  EXPECT_THAT(add("ftp://host/a.zip"), ElementsAre(HasSubstr("more than 256 sites")));
  Click(dialog, kRemoveSiteButton);
  EXPECT_THAT(add(""), ElementsAre());
  EXPECT_EQ(app_->state.SiteList.back(), "ftp://host/a.zip");
}

TEST_F(CommandTest, EveryMenuItemIsServedWithItsPromptAndCheckMark) {
  Start();
  const std::function<void(HMENU)> visit = [&](HMENU menu) {
    user::SendMessage(app_->mainWindow(), user::WM_INITMENUPOPUP, user::ToWParam(menu));
    for (const user::MenuItem& item : user::GetMenuItems(menu)) {
      if (item.popup != nullptr) visit(item.popup);
      const int id = item.command;
      if (id == 0) continue;
      const bool idle = id == kGoHome || id == kGoBack || id == kGoForward || id == kStop;
      const bool on = id == kSaveSettingsOnExit || id == framework::kViewToolBar ||
                      id == framework::kViewStatusBar;
      EXPECT_EQ(item.flags, (idle ? user::MF_GRAYED : 0) | (on ? user::MF_CHECKED : 0))
          << item.text;
      user::SendMessage(app_->mainWindow(), user::WM_MENUSELECT, id);
      EXPECT_NE(Status(), "") << item.text;
    }
  };
  visit(user::GetMenu(app_->mainWindow()));
  dialogs_.Next([](HWND dialog) { Click(dialog, user::IDOK); });
  ChooseMenuItem({"Help", "About TAMRIN..."});
}

}  // namespace
}  // namespace zorvan
