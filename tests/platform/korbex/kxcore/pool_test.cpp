/*
 * Checks memory pools and the list and hash that live in them, mostly by comparing counts of
 * blocks and bytes. Each test has a fresh Storage and a second pool from the same manager, so that
 * effects on one pool can be told from effects on the main one.
 */
#include "kxcore/pool.h"

#include <gmock/gmock.h>

#include "kernel/scope.h"
#include "kxcore/hash.h"
#include "kxcore/list.h"
#include "kxcore/trace.h"

namespace kxcore {
namespace {

using testing::ElementsAre;

class Pools : public testing::Test {
 protected:
  // Must stay before pool_, which is made from its manager and has to be destroyed first.
  Storage storage_;
  Pool pool_{storage_.Manager(), NewPool(storage_.Manager())};
};

TEST_F(Pools, ADropFreesContainersWithoutDestructorsAndSparesOtherPools) {
  const char* kept = storage_.MainPool().CopyText("kept");
  auto* texts = pool_.New<std::pmr::vector<std::pmr::string>>(pool_.Resource());
  texts->assign(10, std::pmr::string(100, 'x'));
  bool destroyed = false;
  const auto noteDestruction = [&] { destroyed = true; };
  pool_.New<kernel::ScopeExit<decltype(noteDestruction)>>(noteDestruction);
  // One block for the vector, one for its array, ten for the strings, which are too long to sit
  // inside their objects, and one for the scope guard: 13.
  EXPECT_EQ(Usage(pool_).blocks, 13);

  DropPool(pool_.manager, pool_.id);
  // Dropping a pool releases memory without running destructors, so an object in it must not rely
  // on its destructor. What remains is "kept" with its terminator, five bytes in one block.
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(TotalUsage(pool_.manager), (PoolUsage{1, 5}));
  EXPECT_STREQ(kept, "kept");
  EXPECT_EQ(pool_.Allocate(1), nullptr);
}

TEST_F(Pools, ReallocatingKeepsTheContentsAndMovesTheBlockToThePool) {
  char* before = storage_.MainPool().CopyText("a");
  char* text = storage_.MainPool().CopyText("text");
  char* after = storage_.MainPool().CopyText("z");
  // A refused reallocation leaves the old block valid, which the next call depends on.
  EXPECT_EQ(pool_.Reallocate(text, SIZE_MAX), nullptr);
  text = static_cast<char*>(pool_.Reallocate(text, 100'000));
  EXPECT_STREQ(text, "text");
  // The moved block lay between these two, so freeing them also tests that it was unlinked from
  // the main pool properly.
  Free(before);
  Free(after);
  EXPECT_EQ(Usage(storage_.MainPool()), PoolUsage{});

  std::string dump;
  const auto recorded = diagnosticSeam.Override([&](std::string_view lines) { dump += lines; });
  EXPECT_EQ(DumpPool(pool_, 9), 0);
  EXPECT_THAT(dump, testing::HasSubstr("1 blocks, 100000 bytes"));
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(Pools, AnOverrunOfOneBlockIsCaught) {
  auto* block = static_cast<volatile char*>(pool_.Allocate(5));
  // Index 5 is the first byte past the block, and volatile keeps the compiler from dropping the
  // write.
  EXPECT_DEATH(block[5] = 1, "heap-buffer-overflow");
}
#endif

TEST_F(Pools, AListIsEditedAtItsCurrentItem) {
  int a = 0, b = 0, c = 0, d = 0;
  List* list = List::Create(pool_);
  list->Append(&b);
  // The inserted item becomes current, which is why Next then returns b. Append moves the current
  // item to the end as well, so Previous returns c.
  list->InsertBeforeCurrent(&a);
  EXPECT_EQ(list->Next(), &b);
  list->InsertAfterCurrent(&c);
  list->Append(&d);
  EXPECT_EQ(list->Previous(), &c);
  EXPECT_EQ(list->RemoveCurrent(), &c);
  // After a removal the following item becomes current.
  EXPECT_EQ(list->Current(), &d);
  EXPECT_EQ(list->Next(), nullptr);
  EXPECT_THAT(Items<int>(list), ElementsAre(&a, &b, &d));
  List::Destroy(list);
  EXPECT_EQ(Usage(pool_), PoolUsage{});
}

TEST_F(Pools, AHashKeepsEqualKeysInOrder) {
  int a = 0, b = 0, c = 0;
  Hash* hash = Hash::Create(pool_);
  hash->Insert("a name too long to be stored in place", &a);
  hash->Insert("other", &b);
  hash->Insert("a name too long to be stored in place", &c);
  const auto found = hash->FindAll("a name too long to be stored in place");
  // Equal keys do not replace each other: both values come back in the order of insertion, without
  // the other key's value between them.
  EXPECT_THAT(std::vector(found.begin(), found.end()), ElementsAre(&a, &c));
  EXPECT_EQ(hash->Find("missing"), nullptr);
  EXPECT_THAT(Items<int>(hash), ElementsAre(&a, &b, &c));
}

}  // namespace
}  // namespace kxcore
