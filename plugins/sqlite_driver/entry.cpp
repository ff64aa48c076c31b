// The driver's entry point: takes each request apart and hands it to the code that answers it.

#include <exception>
#include <string>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "plugins/sqlite_driver/catalog.h"
#include "plugins/sqlite_driver/ddl.h"
#include "plugins/sqlite_driver/describe.h"
#include "plugins/sqlite_driver/session.h"
#include "plugins/sqlite_driver/syntax.h"

namespace sqlite_driver {
namespace {

/// The record that a parameter points to.
template <typename Record>
Record& Required(DbiValue parameter) {
  // The cast cannot check the type, so each case must name the record that its request really
  // passes. A null becomes an error that DriverEntry reports.
  if (!parameter.pointer) throw Error(SQLITE_MISUSE, "the request lacks a parameter");
  return *static_cast<Record*>(parameter.pointer);
}

/// Each of the Serve functions answers one family of requests, and is false for all others.
class RequestServer {
 public:
  // A server lives for one request. It holds references to the context, its session and its
  // result, so what a case writes to result_ is at once in the caller's context.
  explicit RequestServer(DbiContext& context)
      : context_(context), session_(Session::Of(context)), result_(context.result) {}

  void Serve() {
    // Gathered rows are written before anything else can see the table or end the transaction.
    constexpr DbiRequest kBoundRowRequests[] = {PrepareBound, BindRow, ExecuteBound, EndBoundBlock,
                                                RowCount};
    // The listed requests are exempt because they work on the gathered rows themselves: if BindRow
    // settled them first, every row would be written on its own instead of joining the block.
    if (session_.GatheredRows() > 0 &&
        std::ranges::count(kBoundRowRequests, context_.request) == 0) {
      session_.SettleBoundRows(context_.request == Rollback);
    }
    // The first family that knows the request ends the chain. ServeQuestions overwrites
    // result_.number even when it returns false, so the families before it must have returned true
    // to keep their answer, and those after it start from zero.
    if (ServeRows() || ServeStatements() || ServeConnection() || ServeWords() || ServeQuestions() ||
        ServeTables() || ServeDdl() || ServeCatalog()) {
      return;
    }
    throw Error(SQLITE_MISUSE,
                kernel::Format("request %u is not supported by SQLite", context_.request));
  }

 private:
  using enum DbiRequest;

  bool ServeRows() {
    switch (context_.request) {
      case FetchNext: Fetched(session_.Current().FetchNext()); break;
      case FetchFirst: Fetched(session_.Current().FetchRow(1)); break;
      case FetchLast: Fetched(session_.Current().FetchLast()); break;
      case FetchPrevious: Fetched(session_.Current().FetchRelative(-1)); break;
      // Here the parameter is a row's number, counted from 1 as FetchFirst shows; for
      // FetchRelative it is a signed distance from the current row, where -1 is the row before.
      case FetchRandom: Fetched(session_.Current().FetchRow(Third().number)); break;
      case FetchRelative: Fetched(session_.Current().FetchRelative(Third().number)); break;
      case PrepareBound: session_.PrepareBound(Text()); break;
      case BindRow: session_.BindRow(Third().list); break;
      case ExecuteBound: session_.ExecuteBound(); break;
      case EndBoundBlock:
        // On failure the caller learns how many rows to send again.
        result_.number = static_cast<intptr_t>(session_.GatheredRows());
        // This call may throw, which skips the reset below: with 40 rows gathered, a failure
        // leaves 40 in the result and a success leaves 0.
        session_.EndBoundBlock();
        result_.number = 0;
        break;
      case RowCount: result_.number = session_.RowCount(); break;
      default: return false;
    }
    return true;
  }

