#include <gmock/gmock.h>

#include <new>
#include <string>
#include <vector>

#include "dblib/client.h"
#include "kernel/module.h"
#include "kernel/task.h"
#include "kxclient/dblib_bridge.h"

namespace {

/// The allocation that fails, counted from 1; 0 for none.
int failingAllocation = 0;

bool AllocationFails() { return failingAllocation > 0 && --failingAllocation == 0; }

}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return AllocationFails() ? nullptr : operator new(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return AllocationFails() ? nullptr : operator new[](size);
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Fetches and removes a connection's records.
std::vector<std::string> Drain(int32_t connection) {
  std::vector<std::string> texts;
  for (DbMessageRecord* record = DBLIB_GETERROR(connection); record;) {
    EXPECT_TRUE(record->retrieved);
    texts.push_back(record->text ? record->text : "(lost)");
    DBLIB_REMOVEERROR(std::exchange(record, DBLIB_GETNEXTERROR(connection, record)));
  }
  return texts;
}

class Bridge : public testing::Test {
 protected:
  Bridge() {
    DBLIB_TASKINIT();
    DBLIB_DBINIT();
  }
  ~Bridge() override { DBLIB_DECRCONNECTS(); }
};

TEST_F(Bridge, RunsTheClientFromATasksFirstConnectionToItsLast) {
  for (const HTASK task : {7, 8}) {
    const kernel::TaskScope scope(task);
    EXPECT_FALSE(dblib::IsStarted());
    DBLIB_TASKINIT();
    EXPECT_EQ(DBLIB_DBINIT(), 1);
    EXPECT_EQ(DBLIB_DBINIT(), 1);
  }
  for (const HTASK task : {8, 7}) {
    const kernel::TaskScope scope(task);
    const int slot = task == 7 ? 1 : 2;
    EXPECT_EQ(DBLIB_DECRCONNECTS(), slot);
    EXPECT_TRUE(dblib::IsStarted());
    EXPECT_EQ(DBLIB_DECRCONNECTS(), 0);
    EXPECT_FALSE(dblib::IsStarted());
    EXPECT_EQ(DBLIB_DECRCONNECTS(), slot) << "the first free slot";
  }
}

TEST_F(Bridge, RefusesThe256thTask) {
  const auto as = [](HTASK task, int16_t (*call)()) {
    const kernel::TaskScope scope(task);
    return call();
  };
  for (HTASK task = 2; task <= 255; ++task) ASSERT_EQ(as(task, DBLIB_DBINIT), 1);
  EXPECT_EQ(as(256, DBLIB_DBINIT), -1);
  EXPECT_EQ(as(256, DBLIB_DECRCONNECTS), -1);
  for (HTASK task = 2; task <= 255; ++task) ASSERT_EQ(as(task, DBLIB_DECRCONNECTS), 0);
}

TEST_F(Bridge, GivesEachConnectionItsOwnRecordsInOrder) {
  EXPECT_EQ(dblib::RaiseServerMessage(1, 70000, 5, 16, "a1"), 0);
  {
    const kernel::TaskScope other(9);
    DBLIB_DBINIT();
    EXPECT_EQ(dblib::RaiseClientError(static_cast<int16_t>(0x8001), 4, 10024, 0, "b1"), kDbTimeOut);
    DBLIB_DECRCONNECTS();
  }
  EXPECT_EQ(dblib::RaiseClientError(1, -2, 10007, 13, "a2"), kDbCancel);

  const DbMessageRecord* first = DBLIB_GETERROR(1);
  EXPECT_THAT(*first,
              testing::FieldsAre(testing::_, 1, kDbServerMessage, 70000, 16, testing::_, 1));
  EXPECT_THAT(*DBLIB_GETNEXTERROR(1, first),
              testing::FieldsAre(nullptr, 1, kDbClientError, 10007, -2, testing::_, 1));
  EXPECT_THAT(Drain(1), ElementsAre("a1", "a2"));

  dblib::RaiseServerMessage(2, 1, 0, 0, nullptr);  // behind a tail that was removed
  EXPECT_THAT(Drain(0x8001), IsEmpty());
  EXPECT_THAT(Drain(static_cast<int32_t>(0xFFFF8001)), ElementsAre("b1"));
  EXPECT_THAT(Drain(2), ElementsAre(""));
}

TEST_F(Bridge, QueuesLoginFailuresUnderHandleZero) {
  for (const int32_t number : {4002, 23103, 23110, 10000}) {
    dblib::RaiseServerMessage(3, number, 0, 0, "m");
  }
  for (const int16_t number : {10000, 10003, 10004, 10029, 10040, 4002}) {
    dblib::RaiseClientError(3, 0, number, 0, "e");
  }
  EXPECT_EQ(Drain(0).size(), 8);
  EXPECT_THAT(Drain(3), ElementsAre("m", "e"));
}

TEST_F(Bridge, RewordsFromTheRecordsOwnTextAndLeavesRemovedRecordsAlone) {
  dblib::RaiseServerMessage(1, 1, 0, 0, "gone");
  dblib::RaiseServerMessage(1, 2, 0, 0, "Msg: kept");
  DbMessageRecord* gone = DBLIB_GETERROR(1);
  DbMessageRecord* kept = DBLIB_GETNEXTERROR(1, gone);
  DBLIB_REPLACEERRORMSG(kept, kept->text + 5);
  DBLIB_REMOVEERROR(gone);

  for (DbMessageRecord* stale : {gone, static_cast<DbMessageRecord*>(nullptr)}) {
    EXPECT_EQ(DBLIB_GETNEXTERROR(1, stale), nullptr);
    EXPECT_EQ(DBLIB_REPLACEERRORMSG(stale, "x"), 0);
    DBLIB_REMOVEERROR(stale);
  }
  EXPECT_THAT(Drain(1), ElementsAre("kept"));
}

TEST_F(Bridge, AFailedAllocationLosesOnlyItsRecordOrText) {
  for (const int failing : {0, 1, 2, 0}) {
    failingAllocation = failing;
    EXPECT_EQ(dblib::RaiseClientError(1, 0, 1, 0, "text"), kDbCancel);
  }
  failingAllocation = 1;
  DBLIB_REPLACEERRORMSG(DBLIB_GETERROR(1), "new");
  EXPECT_THAT(Drain(1), ElementsAre("(lost)", "text"));
}

TEST(BridgeModule, IsLoadedByName) {
  const kernel::Library library("KXCLIENT.DLL");
  EXPECT_EQ(library.Find<int16_t()>(2), DBLIB_DBINIT);
  EXPECT_NE(library.Find<int16_t(int16_t)>(12), nullptr);
}

}  // namespace
