// Series, categories and items.
#include <algorithm>
#include <limits>

#include "kxnumber/decimal.h"
#include "tests/kxchart/graph/graph_fixture.h"
#include "tests/support/mutator.h"

namespace kxchart::test {
namespace {

using kxrun::kNullValue;
using kxrun::LongValue;
using kxrun::PointerValue;

using Series = GraphFixture;

// Insertion compares bytes, so "C" comes before "a", while a change of sort order ignores case.
// Sorting downwards therefore gives C, b, a, where bytes would give b, a, C.
TEST_F(Series, InsertionMindsCaseAndSortingDoesNot) {
  for (const char* name : {"b", "C", "a"}) BGR_CREATESERIES(graph_, name, 1);
  EXPECT_THAT(SeriesNames(), ElementsAre("C", "a", "b"));
  EXPECT_EQ(BGR_CREATESERIES(graph_, "b", 0), 3);

  BGR_SETSERIESSORT(graph_, BGR_SORT_DESCENDING);
  // The walk starts at the end and passes "a", which is less than "aa", then stops at "b". The new
  // series lands behind it, at 3.
  EXPECT_EQ(BGR_CREATESERIES(graph_, "aa", 0), 3);
  BGR_SETSERIESSORT(graph_, BGR_SORT_NONE);
  EXPECT_EQ(BGR_CREATESERIES(graph_, "x", 2), 2);
  // Without sorting the position counts: one beyond the end appends, and a negative one is
  // refused.
  EXPECT_EQ(BGR_CREATESERIES(graph_, "y", 99), 6);
  EXPECT_EQ(BGR_CREATESERIES(graph_, "z", -1), -1);
  EXPECT_THAT(SeriesNames(), ElementsAre("C", "x", "b", "aa", "a", "y"));
}

TEST_F(Series, NamesAreComparedInFullWithoutTheOverlayPrefix) {
  // The two names differ in character 201 alone, so a comparison of a shortened name would take
  // them for the same series.
  const std::string stem(200, 'n');
  EXPECT_EQ(BGR_CREATESERIES(graph_, (stem + "1").c_str(), 0), 1);
  EXPECT_EQ(BGR_CREATESERIES(graph_, (stem + "2").c_str(), 0), 2);
  // Skipping the 200 characters of the stem leaves "2" as the new name.
  EXPECT_EQ(BGR_SETSERIESNAME(graph_, 2, BGR_GETSERIESNAME(graph_, 2) + stem.size()), 0);
  EXPECT_EQ(BGR_GETSERIESBYNAME(graph_, "@Overlay\t2"), 2);

  // The prefix marks the series as an overlay and is not part of its name, so "Trend" is what gets
  // sorted and returned. Its case does not matter.
  ASSERT_EQ(BGR_CREATESERIES(graph_, "@overlay\tTrend", 0), 1);
  EXPECT_STREQ(BGR_GETSERIESNAME(graph_, 1), "Trend");
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESOVERLAY, 1), 1);
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_LINE);
  EXPECT_EQ(Get<int16_t>(BGR_GETSERIESOVERLAY, 1), 0);
  EXPECT_EQ(BGR_SETSERIESOVERLAY(graph_, 1, 1), 1);
}

/// Two series over the unsorted categories A, B and C; the second has only one item.
class Data : public GraphFixture {
 protected:
  Data() {
    BGR_SETCATEGORYSORT(graph_, BGR_SORT_NONE);
    MakePlain(BGR_TYPE_COLUMN, {{1, 2, 3}, {4}});
  }
};

