/*
 * Runs the browser on pages written to a temporary folder and checks what its user would see:
 * title, status line, address box, scroll position and messages. A test writes its files, starts
 * the program on one of them and then uses links, buttons, menus and keys. Taking the messages
 * empties the record, so each check covers what was shown since the one before. Several tests also
 * compare the history count, to tell a new visit from a reload, a jump within the page or a failed
 * link.
 */
#include "kernel/dos_path.h"
#include "kernel/format.h"
#include "tests/zorvan/app/browser.h"
#include "user/icon.h"
#include "zorvan/app/address.h"

namespace zorvan {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using StartTest = BrowserTest;
using NavigationTest = BrowserTest;

TEST_F(StartTest, APageUnderCapitalisedFoldersShowsItsImagesAndTitle) {
  constexpr COLORREF kColors[] = {gdi::Rgb(255, 0, 0), gdi::kBlack, gdi::Rgb(0, 0, 255)};
  constexpr COLORREF kBackground = gdi::Rgb(0, 255, 0);
  WriteImage("My Site/pics/logo.gif", kColors[0]);
  WriteImage("My Site/photo.jpg", kColors[1]);
  WriteImage("My Site/chart.bmp", kColors[2]);
  WriteImage("My Site/paper.bmp", kBackground);
  // The file stops after the two signature bytes of a bitmap, so it exists but can't be decoded.
  folder_.Write("My Site/broken.bmp", "BM");
  folder_.Write("My Site/Index.html",
                "<title>Welcome</title><body background=paper.bmp><img src=PICS\\LOGO.GIF>"
                "<img src=photo.jpg><img src=chart.bmp><img src=chart.bmp><img src=broken.bmp>");
  Start("My Site/Index.html");

  EXPECT_EQ(user::GetWindowText(app_->mainWindow()), "Tamrin - [Welcome]");
  EXPECT_EQ(Status(), "Welcome to Tamrin.  For help, press F1");
  const auto& images = Document().m_images;
  for (size_t index = 0; index < std::size(kColors); ++index) {
    EXPECT_EQ(PixelAt(images[index].rect.TopLeft()), kColors[index]) << images[index].src;
  }
  EXPECT_EQ(PixelAt({300, 300}), kBackground);
  // The same source named twice shares one bitmap. The broken file, the fifth image, has none and
  // doesn't stop the others from loading.
  EXPECT_EQ(images[2].bitmap, images[3].bitmap);
  EXPECT_EQ(images[4].bitmap, nullptr);

  Start();
  EXPECT_EQ(Title(), "Welcome") << "the command line has become the home page";
}

TEST_F(StartTest, AMissingPageGivesWayToAnEmptyHomePageOrEndsTheProgram) {
  Start("missing.htm");
  // The missing page brings up no message. It stays recorded as the home page, while the program
  // writes a homepage.htm with just a line end and shows that. Without a title element, the
  // caption falls back on the path.
  EXPECT_THAT(messages_.Take(), ElementsAre());
  EXPECT_EQ(app_->state.settings.HomePage, kernel::ToDosPath(folder_.Path("missing.htm")));
  EXPECT_EQ(folder_.Read("homepage.htm"), "\n");
  EXPECT_THAT(Title(), EndsWith("\\homepage.htm"));

  std::filesystem::remove(folder_.Path("homepage.htm"));
  // A folder by that name can neither be read as a page nor replaced by a new file, so no home
  // page is left to fall back on and the program ends.
  std::filesystem::create_directory(folder_.Path("homepage.htm"));
  app_.emplace(folders_, "");
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_THAT(messages_.Take(), ElementsAre("Couldn't find homepage.  Program exits."));
}

TEST_F(StartTest, TheInstalledHomePageServesUntilTheUserHasOne) {
  folder_.Write("share/homepage.htm", "<title>Installed</title>");
  Start();
  EXPECT_EQ(Title(), "Installed");
  // The page comes from the share folder, but the proposed file lies in the user's own. Answering
  // with an empty name makes the save fail with a message.
  EXPECT_EQ(ChooseWithFile({"File", "Save as ASCII ..."}, "").initial,
            folder_.Path("homepage.txt"));
  EXPECT_THAT(messages_.Take(), ElementsAre("Save as ASCII failed."));
  Exit();
  EXPECT_TRUE(folder_.Has("tamrin.ini"));
  EXPECT_FALSE(folder_.Has("share/tamrin.ini"));

  folder_.Write("homepage.htm", "<title>Mine</title>");
  Start();
  EXPECT_EQ(Title(), "Mine");
}

TEST_F(NavigationTest, LinksAndHistoryKeepEachPagesPlace) {
  folder_.Write("a.htm", LongPage("A", "<a href=b.htm>b</a>"));
  folder_.Write("b.htm", LongPage("B", "<a href=c.htm#end>c</a>"));
  folder_.Write("c.htm", LongPage("C", "", "<a name=end>end</a>"));
  Start("a.htm");
  EXPECT_FALSE(ChooseMenuItem({"Navigate", "Previous"}));
  ClickLink("b.htm");
  ClickLink("c.htm#end");
  // The jump leaves the anchor 12 pixels below the top edge of the view.
  EXPECT_EQ(Document().m_anchors[0].rect.top - View().m_scrollY, 12);

  ClickButton(kGoBack);
  support::DragThumb(Page(), user::Bar::Vertical, 40);
  const int32_t place = View().m_scrollY;
  // The thumb position is a percentage of the page height, so 40 stands for 40/100 of it.
  EXPECT_EQ(place, View().pageHeight() * 40 / 100);
  ClickButton(kGoBack);
  EXPECT_EQ(Title(), "A");
  ClickButton(kGoForward);
  // The scroll position was recorded when the page was left, so coming back to it restores both
  // the view and the thumb.
  EXPECT_EQ(View().m_scrollY, place);
  EXPECT_EQ(user::GetScrollPos(Page(), user::Bar::Vertical), 40);
  support::PressKey(Page(), user::VK_RIGHT, user::kAltKey);
  EXPECT_EQ(Title(), "C");
  EXPECT_FALSE(
      user::IsWindowEnabled(user::GetDlgItem(app_->frame().m_wndToolBar.handle(), kGoForward)));

  HWND addresses = app_->frame().m_wndAddressCombo;
  // Steps back and forward added nothing: the box holds one item for each of the three pages.
  EXPECT_EQ(user::GetItemCount(addresses), 3);
  support::ChooseItem(addresses, 1);
  EXPECT_EQ(Title(), "B");
  EXPECT_EQ(View().m_scrollY, place);
  ClickButton(kGoHome);
  EXPECT_EQ(Title(), "A");
  // Pages replace one another in a single document, so the template still counts one after all
  // these moves.
  EXPECT_EQ(app_->docTemplate()->count(), 1);
  EXPECT_FALSE(app_->state.UseLocalCache);
}

TEST_F(NavigationTest, NamesBeyondAsciiAreReadableAndStayApartInTheAddressBox) {
  // The page is read byte for byte, as it is no UTF-8, so its link keeps the host's spelling.
  folder_.Write("café/б.htm", "<a href=г.htm>n\xE9xt</a>");
  folder_.Write("café/г.htm", "<title>Caf\xE9</title>");
  Start("café/б.htm");
  // Windows-1252 has é but no Cyrillic, so the folder is readable and the page's own letter
  // becomes '?'.
  EXPECT_THAT(user::GetWindowText(app_->mainWindow()), EndsWith("caf\xE9\\?.htm]"));
  ClickLink("г.htm");
  EXPECT_EQ(user::GetWindowText(app_->mainWindow()), "Tamrin - [Caf\xE9]");
  HWND addresses = app_->frame().m_wndAddressCombo;
  EXPECT_THAT(user::GetItemText(addresses, 1), EndsWith("caf\xE9\\?.htm"));
  // Both items now show the same text, ending in "?.htm". Choosing the first must still lead to
  // б.htm, so the shown text can't be what identifies a page.
  support::ChooseItem(addresses, 0);
  EXPECT_THAT(Document().pathName(), EndsWith("б.htm"));
}

TEST_F(NavigationTest, TheTitleAndLinksOfAUtf8PageAreReadOnce) {
  // The reader makes both Windows-1252, while the host spells the folder in UTF-8.
  folder_.Write("café/a.htm", "<title>Ã© x</title><a href=\"é.htm\">é</a>");
  folder_.Write("café/é.htm", "é");
  Start("café/a.htm");
  // The title's two characters, Ã and ©, become the bytes C3 A9, which happen to be the UTF-8 form
  // of é. Decoding them a second time would wrongly shorten the title to "é x".
  EXPECT_EQ(user::GetWindowText(app_->mainWindow()), "Tamrin - [\xC3\xA9 x]");
  ClickLink("\xE9.htm");
  EXPECT_THAT(user::GetWindowText(app_->mainWindow()), EndsWith("caf\xE9\\\xE9.htm]"));
  EXPECT_THAT(user::GetItemText(app_->frame().m_wndAddressCombo, 1), EndsWith("caf\xE9\\\xE9.htm"));
  ChooseWithFile({"File", "Save as ASCII ..."}, "out.txt");
  // The saved text opens with the page's address in the host's own spelling, not in the
  // Windows-1252 form shown in the window.
  EXPECT_THAT(folder_.Read("out.txt"),
              StartsWith("file:///" + kernel::ToDosPath(folder_.Path("café/é.htm")) + "\r\n"));
}

TEST_F(NavigationTest, TheTwentyFifthPageDropsTheSecond) {
  for (int page = 0; page < 25; ++page) {
    folder_.Write(kernel::Format("%d.htm", page),
                  kernel::Format("<title>%d</title><a href=%d.htm>next</a>", page, page + 1));
  }
  Start("0.htm");
  for (int page = 1; page < 25; ++page) ClickLink(kernel::Format("%d.htm", page));
  HWND addresses = app_->frame().m_wndAddressCombo;
  EXPECT_THAT(user::GetItemText(addresses, 0), EndsWith("\\0.htm"));
  // The 25th page pushes out the second, "1.htm", and the start page stays at the top. Going back
  // from page 24 still gives 23 and then 22, although every later entry has moved down by one.
  EXPECT_THAT(user::GetItemText(addresses, 1), EndsWith("\\2.htm"));
  for (const char* title : {"23", "22"}) {
    ClickButton(kGoBack);
    EXPECT_EQ(Title(), title);
  }
}

TEST_F(NavigationTest, WhatCannotBeOpenedLeavesThePageAndItsAddress) {
  StartWith(
      LongPage("Here",
               "<a href=http://host/a.htm>1</a> <a href=mailto:me>2</a> <a href=gone.htm>3</a> "
               "<a href=gone.gif>4</a> <a href=a.doc>5</a> <a href=#none>6</a> "
               "<a href=PAGE.HTM#end>7</a>",
               "<a name=end>end</a>"));
  // Kept to compare identity at the end: the document object itself must survive all the failed
  // links and the attempt to close it.
  const CDorvelDoc* document = &Document();
  const std::string address = app_->state.CurrentAddress;
  for (const char* link :
       {"http://host/a.htm", "mailto:me", "gone.htm", "gone.gif", "a.doc", "#none"}) {
    ClickLink(link);
  }
  // Six links give three messages. The http address, the .doc file and the unknown anchor are
  // passed over in silence.
  EXPECT_THAT(messages_.Take(),
              ElementsAre("mailto: is not supported in current release!", HasSubstr("gone.htm"),
                          EndsWith("gone.gif doesn't exist.")));
  EXPECT_EQ(View().m_scrollY, 0);
  // The name differs from page.htm in case alone, so this counts as a jump within the page. It
  // scrolls and adds no history entry.
  ClickLink("PAGE.HTM#end");
  EXPECT_GT(View().m_scrollY, 0);
  support::PressKey(Page(), user::VK_F4, user::kControlKey);
  EXPECT_THAT(messages_.Take(), ElementsAre("Html Document window is not supposed to be closed!"));

  EXPECT_EQ(&Document(), document);
  EXPECT_EQ(app_->state.CurrentAddress, address);
  EXPECT_EQ(app_->m_history.count(), 1);
}

TEST_F(NavigationTest, AFileAddressWithoutADriveNamesAPathFromTheRoot) {
  // The path already starts with a slash, so the address has three slashes and no drive letter.
  const std::string two = "file://" + folder_.Path("site/two.htm");
  const std::string three = folder_.Path("site/three.htm");
  folder_.Write("site/two.htm", "<title>Two</title><a href=three.htm>3</a> <a href=" + three +
                                    ">3 from the root</a>");
  folder_.Write("site/three.htm", "<title>Three</title>");
  StartWith("<a href=" + two + ">2</a>");
  ClickLink(two);
  EXPECT_EQ(Title(), "Two");
  ClickLink("three.htm");
  EXPECT_EQ(Title(), "Three");
  ClickButton(kGoBack);
  ClickLink(three);
  EXPECT_EQ(Title(), "Three");

  // The answer has to be set up before the key is pressed, as Ctrl+L opens the dialog that it
  // fills in. The line end at the back confirms the entry.
  dialogs_.Next([&](HWND dialog) { support::TypeText(dialog, two + '\n'); });
  support::PressKey(Page(), 'L', user::kControlKey);
  EXPECT_EQ(Title(), "Two");
  EXPECT_EQ(app_->state.CurrentAddress, two);
}

TEST_F(NavigationTest, ReloadReadsTheFileAgainWithoutAHistoryEntry) {
  StartWith("<title>Old</title>");
  folder_.Write("page.htm", "<title>New</title><a href=next.htm>next</a>");
  ClickButton(kReload);
  EXPECT_EQ(Title(), "New");
  EXPECT_EQ(Status(), "Document Done.");

  // Moving the file makes the next reload fail. The page already on show stays usable, so its link
  // to next.htm can still be followed and adds the second entry.
  std::filesystem::rename(folder_.Path("page.htm"), folder_.Path("next.htm"));
  ClickButton(kReload);
  EXPECT_THAT(messages_.Take(), ElementsAre("Failed to open " + Document().pathName() +
                                            ": No such file or directory."));
  EXPECT_EQ(Status(), "Welcome to Tamrin.  For help, press F1");
  EXPECT_EQ(app_->m_history.count(), 1);
  ClickLink("next.htm");
  EXPECT_EQ(app_->m_history.count(), 2);
}

TEST_F(NavigationTest, TheImagePassLoadsWhatHasAppearedUnlessItIsStopped) {
  StartWith("<img src=late.bmp>");
  WriteImage("late.bmp", gdi::kBlack);
  // With a stop requested beforehand, the pass loads nothing. The second command does load the
  // image without the test clearing the flag.
  app_->state.StopRequested = true;
  user::SendCommand(Page(), {kLoadImages});
  EXPECT_EQ(Document().m_images[0].bitmap, nullptr);
  user::SendCommand(Page(), {kLoadImages});
  EXPECT_EQ(PixelAt({30, 30}), gdi::kBlack);
}

TEST_F(NavigationTest, AnImageMapLeadsToItsAreaOrItsDefault) {
  WriteImage("map.bmp", gdi::kBlack);
  // The areas cover x from 0 to 9 and from 10 to 19. Targets are relative to the map's own folder,
  // so the default leads up to out.htm beside the page.
  folder_.Write("maps/m.map",
                "default ../out.htm\nrect in.htm 0,0 9,9\nrect http://host/x.htm 10,0 19,9\n");
  folder_.Write("maps/in.htm", "<title>In</title>");
  folder_.Write("out.htm", "<title>Out</title>");
  StartWith("<title>Map</title><a href=maps/m.map><img src=map.bmp ismap></a>");
  const gdi::Point corner = Document().m_images[0].rect.TopLeft();
  // At 15 the click falls in the area with the http address, which isn't opened, so the title
  // stays "Map". At 9 it is on the edge of the first area, which still belongs to it, and at 30 it
  // misses both and takes the default.
  for (const auto& [x, title] : {std::pair{15, "Map"}, {9, "In"}, {30, "Out"}}) {
    support::ClickAt(Page(), {corner.x + x, corner.y + 5});
    EXPECT_EQ(Title(), title);
    ChooseMenuItem({"Navigate", "Home Page"});
  }
}

TEST_F(NavigationTest, MediaGoToTheirProgramsAsOneAbsoluteArgument) {
  const std::string recorder = InstallProgram("Recorder");
  const std::string player = InstallProgram("aplay");
  const std::string opener = InstallProgram("xdg-open");
  folder_.Write("tamrin.ini", "[Tamrin media file extensions]\n.wri recorder\n");
  // The first name starts with a dash and holds a semicolon and a blank. It must still arrive as
  // one argument, and the absolute path keeps the dash from being taken for an option.
  const std::vector<std::string> files = {"-a;b c.wri", "s.wav", "v.avi", "v.avi.desktop"};
  std::string links;
  for (const std::string& file : files) {
    folder_.Write(file, "");
    links += "<a href=\"" + file + "\">link</a> ";
  }
  StartWith(links);
  for (const std::string& file : files) ClickLink(file);
  // Four links start three programs: the .wri goes to the one named in the settings, and the
  // .desktop file is not handed to any.
  EXPECT_THAT(started_, ElementsAre(ElementsAre(recorder, folder_.Path(files[0])),
                                    ElementsAre(player, folder_.Path(files[1])),
                                    ElementsAre(opener, folder_.Path(files[2]))));
}

TEST_F(NavigationTest, HoveringShowsWhereALinkLeads) {
  StartWith("<a href=b.htm#x>other</a> <a href=#top>same</a>");
  support::MoveMouse(Page(), LinkPoint("b.htm#x"));
  // For another page the full address is shown without its "#x". A link within the page is shown
  // as written.
  EXPECT_EQ(Status(),
            "Click here to go to: " + FileAddress(kernel::ToDosPath(folder_.Path("b.htm"))));
  support::MoveMouse(Page(), LinkPoint("#top"));
  EXPECT_EQ(Status(), "Click here to go to: #top");
  EXPECT_EQ(user::GetCursor(), app_->m_linkCursor);
  // Leaving the page for the toolbar must undo both signs of the link: the status becomes a single
  // blank and the cursor an arrow.
  support::MoveMouse(app_->frame().m_wndToolBar.handle(), {600, 5});
  EXPECT_EQ(Status(), " ");
  EXPECT_EQ(user::GetCursor(), user::LoadCursor(user::StockCursor::Arrow));

  // Shift+F1 turns the next click into a request for help, so the link is not followed.
  support::PressKey(Page(), user::VK_F1, user::kShiftKey);
  EXPECT_EQ(user::GetCursor(), app_->m_helpCursor);
  ClickLink("b.htm#x");
  EXPECT_THAT(messages_.Take(), ElementsAre("No help is available."));
}

TEST_F(NavigationTest, ANewHomePageStartsTheHistoryAfresh) {
  folder_.Write("other.htm", "<title>Other</title>");
  WriteImage("picture.bmp", gdi::kBlack);
  StartWith("first");
  EXPECT_EQ(ChooseWithFile({"File", "Open ..."}, "picture.bmp").title, "File Open");
  EXPECT_EQ(PixelAt({30, 30}), gdi::kBlack);
  // Both choices leave one entry in the history and one in the address box, whether the new home
  // page is a picture or HTML. The last one chosen is what the next start opens.
  for (const char* page : {"picture.bmp", "other.htm"}) {
    ChooseWithFile({"Options", "Setup Homepage ..."}, page);
    ASSERT_EQ(app_->m_history.count(), 1);
    EXPECT_THAT(app_->m_history[0].path, EndsWith(page));
    EXPECT_EQ(user::GetItemCount(app_->frame().m_wndAddressCombo), 1);
  }
  Start();
  EXPECT_EQ(Title(), "Other");
}

}  // namespace
}  // namespace zorvan
