#include "plugins/sqlite_driver/session.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "driver_kit/blocks.h"
#include "driver_kit/db_parm.h"
#include "kernel/ascii.h"
#include "plugins/sqlite_driver/schema.h"

namespace sqlite_driver {
namespace {

/// The driver block of a record. A pool block owns no other memory, so it only points the way.
struct SessionLink {
  Session* session;
};

std::vector<const Session*>& AllSessions() {
  static std::vector<const Session*> sessions;
  return sessions;
}

std::optional<int32_t> Setting(const DbiContext& context, std::string_view key) {
  return kxdata::DbParmNumber(kernel::View(context.dbParm), key);
}

std::shared_ptr<Database> OpenFile(const DbiContext& context) {
  const std::string path(kernel::View(context.connectString1));
  if (path.empty()) throw Error(SQLITE_CANTOPEN, "no database file is named");
  const bool create = Setting(context, "Create").value_or(0) != 0;
  try {
    return std::make_shared<Database>(path,
                                      create ? Database::Missing::Create : Database::Missing::Fail);
  } catch (const Error& error) {
    throw Error(error.SqliteCode(), error.what() + (": " + path));
  }
}

}  // namespace

Session& Session::Of(DbiContext& context) {
  if (!context.driverBlock) {
    auto session = std::make_unique<Session>(context);
    auto* link = kxdata::PoolOf(context).New<SessionLink>();
    link->session = session.release();
    context.driverBlock = link;
  }
  return *static_cast<SessionLink*>(context.driverBlock)->session;
}

void Session::End(DbiContext& context) {
  const std::unique_ptr<Session> session(&Of(context));
  kxdata::Reset(context.driverBlock);
}

Session::Session(DbiContext& context) : context_(context) { AllSessions().push_back(this); }

Session::~Session() { std::erase(AllSessions(), this); }

void Session::Connect() {
  if (std::exchange(awaitsConnect_, false)) return;
  Disconnect();
  if (kernel::View(context_.connectString2).empty()) {
    kxdata::Reset(context_.connectString2, kxdata::NewText(kxdata::PoolOf(context_), kMainSchema));
  }
  database_ = OpenFile(context_);
  context_.driverHandle = database_->Handle();
  ApplyDbParm();
}

void Session::Share(const Session& parent) {
  context_.driverHandle = parent.Connected().Handle();
  database_ = parent.database_;
  awaitsConnect_ = true;
}

void Session::Disconnect() {
  cursor_.reset();
  writer_ = {};
  database_.reset();
  context_.driverHandle = nullptr;
}

void Session::ApplyDbParm() {
  if (database_) database_->SetAutoCommit(Setting(context_, "AutoCommit").value_or(0) != 0);
}

Database& Session::Connected() const {
  if (!database_) throw Error(SQLITE_MISUSE, "not connected to a database");
  return *database_;
}

Cursor& Session::Current() {
  if (!cursor_) throw Error(SQLITE_MISUSE, "no statement has been prepared");
  return *cursor_;
}

DpBoundStyle Session::BeginBoundWriting() {
  writer_ = {};
  const int32_t style = Setting(context_, "BindStyle").value_or(kDpPlainPlaceholders);
  return DpBoundStyle{std::min<int32_t>(style, kDpPlainPlaceholders)};
}

intptr_t Session::Prepare(std::string_view sql) {
  cursor_.reset();
  cursor_.emplace(Connected(), sql);
  return ++cursorNumber_;
}

void Session::Discard(intptr_t statement) {
  if (statement == cursorNumber_) cursor_.reset();
}

void Session::Execute() {
  boundRowCount_.reset();
  Cursor& cursor = Current();
  cursor.Execute(cursor.Prepared().ColumnCount() > 0 && FileIsShared());
}

void Session::Cancel() {
  if (cursor_) cursor_->Cancel();
}

void Session::PrepareBound(std::string_view sql) {
  Database& database = Connected();
  writer_.Prepare(database, sql);
  if (writer_.Writes()) database.BeginWriting();
}

void Session::ExecuteBound() {
  boundRowCount_ = 0;
  boundRowCount_ = writer_.Execute(Connected());
}

int64_t Session::RowCount() const {
  return boundRowCount_.value_or(cursor_ ? cursor_->RowCount() : 0);
}

const char* Session::Lend(std::string text) {
  lentText_ = std::move(text);
  return lentText_.c_str();
}

bool Session::FileIsShared() const {
  return std::ranges::any_of(AllSessions(), [&](const Session* other) {
    if (other == this || !other->database_) return false;
    std::error_code ignored;
    return other->database_ == database_ ||
           std::filesystem::equivalent(other->database_->Path(), database_->Path(), ignored);
  });
}

}  // namespace sqlite_driver