  bool ServeStatements() {
    switch (context_.request) {
      case Prepare:
      case PrepareImmediate: result_.number = session_.Prepare(Text()); break;
      // The Statement that Query returns is dropped without a step, so the text is prepared but
      // not run.
      case CheckStatement: Connected().Query(Text()); break;
      case Bind: session_.Current().Bind(context_.columnList); break;
      case Execute:
      case ExecuteImmediate: session_.Execute(); break;
      case Cancel: session_.Cancel(); break;
      case DiscardStatement:
        // Prepare hands out its statement as a number, and the cache entry holds it as a pointer.
        // Going through DbiValue reads the same bits as a number again.
        session_.Discard(DbiValue{.pointer = Required<SqlCacheEntry>(Third()).statement}.number);
        break;
      case Describe:
      case EndDescribeOutput:
        // This can run a copy of the current statement to find the types, so it may cost as much
        // as a fetch of many rows.
        context_.columnList = DescribeResult(Connected(), session_.Current().Prepared(), Pool());
        break;
      case BeginDescribeInput:
      case BeginDescribeOutput:
        // Parameters are described in three steps that share markerCount: a Begin request resets
        // it, each MarkerText adds one, and EndDescribeInput makes that many blocks. Three markers
        // thus give ?1, ?2 and ?3. Without the reset, markers of an earlier statement would be
        // counted again.
        session_.markerCount = 0;
        result_.number = 1;
        break;
      case MarkerText:
        ++session_.markerCount;
        result_.text = "NULL";
        break;
      case EndDescribeInput:
        context_.columnList = DescribeParameters(session_.markerCount, Pool());
        break;
      // The last column of a query plan's rows is its readable detail, which is the one that
      // AnswerLines keeps.
      case ExecutionPlan: AnswerLines("EXPLAIN QUERY PLAN " + std::string(Text())); break;
      // SQLite's 'now' is in UTC, and %f gives the seconds with three decimals, such as 07.125.
      case ServerTimestamp: AnswerLines("SELECT strftime('%Y-%m-%d %H:%M:%f', 'now')"); break;
      default: return false;
    }
    return true;
  }

  bool ServeConnection() {
    switch (context_.request) {
      case Login:  // a file has no users
      case CursorConnected: break;
      case Connect:
      case ConnectFromRecord: session_.Connect(); break;
      case BindClone: session_.Share(Session::Of(Required<DbiContext>(Third()))); break;
      case ApplyDbParm: session_.ApplyDbParm(); break;
      case Disconnect: session_.Disconnect(); break;
      // Returning true after this ends Serve at once, without another use of session_. Keep it so
      // when adding steps after the families.
      case Terminate: Session::End(context_); break;
      case NativeHandle: context_.parameter3.pointer = Connected().Handle(); break;
      case OpenCursor:
      case BeginTransaction: Connected(); break;  // a transaction begins at its first write
      case Commit: Connected().Commit(); break;
      case Rollback: Connected().Rollback(); break;
      case WithoutTransactions: result_.number = Connected().AutoCommits(); break;
      case TypedBoundStyle:
      case BoundStyle: result_.number = session_.BeginBoundWriting(); break;
      default: return false;
    }
    return true;
  }

  bool ServeWords() {
    switch (context_.request) {
      case CheckIdentifier:
        // Fail records the error and returns, so the request still counts as served and does not
        // reach the "not supported" error.
        if (!IsIdentifier(kernel::View(Third().text))) Fail({SQLITE_ERROR, "not an identifier"});
        break;
      case DelimitWord: WriteDelimited(Text(), &Required<char>(Third())); break;
      // The literal is a local string, so it is lent by the session: result_.text is a bare
      // pointer that the caller reads after this request has returned.
      case DateLiteral: Lend(LiteralOf(Required<DateTimeValue>(Third()))); break;
      case DecimalLiteral: Lend(LiteralOf(Required<DecimalValue>(Third()))); break;
      case DoubleLiteral: Lend(LiteralOf(Required<double>(Third()))); break;
      case ClauseEndWords: result_.words = kClauseEndWords; break;
      case AfterTableWords: result_.words = kAfterTableWords; break;
      case ParseFrom: ParseJoinedTables(context_, OwnerOr(nullptr)); break;
      case OuterJoinSyntax: PhraseOuterJoin(Required<DbiOuterJoin>(First())); break;
      case TypeList: result_.list = NewTypeList(Pool()); break;
      // SQLite has no stored procedures, so the list is an empty one rather than an error.
      case ProcedureList: result_.list = KxList::Create(Pool()); break;
      default: return false;
    }
    return true;
  }

