/*
 * Tests the life of a connection, from login and cursors through statements and remote calls to
 * disconnecting, and with it the DBParm text and the statement cache. Most expectations rest on a
 * scripted driver: a test tells it what to answer or where to fail, makes the call, then takes the
 * recorded requests and compares their order. Taking them also empties the record, so that the
 * next comparison starts afresh. The cached description is tested on a SQLite file.
 */
#include <functional>

#include "kernel/format.h"
#include "tests/kxdata/fixtures.h"
#include "tests/support/mutator.h"

namespace kxdata {
namespace {

using enum DbiRequest;
using support::ScriptedDriver;
using testing::ElementsAre;

class Connection : public DatabaseTest {
 protected:
  // The base destructor disconnects too, but by then driver_ is already destroyed, and the
  // connections need it to answer their last requests.
  ~Connection() override { DisconnectAll(); }

  /// The settings of a DBParm text as key=number or key='text'.
  Texts Settings(const std::string& dbParm) {
    DBI_NEWDBPARM(db_, dbParm.c_str());
    db_->parameter3.list = DBI_PARSEPARMS(db_);
    Texts settings = Described<DbiParmEntry>(db_->result.list, [](const DbiParmEntry& entry) {
      return entry.text ? kernel::Format("%s='%s'", entry.key, entry.text)
                        : kernel::Format("%s=%d", entry.key, entry.number);
    });
    DBI_FREEPARMLIST(db_);
    return settings;
  }

  void GiveBack(SqlCacheEntry* entry) {
    DBI_SQLCACHEMAKESQLSTATEMENTAVAILABLE(db_, db_->sqlCache, entry);
  }
  // A registered entry counts as in use until it is given back, so both steps are needed before a
  // look-up can find it.
  void Cache(const char* sql) { GiveBack(DBI_SQLCACHEREGISTERSQLSTATEMENT(db_, sql, nullptr)); }
  SqlCacheEntry* LookUp(const char* sql) {
    return DBI_SQLCACHEREQUESTSQLSTATEMENT(db_, db_->sqlCache, sql);
  }