// Inserting a category moves the items behind it and leaves a null in the gap, but a label that
// exists just yields its position. Without sorting, position 0 appends.
TEST_F(Data, ItemsStayWithTheirCategories) {
  EXPECT_EQ(BGR_INSERTCATEGORY(graph_, 2, "X"), 2);
  EXPECT_EQ(BGR_INSERTCATEGORY(graph_, 1, "B"), 3);
  EXPECT_EQ(BGR_INSERTCATEGORY(graph_, 0, "D"), 5);
  EXPECT_EQ(Items(1), "1 - 2 3");
  EXPECT_EQ(Items(2), "4 -");

  // Sorting moves items along with their labels. The 4 of the second series belongs to A, now
  // fifth, so four nulls have to fill the places before it.
  BGR_SETCATEGORYSORT(graph_, BGR_SORT_DESCENDING);
  EXPECT_THAT(Categories(), ElementsAre("X", "D", "C", "B", "A"));
  EXPECT_EQ(Items(1), "- - 3 2 1");
  EXPECT_EQ(Items(2), "- - - - 4");

  // Neither series has ever had an item for D.
  EXPECT_EQ(BGR_DELETECATEGORY(graph_, "D"), 0);
  EXPECT_EQ(BGR_DELETECATEGORY(graph_, "D"), -1);
  EXPECT_EQ(Items(1), "- 3 2 1");
}

TEST_F(Data, ALabelChoosesOrRelabelsTheCategory) {
  // A known label wins over the position: C is third, so the 6 goes there and not to item 1.
  EXPECT_EQ(BGR_SETITEM(graph_, 2, 1, 6, "C"), 0);
  // An unknown label renames the category at the position, here B to b. Past the last category, as
  // in the next call, it adds one.
  EXPECT_EQ(BGR_SETITEM(graph_, 2, 2, 5, "b"), 0);
  EXPECT_EQ(BGR_SETITEM(graph_, 2, 9, 7, "D"), 0);
  EXPECT_EQ(BGR_INSERTITEM(graph_, 2, 1, 0, "@"), 1);
  EXPECT_THAT(Categories(), ElementsAre("@", "A", "b", "C", "D"));
  EXPECT_EQ(Items(2), "0 4 5 6 7");

  // The new "@" has already put a null in front of this series. With no label given the item goes
  // to the position, giving "- 8 1 2 3", and deleting item 4 removes the 2.
  EXPECT_EQ(BGR_INSERTITEM(graph_, 1, 2, 8, nullptr), 2);
  EXPECT_EQ(BGR_DELETEITEM(graph_, 1, 4), 0);
  EXPECT_EQ(Items(1), "- 8 1 3");
  EXPECT_EQ(BGR_SETITEM(graph_, 1, 0, 1, ""), -1);
  EXPECT_EQ(BGR_SETITEM(graph_, 1, std::numeric_limits<int32_t>::max(), 1, ""), -1);
  EXPECT_EQ(BGR_SETCATEGORYLABEL(graph_, 0, "Z"), 0);
  // Five categories exist, so a position beyond them appends the label as the sixth.
  EXPECT_EQ(BGR_SETCATEGORYLABEL(graph_, 9, "Z"), 6);
}

TEST_F(Data, PointsLeaveTheCategoriesAlone) {
  const double point[] = {10, 20, 30};
  // Two numbers are x and y, so the item shows 20 for y and 10 for x. A third number is accepted
  // by the setter but refused by the insertion.
  EXPECT_EQ(BGR_INSERTITEMDOUBLE(graph_, 2, 1, point, 2), 1);
  EXPECT_EQ(BGR_SETITEMDOUBLE(graph_, 2, 4, point, 3), 0);
  EXPECT_EQ(BGR_INSERTITEMDOUBLE(graph_, 2, 1, point, 3), -3);
  EXPECT_EQ(BGR_INSERTITEMDOUBLE(graph_, 2, -1, point, 2), -1);
  EXPECT_EQ(BGR_SETITEMDOUBLE(graph_, 2, 1, point, 1), -2);
  EXPECT_EQ(Items(2), "20 4 - 20");
  EXPECT_EQ(Items(2, BGR_ITEM_X), "10 0 - 10");
  // Item 3 is the gap left by setting item 4. It has no x of its own and reports the label of the
  // third category.
  EXPECT_STREQ(BGR_GETITEMSTRING(graph_, 2, 3, BGR_ITEM_X), "C");
  EXPECT_EQ(BGR_GETCATEGORYCOUNT(graph_), 3);
}