  /// The requests whose answer is always the same.
  bool ServeQuestions() {
    constexpr DbiRequest kAnsweredYes[] = {
        CursorShares,      GridCursorAllowed,  GridCursorShares,
        DdlInTransaction,  SupportsFetchFirst, SupportsFetchPrior,
        SupportsFetchLast, DescribePrepared,   OuterJoinsInFrom};
    constexpr DbiRequest kAnsweredZero[] = {
        SupportsPositioned, BeforeTableWords,    UnsupportedFromWords, ParseColumnList,
        ParseWhere,         QualifyTables,       OmitsOwner,           MarksOuterTables,
        CatalogOwner,       ResolvesWholeSelect, SupportsPrimaryKeys,  TransferAttributes};
    // The count is itself the answer, 1 for a request in the first list, so none may be listed
    // there twice. A request whose answer is zero must stand in the second list, or it would pass
    // for an unknown one and end in an error.
    result_.number = std::ranges::count(kAnsweredYes, context_.request);
    return result_.number != 0 || std::ranges::count(kAnsweredZero, context_.request) != 0;
  }

  bool ServeTables() {
    switch (context_.request) {
      case UserTables: result_.list = Tables().Tables(OwnerOr(nullptr), Schema::Kind::User); break;
      case SystemTables:
        // The request brings a list of its own in the third parameter. It is taken out of the
        // context before it is freed, so that no pointer to it stays behind if the query below
        // throws.
        kxdata::FreeList(std::exchange(context_.parameter3.list, nullptr), kxdata::FreeTable);
        result_.list = Tables().Tables(OwnerOr(nullptr), Schema::Kind::System);
        break;
      case OneTable:
        result_.list = Tables().OneTable(Named());
        // OneTable gives null, not an empty list, for a table that does not exist; here that
        // becomes an error.
        if (!result_.list) ThrowNoSuchTable(Named());
        break;
      case TableColumns: result_.list = Tables().Columns(Named()); break;
      // Each index block keeps a pointer to the caller's table block, which must therefore live as
      // long as the list does.
      case TableIndexes: result_.list = Tables().Indexes(NameOf(Table()), &Table()); break;
      case IndexColumns:
        Tables().FillIndexColumns(NameOf(Table()), Required<DbiIndexBlock>(Third()));
        break;
      case HasOwnPrimaryKey: result_.number = Tables().HasPrimaryKey(NameOf(Table())); break;
      // The pointer is null for a table without a primary key, and also for one whose key is shown
      // among its indexes instead.
      case PrimaryKey: result_.pointer = Tables().PrimaryKey(NameOf(Table()), &Table()); break;
      case ForeignKeys: result_.list = Tables().ForeignKeys(NameOf(Table())); break;
      case PrimaryKeyReferences: result_.list = Tables().ReferringTables(Named()); break;
      case UniqueKey: result_.buffer = Tables().UniqueKey(Named()); break;
      case ViewText: result_.buffer = Tables().ViewText(Named()); break;
      case ForeignKeyOptions:
        // The record is assigned as a whole, so what it held before is gone and the fields not
        // named here take their defaults.
        Required<DbiForeignKeyOptions>(Third()) = {.supported = 1,
                                                   .deleteRestrict = 1,
                                                   .deleteCascade = 1,
                                                   .deleteSetNull = 1,
                                                   .deleteSetDefault = 1};
        break;
      default: return false;
    }
    return true;
  }

