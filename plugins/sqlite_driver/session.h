#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kxdata/records.h"
#include "plugins/sqlite_driver/bound_writer.h"
#include "plugins/sqlite_driver/cursor.h"
#include "plugins/sqlite_driver/ddl.h"

namespace sqlite_driver {

/// What the driver keeps for one DbiContext.
class Session {
 public:
  /// The record's session, which is made at its first request.
  static Session& Of(DbiContext& context);
  static void End(DbiContext& context);

  explicit Session(DbiContext& context);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  /// Opens the file that the record names, unless it has just been given its parent's connection.
  void Connect();
  void Share(const Session& parent);
  void Disconnect();
  void ApplyDbParm();

  /// Each throws when there is none.
  Database& Connected() const;
  Cursor& Current();

  /// Starts a run of bound statements afresh, since their tables may have changed.
  DpBoundStyle BeginBoundWriting();

  /// Makes `sql` the current statement, and returns a number that stands for it.
  intptr_t Prepare(std::string_view sql);
  void Discard(intptr_t statement);
  void Execute();
  void Cancel();

  /// A statement that writes also begins its transaction, so that a file locked by another
  /// connection fails the statement, and not each of its rows.
  void PrepareBound(std::string_view sql);
  void BindRow(const KxList* parameters) { writer_.Bind(parameters); }
  void ExecuteBound();
  size_t GatheredRows() const { return writer_.GatheredRows(); }
  void EndBoundBlock() { writer_.EndBlock(Connected()); }
  void SettleBoundRows(bool rollback) { writer_.Settle(Connected(), rollback); }

  /// Of the statement that ran last, whether bound or not.
  int64_t RowCount() const;

  /// Keeps a text for the caller until the next one.
  const char* Lend(std::string text);

  /// The "?" markers that were replaced in the statement being described.
  intptr_t markerCount = 0;

  /// The table that the last CREATE TABLE statement written makes.
  std::optional<TableStatement> madeTable;

 private:
  /// Whether another record is connected to this file, and so may want to write while this reads.
  bool FileIsShared() const;

  DbiContext& context_;
  std::shared_ptr<Database> database_;
  bool awaitsConnect_ = false;
  std::optional<Cursor> cursor_;
  intptr_t cursorNumber_ = 0;
  BoundWriter writer_;
  std::optional<int64_t> boundRowCount_;
  std::string lentText_;
};

}  // namespace sqlite_driver