// Each kind of reset is followed by a look at what should remain: series without items, categories
// without series, and a series without categories.
TEST_F(Data, EachResetKeepsWhatItDoesNotName) {
  BGR_RESET(graph_, BGR_RESET_ITEMS);
  EXPECT_EQ(Items(1), "");
  BGR_RESET(graph_, BGR_RESET_SERIES);
  EXPECT_THAT(SeriesNames(), ElementsAre());
  EXPECT_THAT(Categories(), ElementsAre("A", "B", "C"));
  BGR_CREATESERIES(graph_, "S", 0);
  BGR_RESET(graph_, BGR_RESET_CATEGORIES);
  EXPECT_THAT(SeriesNames(), ElementsAre("S"));
  EXPECT_THAT(Categories(), ElementsAre());
}

TEST_F(Data, EveryKindOfRunTimeNumberIsConverted) {
  const double half = 0.5;
  DecimalValue decimal{};
  CONVASCIITODECIMAL(&decimal, std::string("-1.25").data());
  // Position 0 appends, so the items follow the order of this list. The bits of -1 read as an
  // unsigned 16-bit number give 65535.
  for (const RunValue& value :
       {kxrun::ShortValue(kRunTypeInt, -1), kxrun::ShortValue(kRunTypeUInt, -1), LongValue(70000),
        kxrun::RealValue(2.5F), PointerValue(kRunTypeDouble, &half),
        PointerValue(kRunTypeDecimal, &decimal)}) {
    BGR_INSERTITEMOBDATA(graph_, 2, 0, &value, 1);
  }
  // A null is a valid value: it clears the item for A, which held 4.
  EXPECT_EQ(SetValues(2, 1, {TextValue("A"), kNullValue}), 0);
  EXPECT_EQ(Items(2), "- -1 65535 70000 2.5 0.5 -1.25");
}

// The data must still be intact after every refusal. A number as category would change the
// category type and so drop all items, which means the value has to be checked before anything is
// changed.
TEST_F(Data, ARefusedValueChangesNothing) {
  const RunValue boolean = kxrun::ShortValue(kRunTypeBoolean, 1);
  EXPECT_EQ(SetValues(1, 1, {}), -2);
  EXPECT_EQ(SetValues(1, 1, {TextValue(nullptr)}), -3);
  EXPECT_EQ(SetValues(1, 1, {TextValue("A"), boolean}), -4);
  EXPECT_EQ(SetValues(1, 1, {LongValue(1), TextValue("no value")}), -5);
  EXPECT_EQ(BGR_INSERTITEMOBDATA(graph_, 1, 1, &boolean, 1), -1);
  EXPECT_EQ(BGR_INSERTCATEGORYOBDATA(graph_, 1, &boolean), -2);

  // From here even a valid pair is refused if it would need another data type.
  BGR_SETALLOWDATATYPECHANGE(graph_, 0);
  EXPECT_EQ(SetValues(1, 1, {LongValue(1), LongValue(1)}), -5);
  EXPECT_EQ(BGR_VALIDITEMDATATYPE(graph_, BGR_AXIS_VALUE, BGR_DATA_DATE), 0);
  EXPECT_EQ(BGR_VALIDITEMDATATYPE(graph_, BGR_AXIS_VALUE, BGR_DATA_NUMBER), 1);
  EXPECT_EQ(BGR_SETCATEGORYDATATYPE(graph_, BGR_DATA_NUMBER), -1);
  EXPECT_EQ(Items(1), "1 2 3");
}

TEST_F(Data, ANewTypeReplacesTheData) {
  const DateTimeValue noon = kxcore::MakeDateTime(1995, kxcore::kMarch, 7, 12);
  const RunValue date = PointerValue(kRunTypeDate, &noon);
  const RunValue dateTime = PointerValue(kRunTypeDateTime, &noon);
  // The first value names the category and the second is the number. A date as category changes
  // the type, which empties the other series too.
  EXPECT_EQ(SetValues(2, 0, {date, LongValue(9)}), 0);
  // The time of day is dropped from the stored category, not from the caller's value.
  EXPECT_EQ(noon.hour, 12);
  EXPECT_EQ(Get<int16_t>(BGR_GETCATEGORYDATATYPE), BGR_DATA_DATE);
  EXPECT_THAT(Categories(), ElementsAre("1995-03-07"));
  EXPECT_EQ(Items(1), "");
  EXPECT_EQ(BGR_FINDCATEGORYOBDATA(graph_, &date), 1);
  // The same moment as a date with time is of another type than the categories, so it is not
  // found.
  EXPECT_EQ(BGR_FINDCATEGORYOBDATA(graph_, &dateTime), -1);

  // With sample data, even the series that takes the item is a new one.
  BGR_CREATESAMPLEDATA(graph_, 0);
  EXPECT_EQ(SetValues(1, 0, {LongValue(60), LongValue(9)}), 0);
  EXPECT_THAT(Categories(), ElementsAre("10", "20", "30", "40", "50", "60"));
}

