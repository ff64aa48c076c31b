#include "plugins/sqlite_driver/database.h"

#include <cstring>

#include "driver_kit/sql_text.h"
#include "kernel/saturate.h"
#include "kernel/scope.h"

namespace sqlite_driver {
namespace {

constexpr int kLockWaitMilliseconds = 2000;

bool HoldsStatement(std::string_view sql) {
  size_t position = kxdata::SkipSpaceAndComments(sql, 0);
  while (kxdata::CharAt(sql, position) == ';') {
    position = kxdata::SkipSpaceAndComments(sql, position + 1);
  }
  return position < sql.size();
}

/// The system's error of the last failed call on the main database's file, or else on its journal.
/// SQLite keeps it with each file, and tells the connection of it only for a failure while a
/// statement runs, not for one while it commits.
int LastFileError(sqlite3* handle) {
  int error = 0;
  sqlite3_file_control(handle, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
  sqlite3_file* journal = nullptr;
  if (error == 0 &&
      sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
      journal != nullptr && journal->pMethods != nullptr &&
      journal->pMethods->xFileControl != nullptr) {  // a journal in memory has none
    journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &error);
  }
  return error;
}

/// SQLite's words for a failure, with the system's reason where SQLite names none.
std::string MessageOf(sqlite3* handle) {
  std::string message = sqlite3_errmsg(handle);
  if ((sqlite3_errcode(handle) & 0xFF) != SQLITE_IOERR || message != sqlite3_errstr(SQLITE_IOERR)) {
    return message;
  }
  int systemError = sqlite3_system_errno(handle);
  if (systemError == 0) systemError = LastFileError(handle);
  if (systemError != 0) message.append(" (").append(std::strerror(systemError)).append(")");
  return message;
}

}  // namespace

Error::Error(sqlite3* handle) : Error(sqlite3_errcode(handle), MessageOf(handle)) {}

Statement::Statement(sqlite3* handle, std::string_view sql) {
  if (!HoldsStatement(sql)) throw Error(SQLITE_MISUSE, "the statement is empty");
  sqlite3_stmt* statement = nullptr;
  const char* rest = nullptr;
  if (sqlite3_prepare_v2(handle, sql.data(), kernel::Saturate<int>(sql.size()), &statement,
                         &rest) != SQLITE_OK) {
    throw Error(handle);
  }
  statement_.reset(statement);
  if (!statement || HoldsStatement(sql.substr(rest - sql.data()))) {
    throw Error(SQLITE_MISUSE, "only one statement can be run at a time");
  }
}

void Statement::Bind(int parameter, std::string_view text) {
  Check(sqlite3_bind_text64(Handle(), parameter, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::Bind(int parameter, int64_t number) {
  Check(sqlite3_bind_int64(Handle(), parameter, number));
}

bool Statement::Step() {
  const int outcome = sqlite3_step(Handle());
  if (outcome == SQLITE_ROW) return true;
  const kernel::ScopeExit reset([&] { Reset(); });
  if (outcome != SQLITE_DONE) throw Error(sqlite3_db_handle(Handle()));
  return false;
}

std::string_view Statement::Text(int column) const {
  return kernel::View(reinterpret_cast<const char*>(sqlite3_column_text(Handle(), column)));
}

Database::Database(const std::string& path, Missing missing) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                    (missing == Missing::Create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
  handle_.reset(handle);
  if (opened != SQLITE_OK) throw Error(handle);

  sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
  // Else a misspelt name in double quotes would pass for a text.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Opening reads nothing, so a file that is no database would only fail later.
  Query("SELECT 1 FROM sqlite_schema").Step();
}

template <typename Step>
auto Database::WaitingOnce(Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const Error& error) {
    // Without a transaction each statement stands alone, and may wait for itself.
    if ((error.SqliteCode() & 0xFF) == SQLITE_BUSY && !autoCommit_) WaitForLocks(false);
    throw;
  }
}

void Database::WaitForLocks(bool wait) {
  if (wait == waitsForLocks_) return;
  sqlite3_busy_timeout(Handle(), wait ? kLockWaitMilliseconds : 0);
  waitsForLocks_ = wait;
}

void Database::BeginFor(bool writes) {
  if (InTransaction()) return;
  lost_ = lost_ || begun_;
  begun_ = false;
  if (!autoCommit_ && writes) {
    // A file that may only be read refuses every row alike: the transaction says so once.
    if (sqlite3_db_readonly(Handle(), "main") == 1) {
      throw Error(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY));
    }
    // The write lock is taken at the start, so that a transaction never waits for it halfway.
    WaitingOnce([&] { return Query("BEGIN IMMEDIATE").Step(); });
  }
}

bool Database::Start(Statement& statement) {
  BeginFor(statement.Writes());
  changesBefore_ = sqlite3_total_changes64(Handle());
  bool hasRow = false;
  try {
    hasRow = WaitingOnce([&] { return statement.Step(); });
  } catch (const Error& error) {
    // A full disk, for one, makes SQLite undo the whole transaction; the commit says why.
    if (begun_ && !InTransaction() && !lostTo_) lostTo_ = error;
    throw;
  }
  begun_ = InTransaction();
  return hasRow;
}

Database::AllOrNothing::AllOrNothing(Database& database) : database_(database) {
  database.BeginFor(true);
  database.Run(database.savepoint_, "SAVEPOINT block");
}

Database::AllOrNothing::~AllOrNothing() {
  if (kept_) return;
  try {
    if (database_.InTransaction()) {
      database_.Query("ROLLBACK TO block").Step();
      database_.Query("RELEASE block").Step();
      database_.begun_ = database_.InTransaction();
    } else if (database_.autoCommit_) {
      database_.begun_ = false;  // SQLite has undone all, and there was nothing else to undo
    }
  } catch (const Error&) {  // the error that ended the statements is the one to report
  }
}

void Database::AllOrNothing::Keep() {
  database_.Run(database_.release_, "RELEASE block");
  database_.begun_ = database_.InTransaction();
  kept_ = true;
}

void Database::Run(Statement& kept, std::string_view sql) {
  if (!kept) kept = Statement(Handle(), sql);
  kept.Step();
}

int64_t Database::ChangedRows() const {
  // A statement that is no INSERT, UPDATE or DELETE leaves the previous count standing.
  return sqlite3_total_changes64(Handle()) == changesBefore_ ? 0 : sqlite3_changes64(Handle());
}

void Database::SetAutoCommit(bool autoCommit) {
  if (autoCommit && !autoCommit_) Commit();
  autoCommit_ = autoCommit;
}

void Database::Commit() {
  if (lost_ || (begun_ && !InTransaction())) {
    Error cause =
        lostTo_.value_or(Error(SQLITE_ABORT, "the transaction was rolled back after an error"));
    Rollback();
    throw cause;
  }
  if (InTransaction()) Query("COMMIT").Step();
  begun_ = false;
  WaitForLocks(true);
}

void Database::Rollback() {
  WaitForLocks(true);
  begun_ = lost_ = false;
  lostTo_.reset();
  if (InTransaction()) Query("ROLLBACK").Step();
}

}  // namespace sqlite_driver
