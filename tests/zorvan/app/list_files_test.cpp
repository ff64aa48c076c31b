/*
 * Checks the files that hold lists of addresses, together with the page history kept in memory.
 * The hot list and cache index are written to a temporary folder, changed through their classes
 * and compared with the exact file contents afterwards. The history test fills the log to capacity
 * and watches how positions move once entries drop out.
 */
#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"
#include "zorvan/app/address.h"
#include "zorvan/app/cache_index.h"
#include "zorvan/app/hot_list.h"
#include "zorvan/app/page_history.h"
#include "zorvan/app/program_state.h"

namespace zorvan {
namespace {

TEST(HotListTest, EntriesSurviveBlanksLineEndsAndAnyLength) {
  const support::TempFolder folder;
  const std::string longTitle(400, 't');
  // The first line has a 400-character title and ends in CR LF, and the last has neither a title
  // nor a line end. The old drive spelling "c|" is read back as "c:".
  const std::string path = folder.Write("hot.lst", "file:///c|/a.htm " + longTitle + "\r\nbare");
  // One file name holds a blank and the other holds the characters "%20" themselves. A blank also
  // parts address from title in the file, so both addresses must come back unchanged.
  const std::string spaced = FileAddress(folder.Write("my page.htm", ""));
  const std::string literal = FileAddress(folder.Write("100%20.htm", ""));
  const UserFile file{path, ""};
  HotList(file).Add(spaced, "Two\r\nlines");
  HotList(file).Add(literal, "Literal");

  HotList list(file);
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list.Title(0), longTitle);
  EXPECT_EQ(list.Address(0), "file:///c:/a.htm");
  EXPECT_EQ(list.Title(1), "bare");
  EXPECT_EQ(list.Title(2), "Two lines");
  EXPECT_EQ(list.Address(2), spaced);
  EXPECT_EQ(list.Address(3), literal);
  EXPECT_EQ(list.Find(spaced), 2);
  EXPECT_EQ(list.Find(spaced + "l"), std::nullopt);