/// The rules of the category list, as plain walks.
struct PlainCategories {
  Strings labels;
  int16_t order = BGR_SORT_ASCENDING;

  int32_t Find(const std::string& label) const {
    const auto found = std::ranges::find(labels, label);
    return found != labels.end() ? found - labels.begin() + 1 : -1;
  }

  // The position matters only without sorting; otherwise the label decides.
  int32_t Insert(int32_t position, const std::string& label) {
    const int32_t count = std::ssize(labels);
    if (order == BGR_SORT_NONE) {
      if (Find(label) > 0) return Find(label);
      if (position == 0 || position > count) position = count + 1;
    } else {
      // Ascending walks from the front and descending from the back, both as long as the labels
      // are smaller. Inserting c into d, b walks back over b, stops at d, and the increment below
      // makes the position 2.
      const int step = order == BGR_SORT_ASCENDING ? 1 : -1;
      position = step > 0 ? 1 : count;
      while (position >= 1 && position <= count && labels[position - 1] < label) position += step;
      // Only the label where the walk stops is compared. If relabelling has upset the order, an
      // equal label elsewhere goes unnoticed and a second one is inserted.
      if (position >= 1 && position <= count && labels[position - 1] == label) return position;
      if (step < 0) ++position;
    }
    labels.insert(labels.begin() + position - 1, label);
    return position;
  }

  void SetOrder(int16_t newOrder) {
    // Setting the same order again does not sort, even if relabelling has upset the list.
    if (std::exchange(order, newOrder) == newOrder) return;
    if (order == BGR_SORT_ASCENDING) std::ranges::sort(labels);
    if (order == BGR_SORT_DESCENDING) std::ranges::sort(labels, std::greater());
  }
};

using CategoryList = GraphFixture;

// Applies the same random steps to the graph and to the model and compares the whole list and one
// search after each. The fixed seed makes a failing step repeatable.
TEST_F(CategoryList, FindsAsAWalkWouldEvenWhenRelabellingHasUpsetTheOrder) {
  support::Mutator random(1);
  PlainCategories plain;
  for (int step = 0; step < 3000; ++step) {
    // The labels are single bytes from 0x70 to 0x8F, so they lie on both sides of 0x80, where
    // signed and unsigned comparison disagree.
    const std::string label(1, static_cast<char>(0x70 + random.Below(32)));
    const auto position = static_cast<int32_t>(random.Below(plain.labels.size() + 1));
    const size_t action = random.Below(20);
    if (action == 0) {
      plain.SetOrder(static_cast<int16_t>(random.Below(3)));
      BGR_SETCATEGORYSORT(graph_, plain.order);
    } else if (action == 1 && position > 0) {
      plain.labels[position - 1] = label;
      BGR_SETCATEGORYLABEL(graph_, position, label.c_str());
    } else if (action < 12 && plain.Find(label) > 0) {
      plain.labels.erase(plain.labels.begin() + plain.Find(label) - 1);
      BGR_DELETECATEGORY(graph_, label.c_str());
    } else {
      ASSERT_EQ(BGR_INSERTCATEGORY(graph_, position, label.c_str()), plain.Insert(position, label));
    }
    ASSERT_EQ(Categories(), plain.labels) << step;
    ASSERT_EQ(BGR_FINDCATEGORY(graph_, label.c_str()), plain.Find(label)) << step;
  }
}

}  // namespace
}  // namespace kxchart::test
