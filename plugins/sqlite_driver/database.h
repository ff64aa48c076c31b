// SQLite's connections and statements as objects. Failures are thrown as Error.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kernel/ascii.h"

namespace sqlite_driver {

class Error : public std::runtime_error {
 public:
  Error(int sqliteCode, const std::string& message) : runtime_error(message), code_(sqliteCode) {}

  /// The last error of a connection. Where SQLite only says that reading or writing the file
  /// failed, the system's reason follows in parentheses, as in "disk I/O error (File too large)".
  explicit Error(sqlite3* handle);

  int SqliteCode() const { return code_; }

  /// SQLite's own codes would read as "end of data" or "warning", so they are moved out of the way.
  static int32_t DriverCodeOf(int sqliteCode) { return -(1000 + sqliteCode); }
  int32_t DriverCode() const { return DriverCodeOf(code_); }

 private:
  int code_;
};

class Statement {
 public:
  Statement() = default;

  /// `sql` must be exactly one statement.
  Statement(sqlite3* handle, std::string_view sql);

  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* Handle() const { return statement_.get(); }
  int ColumnCount() const { return sqlite3_column_count(Handle()); }
  bool Writes() const { return sqlite3_stmt_readonly(Handle()) == 0; }

  /// Parameters count from 1.
  void Bind(int parameter, std::string_view text);
  void Bind(int parameter, int64_t number);

  /// Throws unless `code` is SQLITE_OK.
  void Check(int code) const {
    if (code != SQLITE_OK) throw Error(sqlite3_db_handle(Handle()));
  }

  /// Moves to the next row. Without one, and on an error, the statement is ready to run again.
  bool Step();
  void Reset() { sqlite3_reset(Handle()); }

  /// Columns count from 0. Null reads as empty or as 0.
  std::string_view Text(int column) const;
  int64_t Number(int column) const { return sqlite3_column_int64(Handle(), column); }

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };

  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

/// One connection to a file. A transaction begins by itself at the first statement that writes, and
/// holds the file's write lock from its start. A lock held by another connection is waited for once
/// in a transaction: after one wait in vain, the statements up to the next commit or rollback fail
/// at once, so that a locked file costs one wait and not one for each row.
class Database {
 public:
  enum class Missing : bool { Fail, Create };

  /// An empty path makes a temporary database.
  Database(const std::string& path, Missing missing);

  sqlite3* Handle() const { return handle_.get(); }

  /// The full path of the file; empty for a temporary database.
  std::string_view Path() const { return kernel::View(sqlite3_db_filename(Handle(), "main")); }

  /// A statement with its parameters bound, ready for its first Step.
  template <typename... Values>
  Statement Query(std::string_view sql, const Values&... values) const {
    Statement statement(Handle(), sql);
    int parameter = 0;
    (statement.Bind(++parameter, values), ..., void(parameter));
    return statement;
  }

  /// Takes the first Step of a caller's statement, inside a transaction if it writes.
  bool Start(Statement& statement);

  /// Begins the transaction of statements that are about to write, unless one is open or every
  /// statement commits. Throws when the file is locked.
  void BeginWriting() { BeginFor(true); }

  /// While it lasts, the statements started change all or nothing: unless it is kept, their
  /// changes are undone when it ends.
  class AllOrNothing {
   public:
    explicit AllOrNothing(Database& database);
    AllOrNothing(const AllOrNothing&) = delete;
    AllOrNothing& operator=(const AllOrNothing&) = delete;
    ~AllOrNothing();

    void Keep();

   private:
    Database& database_;
    bool kept_ = false;
  };

  /// The rows that the statement last started has changed.
  int64_t ChangedRows() const;

  /// Without transactions every statement is committed at once.
  bool AutoCommits() const { return autoCommit_; }
  void SetAutoCommit(bool autoCommit);

  /// Each does nothing outside a transaction.
  void Commit();
  void Rollback();

 private:
  struct Closer {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
  };

  bool InTransaction() const { return sqlite3_get_autocommit(Handle()) == 0; }

  /// What a statement needs before it starts.
  void BeginFor(bool writes);

  /// Runs a statement that the connection keeps prepared, since it runs for every block.
  void Run(Statement& kept, std::string_view sql);

  /// Runs `step`; a lock that it waited for in vain is not waited for again in this transaction.
  template <typename Step>
  auto WaitingOnce(Step step) -> decltype(step());
  void WaitForLocks(bool wait);

  std::unique_ptr<sqlite3, Closer> handle_;
  Statement savepoint_;
  Statement release_;
  bool autoCommit_ = false;
  bool begun_ = false;  ///< A transaction was open after the last statement that succeeded.
  bool lost_ = false;   ///< SQLite has rolled back work that the caller still counts on.
  bool waitsForLocks_ = true;
  std::optional<Error> lostTo_;  ///< The failure that made SQLite roll it back, where known.
  int64_t changesBefore_ = 0;
};

}  // namespace sqlite_driver