  bool ServeDdl() {
    switch (context_.request) {
      case DropTableSyntax:
        for (const auto* table : Blocks()) Append(DropTableStatement(NameOf(*table)));
        break;
      case CreateTableSyntax:
        for (const auto* table : Blocks()) {
          // emplace replaces the statement remembered before. After a request for tables a and b,
          // it is b's statement that a later key can join.
          Append(session_.madeTable.emplace(NameOf(*table), table->columns).Text());
        }
        break;
      case CreateIndexSyntax:
        for (const auto* table : Blocks()) AppendIndexes(*table);
        break;
      case CreatePrimaryKeySyntax: {
        const auto& key = Required<DbiPrimaryKeyBlock>(Third());
        // The table pointer inside the key block goes through Required as well, so a key without a
        // table gives an error here rather than a null dereference.
        const TableName table = NameOf(Required<DbiTableBlock>({.pointer = key.table}));
        // The key goes into the CREATE TABLE text where that is possible; a statement of its own
        // is the fallback. Doing both would make the key twice.
        if (!JoinKeyToTable(table, kernel::FieldText(key.name), KeyColumns(key))) {
          Append(CreateKeyStatement(Connected(), table, key));
        }
        break;
      }
      default: return false;
    }
    return true;
  }

  bool ServeCatalog() {
    switch (context_.request) {
      case FormatHash: result_.hash = Attributes().Formats(); break;
      case ValidationHash: result_.hash = Attributes().ValidationRules(); break;
      case EditStyleHash: result_.hash = Attributes().EditStyles(); break;
      case TableAttributes: result_.list = Attributes().TableAttributes(Named()); break;
      case ColumnAttributes:
        result_.list = Attributes().ColumnAttributes(Named(), Required<DbiColumnBlock>(Third()));
        break;
      case CatalogInsertSyntax:
        for (const auto* table : Blocks()) Attributes().AppendInserts(NameOf(*table), *table);
        break;
      case CatalogDeleteSyntax:
        for (const auto* table : Blocks()) Attributes().AppendDeletes(NameOf(*table));
        break;
      case EditStyleSyntax: Attributes().AppendEditStyleRows(Third().list); break;
      default: return false;
    }
    return true;
  }

  DbiValue First() const { return context_.parameter1; }
  DbiValue Third() const { return context_.parameter3; }
  std::string_view Text() const { return kernel::View(First().text); }
  DbiTableBlock& Table() const { return Required<DbiTableBlock>(First()); }
  std::vector<DbiTableBlock*> Blocks() const { return kxdata::Items<DbiTableBlock>(Third().list); }

  /// `owner`, or the connection's default for an empty one.
  std::string_view OwnerOr(const char* owner) const {
    // There are two fallbacks: an empty or null owner gives connectString2, and if that is empty
    // too, kMainSchema.
    if (kernel::View(owner).empty()) owner = context_.connectString2;
    return kernel::View(owner).empty() ? kMainSchema : owner;
  }

  /// The table that the request names.
  TableName Named() const { return {OwnerOr(context_.ownerParameter), Text()}; }
  TableName NameOf(const DbiTableBlock& table) const {
    return {OwnerOr(table.owner), kernel::FieldText(table.name)};
  }

  kxdata::Pool Pool() const { return kxdata::PoolOf(context_); }
  Database& Connected() const { return session_.Connected(); }
  Schema Tables() const { return {Connected(), Pool()}; }
  Catalog Attributes() const { return {Connected(), context_}; }

  void Fail(const Error& error) { kxdata::SetError(context_, error.DriverCode(), error.what()); }
  // Running out of rows is not thrown as an error; it is a code of its own, which DriverEntry
  // returns like any other.
  void Fetched(bool hasRow) { context_.errorCode = hasRow ? kDbiSuccess : kDbiEndOfData; }
  void Lend(std::string text) { result_.text = session_.Lend(std::move(text)); }
  void Append(std::string_view statement) { kxdata::AppendStatement(context_, statement); }