  ScriptedDriver driver_;
  DbiContext* db_ = driver_.Connection();
};

TEST_F(Connection, AMissingDriverIsReportedInARecordThatCanStillBeEnded) {
  for (const char* dbms : {"Nothing", "../", "/"}) {
    // A login returns a record even without a driver, so that the caller can read the message, and
    // DBI_TERMINATESQL still has to release it. DBI_DUMMYCONNECT returns null instead.
    DbiContext* context = DBI_LOGIN(storage_.Manager(), dbms, "user", "secret", nullptr, nullptr);
    DBI_COMMIT(context);
    EXPECT_EQ(context->errorCode, kDbiInterfaceError);
    EXPECT_EQ(context->loadState, kDbiLoadFailed);
    EXPECT_EQ(context->message,
              kernel::Format("DBMS %s is not supported in your current installation.", dbms));
    DBI_TERMINATESQL(context);
    EXPECT_EQ(DBI_DUMMYCONNECT(storage_.Manager(), 0, dbms), nullptr);
  }
  char file[kDbiLibraryNameSize];
  DBI_LIBRARYNAME(0, file, "Ab");
  EXPECT_STREQ(file, "KXAb040.dll");
}

TEST_F(Connection, ADialogConnectTakesItsBitsAndStringsAndUnloadsItsDriverAtTheEnd) {
  HINSTANCE module = db_->module;
  const int uses = kernel::GetModuleUsage(module);
  const std::string longName = "Scr" + std::string(200, 'x');
  const DbiConnectInfo info{.dbmsName = longName.c_str(),
                            .loginString1 = "one",
                            .connectString3 = "three",
                            .dbParm = "sqlcache=7",
                            .storage = storage_.Manager(),
                            .connectBits = kDbiNoCatalog};
  DbiContext* context = DBI_DIALOGCONNECT(&info, kDbiForceNoPipelineDestination);
  EXPECT_EQ(context->connectBits, kDbiNoCatalog | kDbiNoPipelineDestination);
  EXPECT_EQ(context->dbmsName, longName.substr(0, 127));
  EXPECT_EQ(context->sqlCache->maximum, 7U);

  DBI_CONNECT(context, "first", nullptr, nullptr, nullptr);
  EXPECT_THAT((Texts{context->loginString1, context->connectString1, context->connectString3}),
              ElementsAre("one", "first", "three"));
  // The arguments are the record's own strings, swapped, so both values must be secured before
  // either is replaced. A null argument keeps the old string, as the call above shows with "one"
  // and "three".
  DBI_CONNECT(context, context->connectString3, nullptr, context->connectString1, nullptr);
  EXPECT_THAT((Texts{context->connectString1, context->connectString3}),
              ElementsAre("three", "first"));
  DBI_DISCONNECT(context);
  EXPECT_EQ(driver_.TakeRequests(),
            (Requests{ConnectFromRecord, DbiRequest::Connect, DbiRequest::Connect,
                      DbiRequest::Disconnect, Terminate}));
  EXPECT_EQ(kernel::GetModuleUsage(module), uses);
}

TEST_F(Connection, ACursorLogsInAnewOrClonesItsParentAsTheDriverSays) {
  DbiContext* parent = Connect("file", "", ScriptedDriver::kDbms);
  parent->driverBlock = PoolOf(*parent).Allocate(8);
  driver_.TakeRequests();

  // CursorShares has not been answered with 1 yet, so the cursor logs in by itself and gets no
  // parent.
  DbiContext* own = DBI_CURSORCONNECT(parent);
  EXPECT_EQ(driver_.TakeRequests(),
            (Requests{OpenCursor, CursorShares, Login, DbiRequest::Connect, CursorConnected}));
  EXPECT_EQ(own->parent, nullptr);
  DBI_DISCONNECT(own);

  driver_.Answer(CursorShares, 1);
  driver_.Fail(DbiRequest::Connect, -3, "refused");
  // The clone comes back although its connect fails, so that its message can be read. Its strings
  // are copies of the parent's, while the driver block, cache file name and statement cache stay
  // with the parent alone.
  DbiContext* clone = DBI_CURSORCONNECT(parent);
  EXPECT_EQ(clone->parent, parent);
  EXPECT_STREQ(clone->message, "refused");
  EXPECT_STREQ(clone->connectString1, "file");
  EXPECT_NE(clone->connectString1, parent->connectString1);
  EXPECT_TRUE(!clone->driverBlock && !clone->cacheFileName && !clone->sqlCache);
  DBI_TERMINATESQL(clone);

  EXPECT_EQ(DBI_GFCURSORCONNECT(parent), nullptr) << "not allowed";
  driver_.Answer(GridCursorAllowed, 1);
  driver_.Fail(Login, -4, "no such user");
  // Here a failed login gives null, not a record with a message.
  EXPECT_EQ(DBI_GFCURSORCONNECT(parent), nullptr);
}

TEST_F(Connection, ChainsStopAtTheirFirstError) {
  const struct {
    std::function<intptr_t()> call;
    Requests sent;
  } chains[] = {
      {[&] { return DBI_EXECUTE(db_, true); }, {Bind, Execute}},
      {[&] { return DBI_STEP(db_, "x"); }, {PrepareImmediate, ExecuteImmediate}},
      {[&] { return DBI_COMMAND_TRAN(db_, "x"); },
       {BeginTransaction, PrepareImmediate, ExecuteImmediate, Commit}},
  };
  for (const auto& [call, sent] : chains) {
    // Each step but the last fails in turn: the call returns 1 and sends nothing more, not even a
    // rollback in the transaction chain. The step is then left with a warning, so the later rounds
    // and the final call also prove that warnings do not stop a chain.
    for (auto failing = sent.begin(); failing + 1 != sent.end(); ++failing) {
      driver_.Fail(*failing, 3, "no");
      EXPECT_EQ(call(), 1);
      EXPECT_EQ(driver_.TakeRequests(), Requests(sent.begin(), failing + 1));
      driver_.Fail(*failing, kDbiWarning, "only a warning");
    }
    EXPECT_EQ(call(), 0);
    EXPECT_EQ(driver_.TakeRequests(), sent);
  }
}

TEST_F(Connection, MarkersOutsideQuotesAreReplacedForADescribe) {
  std::string marker;
  driver_.Answer(BeginDescribeInput, 1);
  driver_.On(MarkerText, [&](DbiContext& context) {
    // The text is kept outside the handler because result.text still points to it after the
    // handler has returned.
    marker = kernel::Format("<%d>", context.parameter2.number);
    context.result.text = marker.c_str();
  });
  // The question marks inside the literal and the quoted name stay, and the doubled quote does not
  // end the literal. The other two become <1> and <2>.
  db_->parameter1.text = R"(a=? and b='it''s ?' and "c?"=?)";
  DBI_DESCRIBEINPUT(db_);
  EXPECT_THAT(driver_.TakeStatements(), ElementsAre(R"(a=<1> and b='it''s ?' and "c?"=<2>)"));
  EXPECT_EQ(driver_.TakeRequests(),
            (Requests{BeginDescribeInput, MarkerText, MarkerText, PrepareImmediate,
                      DescribePrepared, ExecuteImmediate, EndDescribeInput}));

  DBI_DESCRIBEOUTPUT(db_);
  EXPECT_EQ(driver_.TakeRequests(), Requests{BeginDescribeOutput});
}

TEST_F(Connection, ARemoteCallGetsItsRecordOnlyWithBothValues) {
  int a = 0;
  int b = 0;
  std::vector<int> numbers;
  driver_.On(ProcedureCall, [&](DbiContext& context) {
    const auto* call = static_cast<DbiRpcCall*>(context.parameter5.pointer);
    numbers.push_back(call && call->valueA == &a && call->valueB == &b ? call->number : -1);
  });
  DBI_RPC_DOCALL(db_, nullptr, nullptr, 7, &a, &b);
  DBI_RPC_DOCALL(db_, nullptr, nullptr, 7, &a, nullptr);
  EXPECT_THAT(numbers, ElementsAre(7, -1));

  EXPECT_EQ(DBI_DBHANDLE(db_, kDbiContextHandle), db_);
  EXPECT_EQ(driver_.TakeRequests(), (Requests{ProcedureCall, ProcedureCall}));
}

TEST_F(Connection, DbParmSettingsAreNumbersOrQuotedTexts) {
  EXPECT_THAT(Settings("A=1, C='it''s, too'"), ElementsAre("A=1", "C='it's, too'"));
  // A number ends at the first character that does not fit, so 12x gives 12 and -3 gives 0. A key
  // followed by a blank but no equals sign is dropped, while one at the very end counts as 0.
  EXPECT_THAT(Settings("\tA= 12x ,B=-3,dropped ,last"), ElementsAre("A=12", "B=0", "last=0"));
  // Without a blank before it, a comma does not end a key, and an open quote runs to the end of
  // the text.
  EXPECT_THAT(Settings("runs,on=2,Q='open"), ElementsAre("runs,on=2", "Q='open'"));
  EXPECT_THAT(Settings("  "), ElementsAre());

  // Nothing is compared here: damaged texts must not crash, and the block count in the fixture's
  // destructor shows whether one left memory behind. The last number exceeds 32 bits.
  support::Mutator mutator(1);
  for (int round = 0; round < 2000; ++round) {
    Settings(mutator.Mutate("SQLCache=20, Name='it''s, here',Flag ,N=99999999999"));
    DBI_REPLACEDBPARM(db_, "Name", "'x'");
  }
}

TEST_F(Connection, OneDbParmSettingIsReplacedOrAdded) {
  EXPECT_STREQ(DBI_REPLACEDBPARM(db_, "SQLCache", "20"), "SQLCache=20");
  DBI_NEWDBPARM(db_, "A='x,b=1',SQLCACHE=5,B=2");
  // Keys match without regard to case and keep their old spelling. The b=1 inside the quotes is
  // text, so the next call changes B=2.
  EXPECT_STREQ(DBI_REPLACEDBPARM(db_, "SQLCache", "20"), "A='x,b=1',SQLCACHE=20,B=2");
  EXPECT_STREQ(DBI_REPLACEDBPARM(db_, "b", "3"), "A='x,b=1',SQLCACHE=20,B=3");
  EXPECT_STREQ(DBI_REPLACEDBPARM(db_, "a", "4"), "A=4,SQLCACHE=20,B=3");
  // The record's own text is passed in as the new one and has to survive that; the result is the
  // SQLCACHE value.
  EXPECT_EQ(DBI_NEWDBPARM(db_, db_->dbParm), 20U);
}

TEST_F(Connection, TheStatementCacheKeepsThoseGivenBackLast) {
  Texts discarded;
  driver_.On(DiscardStatement, [&](DbiContext& context) {
    discarded.emplace_back(static_cast<SqlCacheEntry*>(context.parameter3.pointer)->text);
  });
  EXPECT_STREQ(DBI_SQLCACHESTATISTICS(db_, false), "");
  DBI_NEWDBPARM(db_, "SQLCache=2");
  for (const char* sql : {"one", " two", "three"}) Cache(sql);
  EXPECT_THAT(discarded, ElementsAre("one"));

  // A look-up ignores white space in front but not case, and it does not find an entry in use. TWO
  // and the second two are therefore the 2 misses counted below.
  EXPECT_EQ(LookUp("TWO"), nullptr);
  SqlCacheEntry* two = LookUp("\r\ntwo");
  EXPECT_EQ(LookUp("two"), nullptr) << "it is in use";
  GiveBack(two);
  EXPECT_STREQ(DBI_SQLCACHESTATISTICS(db_, true), "1 Cache Hits,2 Cache Misses,2 entries in Cache");

  DBI_NEWDBPARM(db_, "SQLCache=0");
  Cache("four");
  DBI_SQLCACHEFLUSHENTRIES(db_, db_->sqlCache);
  // With two places, "one" had to go when "three" came back. Then "two" was given back after
  // "three", so "three" is discarded before it.
  EXPECT_THAT(discarded, ElementsAre("one", "three", "two", "four"));

  SetError(*db_, -9, "earlier");
  // A null entry is reported to the driver, and the error already in the record stays.
  GiveBack(nullptr);
  EXPECT_EQ(driver_.TakeRequests().back(), ReportMissingEntry);
  EXPECT_EQ(db_->errorCode, -9);
}

TEST_F(Connection, ACachedDescriptionOutlivesTheColumnList) {
  DbiContext* db = Connect(folder_.Path("a.db"), "Create=1");
  DBI_STEP(db, "create table t(pay decimal(9,2) not null)");
  DBI_PREPARE(db, "select pay, 1 from t", 0);
  SqlCacheEntry* entry = DBI_SQLCACHEREGISTERSQLSTATEMENT(db, "select", db->result.pointer);
  EXPECT_TRUE(DBI_SQLCACHEREGISTERDESCRIBE(db, entry, DBI_DESCRIBE(db, 0)));
  DBI_CLEANUPCOLUMNLIST(db);

  // The list from the cache is cleaned up like the one from the describe, so it must not share
  // blocks with the description that the entry keeps.
  db->columnList = DBI_SQLCACHEREQUESTDESCRIBE(db, entry);
  EXPECT_THAT(Described<DbiColumnBlock>(db->columnList,
                                        [](const DbiColumnBlock& c) {
                                          return kernel::Format("%s %d,%d %d %d", c.name,
                                                                c.precision, c.scale, c.nullRule,
                                                                c.computed);
                                        }),
              ElementsAre("pay 9,2 21 0", "1 0,0 20 -1"));
  DBI_CLEANUPCOLUMNLIST(db);

  // Discarding the entry also ends the statement registered with it, so nothing is left to
  // execute.
  DBI_SQLCACHEDISCARDENTRY(db, entry, true);
  DBI_EXECUTE(db, false);
  EXPECT_STREQ(db->message, "no statement has been prepared");
}

}  // namespace
}  // namespace kxdata