  // Higher index first: deleting entry 0 would move entry 2 down to 1. Entries 1 and 3 are left,
  // and the one without a title is written back as its address alone.
  for (const size_t index : {2, 0}) list.Delete(index);
  EXPECT_EQ(folder.Read("hot.lst"), "bare\n" + literal + " Literal\n");
}

// Two browsers open on one list: each change goes into the file as the other left it.
TEST(HotListTest, TwoBrowsersOnOneListKeepEachOthersChanges) {
  const support::TempFolder folder;
  const UserFile file{folder.Write("hot.lst", "file:///old.htm Old\n"), ""};
  HotList first(file);
  HotList second(file);
  EXPECT_TRUE(second.Add("file:///b.htm", "B"));
  EXPECT_TRUE(first.Add("file:///a.htm", "A"));
  EXPECT_TRUE(second.Delete(*second.Find("file:///b.htm")));
  EXPECT_EQ(folder.Read("hot.lst"), "file:///old.htm Old\nfile:///a.htm A\n");

  EXPECT_TRUE(first.Delete(*first.Find("file:///old.htm")));
  EXPECT_TRUE(second.Delete(*second.Find("file:///old.htm"))) << "gone already";
  // The second list in memory went from old and b to old and then to nothing. It never took up
  // a.htm, which the file still holds.
  EXPECT_EQ(second.size(), 0);
  EXPECT_EQ(folder.Read("hot.lst"), "file:///a.htm A\n");
}

TEST(HotListTest, TheInstalledListStandsInUntilTheUserChangesIt) {
  const support::TempFolder folder;
  ProgramState state{.ProgramDirectory = folder.Root(), .DataDirectory = folder.Path("share")};
  state.settings.HotListFile = "hot.lst";
  const UserFile file = HotListFileOf(state);
  EXPECT_EQ(file.path, folder.Root().native() + "\\hot.lst");
  folder.Write("share/hot.lst", "file:///a.htm A\n");
  HotList list(file);
  EXPECT_EQ(list.size(), 1);
  // The first change writes the whole list, installed entry included, to the user's own path. The
  // installed file stays as it was.
  EXPECT_TRUE(list.Add("file:///b.htm", "B"));
  EXPECT_EQ(folder.Read("hot.lst"), "file:///a.htm A\nfile:///b.htm B\n");
  EXPECT_EQ(folder.Read("share/hot.lst"), "file:///a.htm A\n");

  // Below a file, no folder can be made, whoever runs the test.
  HotList unwritable({folder.Write("file", "") + "/hot.lst", file.installed});
  EXPECT_FALSE(unwritable.Add("file:///b.htm", "B"));
  EXPECT_FALSE(unwritable.Delete(0));
  // A change that can't be stored isn't made in memory either, so the entry read from the
  // installed list is still there.
  EXPECT_EQ(unwritable.size(), 1);

  state.settings.HotListFile = "lists/my.lst";
  // A name with a folder in it is used as it stands, and no installed list stands in for it.
  EXPECT_EQ(HotListFileOf(state).path, "lists/my.lst");
  EXPECT_EQ(HotListFileOf(state).installed, "");
}

TEST(CacheIndexTest, CleaningDeletesOnlyListedFilesInsideTheCache) {
  const support::TempFolder folder;
  for (const char* name : {"cache/a.htm", "cache/b.htm", "cache/pic.bmp", "cache/pic.gif",
                           "cache/up.BMP", "cache/up.gif", "tamrin.ini"}) {
    folder.Write(name, "");
  }
  const std::string rest = "u2 pic.bmp\nu3 up.BMP\nu4 ../tamrin.ini\nu5 ..\\tamrin.ini\nu6 ..\n";
  folder.Write("cache/index", "u1 a.htm\nb.htm\n" + rest);
  const CacheIndex index(folder.Root().native());
  EXPECT_THAT(index.Addresses(), testing::ElementsAre("u1", "b.htm", "u2", "u3", "u4", "u5", "u6"));

  // Entry 1 has an address but no file name, so its line goes while cache/b.htm stays.
  index.Clean(std::vector{0, 1});
  EXPECT_EQ(folder.Read("cache/index"), rest);
  index.CleanAll();
  // Cleaning pic.bmp takes pic.gif with it, but up.BMP leaves up.gif, as its extension is in
  // capitals. Names with ".." are listed, yet tamrin.ini outside the cache survives.
  for (const char* gone : {"a.htm", "pic.bmp", "pic.gif", "up.BMP", "index"}) {
    EXPECT_FALSE(folder.Has(std::string("cache/") + gone)) << gone;
  }
  for (const char* kept : {"cache/b.htm", "cache/up.gif", "tamrin.ini"}) {
    EXPECT_TRUE(folder.Has(kept)) << kept;
  }
}

TEST(PageHistoryTest, AFullLogKeepsItsFirstPageAndStepsFollowTheShift) {
  PageHistory history;
  const auto visit = [&history](const std::string& name) { return history.Push({name, "", name}); };
  for (int page = 0; page < PageHistory::kCapacity; ++page) visit(std::to_string(page));
  // A push onto a full log drops index 1 and returns its address. Here "1" goes; next it is the
  // older "2", but the "2" just pushed still uses that address, so nothing is returned.
  EXPECT_EQ(visit("2"), "1");
  EXPECT_EQ(visit("new"), std::nullopt) << "another entry has the dropped address";
  EXPECT_EQ(history[0].path, "0");

  const PageHistory::Step back = history.PlanStep(history.current() - 1);
  // The visit during a step pushes an entry as usual, which shifts the full log by one. FinishStep
  // takes that entry off again and points at the planned page in its new place, so "new" is still
  // last.
  visit(back.entry.path);
  history.FinishStep(back, true);
  EXPECT_EQ(history[history.current()].path, "2");
  EXPECT_EQ(history[history.last()].path, "new");

  history.FinishStep(history.PlanStep(5), false);
  EXPECT_EQ(history.current(), 5);
}

}  // namespace
}  // namespace zorvan