  void AppendIndexes(const DbiTableBlock& table) {
    const auto columns = kxdata::Items<DbiColumnBlock>(table.columns);
    for (const auto* index : kxdata::Items<DbiIndexBlock>(table.indexes)) {
      // Every index in the block is taken to be on the columns that the block lists. A unique one
      // that has joined the table's statement is skipped, as its own statement would add a second
      // index for the same key.
      if (index->unique && JoinKeyToTable(NameOf(table), kernel::FieldText(index->name), columns)) {
        continue;
      }
      Append(CreateIndexStatement(Connected(), NameOf(table), *index, columns));
    }
  }

  /// Puts a unique key into the statement that makes its table, while that is still to run.
  bool JoinKeyToTable(TableName table, std::string_view keyName,
                      std::span<DbiColumnBlock* const> columns) {
    const std::optional<TableStatement>& made = session_.madeTable;
    std::vector<std::string_view> names;
    for (const DbiColumnBlock* column : columns) names.push_back(kernel::View(column->name));
    // TakesKey accepts no key of more than one column, which is what lets the code below use
    // names[0] alone.
    if (!made || !made->Makes(table) || !made->TakesKey(Connected(), names)) {
      return false;
    }
    for (auto* statement : kxdata::Items<DbiSyntaxEntry>(context_.syntaxList)) {
      // The entry is found by its exact text. Once a key has joined, the text differs from
      // made->Text(), so a second key finds no match, gets false and becomes an index of its own.
      // The same happens when the statement is no longer in the list.
      if (kernel::View(statement->text) != made->Text()) continue;
      kxdata::Reset(statement->text,
                    kxdata::NewText(Pool(), made->WithKey(Connected(), keyName, names[0])));
      return true;
    }
    return false;
  }

  /// Answers with the last column of a query's rows, one a line.
  void AnswerLines(const std::string& sql) {
    std::string lines;
    for (Statement row = Connected().Query(sql); row.Step();) {
      // Line breaks go between rows, not after the last: "a" and "b" give "a\r\nb". No rows give
      // an empty text.
      lines.append(lines.empty() ? "" : "\r\n").append(row.Text(row.ColumnCount() - 1));
    }
    result_.buffer = kxdata::NewText(Pool(), lines);
  }

  static void WriteDelimited(std::string_view word, char* buffer) {
    // An empty answer tells the caller that the word can stand as it is. The buffer's size is not
    // passed in, so the caller must provide room for the quoted word and its NUL.
    const std::string delimited = NeedsDelimiters(word) ? Identifier(word) : "";
    kernel::CopyToField({buffer, delimited.size() + 1}, delimited);
  }

  DbiContext& context_;
  Session& session_;
  DbiValue& result_;
};

}  // namespace
}  // namespace sqlite_driver

KX_BEGIN_EXPORTS

/// Returns the error code.
intptr_t DriverEntry(DbiContext* context) {
  using sqlite_driver::Error;
  // Success is never written explicitly outside the fetches, so the code returned at the end is
  // right only if the last request's error is cleared first.
  kxdata::ClearError(*context);
  context->result = {};
  try {
    sqlite_driver::RequestServer(*context).Serve();
  } catch (const Error& error) {
    kxdata::SetError(*context, error.DriverCode(), error.what());
  } catch (const std::exception&) {
    // Any other standard exception, std::bad_alloc among them, is reported as a lack of memory, so
    // that none of them crosses the exported function into its caller.
    kxdata::SetError(*context, Error::DriverCodeOf(SQLITE_NOMEM), sqlite3_errstr(SQLITE_NOMEM));
  }
  return context->errorCode;
}

KX_END_EXPORTS
