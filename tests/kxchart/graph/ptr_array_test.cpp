// The positions that the graph's lists take and refuse.
#include "kxchart/graph/ptr_array.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace kxchart::test {
namespace {

/// Counts the tags that live, so that a refused or removed one is seen to be destroyed.
struct Tag {
  explicit Tag(int n) : number(n) { ++live; }
  // A copy would lower the count when destroyed without having raised it, so copying is ruled out
  // and each increment has one decrement.
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag&) = delete;
  ~Tag() { --live; }

  // Shared by all tests in the process, so a tag left over from one would upset the counts of the
  // next.
  static inline int live = 0;
  int number;
};

/// Tag numbers have one digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives each test an empty list whose tags come from a pool. Members are destroyed in reverse
// order, so the list returns its tags while the pool and its storage still exist.
class PtrArrayTest : public testing::Test {
 protected:
  // The tag has an owner from the start. If the list refuses it, that owner must destroy it, which
  // Tag::live then shows.
  PoolPtr<Tag> Make(int number) const { return PoolPtr<Tag>(pool_.New<Tag>(number)); }

  /// Appends tags numbered from 1.
  void Fill(int count) {
    // Setting the position just past the end appends, so an empty list takes position 1.
    for (int number = 1; number <= count; ++number) tags_.SetAt(tags_.GetCount() + 1, Make(number));
  }

  /// The numbers of the tags in order, "-" for an unset position.
  std::string Contents() const {
    std::string text;
    for (int32_t position = 1; position <= tags_.GetCount(); ++position) {
      const Tag* tag = tags_.GetAt(position);
      text += (position > 1 ? " " : "") + (tag != nullptr ? std::to_string(tag->number) : "-");
    }
    return text;
  }

  kxcore::Storage storage_;
  Pool pool_ = storage_.MainPool();
  PtrArray<Tag> tags_{pool_.Resource()};
};

TEST_F(PtrArrayTest, PositionsOutsideTheListAreTakenOrRefusedWithoutHarm) {
  using Array = PtrArray<Tag>;
  // Each case starts from "1 2 3". Inserting at 0 appends, while setting at 0 is refused. A
  // position past the end leaves unset ones before it: inserting at 6 gives "1 2 3 - - 9". Setting
  // at 4 + kMaxGap would leave kMaxGap positions unset, which is already too many.
  const struct {
    const char* operation;
    int32_t position;
    int32_t answer;
    const char* contents;
  } kCases[] = {
      {"insert", 0, 4, "1 2 3 9"},
      {"insert", 1, 1, "9 1 2 3"},
      {"insert", 3, 3, "1 2 9 3"},
      {"insert", 4, 4, "1 2 3 9"},
      {"insert", 6, 6, "1 2 3 - - 9"},
      {"insert", -1, Array::kRefused, "1 2 3"},
      {"set", 0, Array::kRefused, "1 2 3"},
      {"set", 2, 2, "1 9 3"},
      {"set", 5, 5, "1 2 3 - 9"},
      {"set", 4 + Array::kMaxGap, Array::kRefused, "1 2 3"},
      {"remove", 0, Array::kNotInList, "1 2 3"},
      {"remove", 4, Array::kNotInList, "1 2 3"},
      {"remove", 1, Array::kRemoved, "2 3"},
      {"remove", 3, Array::kRemoved, "1 2"},
  };
  for (const auto& [operation, position, answer, contents] : kCases) {
    tags_.RemoveAll();
    // Stops the test if RemoveAll left a tag alive, as the later counts would then mean nothing.
    ASSERT_EQ(Tag::live, 0);
    Fill(3);
    const std::string_view kind = operation;
    // Only the chosen branch is evaluated, so a removal makes no tag 9.
    const int32_t answered = kind == "insert" ? tags_.InsertAt(position, Make(9))
                             : kind == "set"  ? tags_.SetAt(position, Make(9))
                                              : tags_.RemoveAt(position);
    EXPECT_EQ(answered, answer) << operation << " " << position;
    EXPECT_EQ(Contents(), contents) << operation << " " << position;
    // Each digit stands for one living tag: "1 2 3 - - 9" asks for 4, and a refused 9 or a
    // replaced 2 must be gone.
    EXPECT_EQ(Tag::live, std::ranges::count_if(std::string_view(contents), IsDigit))
        << operation << " " << position;
  }
}

TEST_F(PtrArrayTest, RemovingTheOnlyObjectLeavesAnEmptyList) {
  Fill(1);
  EXPECT_EQ(tags_.RemoveAt(1), PtrArray<Tag>::kRemoved);
  EXPECT_EQ(tags_.GetCount(), 0);
  EXPECT_EQ(tags_.GetAt(1), nullptr);
  // The emptied list must still be usable, and it starts again at position 1.
  EXPECT_EQ(tags_.InsertAt(PtrArray<Tag>::kAppend, Make(5)), 1);
  EXPECT_EQ(Contents(), "5");
}

}  // namespace
}  // namespace kxchart::test
