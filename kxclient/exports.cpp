#include <algorithm>
#include <span>
#include <utility>

#include "kernel/ascii.h"
#include "kernel/guarded.h"
#include "kxclient/dblib_bridge.h"
#include "kxclient/message_queue.h"
#include "kxclient/process_list.h"
#include "kxclient/task_table.h"

namespace kxclient {
namespace {

// A driver has no connection handle yet when these are reported, so it fetches them under 0.
constexpr int32_t kMessagesWithoutConnection[] = {4002, 23103, 23110};
constexpr int32_t kErrorsWithoutConnection[] = {10000, 10003, 10004, 10029, 10040};

constexpr int16_t kTimeOutError = 10024;

MessageQueue messageQueue;
ProcessList processList;
ClientTaskTable taskTable;
bool firstCall = true;

/// What was lost for want of memory; for a debugger.
[[gnu::used]] uint16_t lostRecordCount = 0;

void CountIfLost(bool kept) {
  if (!kept) ++lostRecordCount;
}

void QueueDbMessage(DbMessageRecord fields, const char* text,
                    std::span<const int32_t> numbersWithoutConnection) {
  if (std::ranges::count(numbersWithoutConnection, fields.number) > 0) fields.connection = 0;
  CountIfLost(messageQueue.Append(fields, kernel::View(text)));
}

}  // namespace
}  // namespace kxclient

using namespace kxclient;

void DBLIB_TASKINIT() {
  if (std::exchange(firstCall, false)) taskTable.Clear();
}

int16_t DBLIB_DBINIT() {
  return kernel::Guarded(ClientTaskTable::kFull, [] {
    return taskTable.AddConnection(_DBWINMESSAGEHANDLER, _DBWINERRORHANDLER);
  });
}

int16_t DBLIB_DECRCONNECTS() { return taskTable.RemoveConnection(); }

int16_t _DBWINERRORHANDLER(int16_t connection, int16_t severity, int16_t number, int16_t,
                           const char* text) {
  QueueDbMessage(
      {.connection = connection, .kind = kDbClientError, .number = number, .severity = severity},
      text, kErrorsWithoutConnection);
  return number == kTimeOutError ? kDbTimeOut : kDbCancel;
}

int16_t _DBWINMESSAGEHANDLER(int16_t connection, int32_t number, int16_t, int16_t severity,
                             const char* text) {
  QueueDbMessage(
      {.connection = connection, .kind = kDbServerMessage, .number = number, .severity = severity},
      text, kMessagesWithoutConnection);
  return 0;
}

DbMessageRecord* DBLIB_GETERROR(int32_t connection) { return messageQueue.FetchFirst(connection); }

DbMessageRecord* DBLIB_GETNEXTERROR(int32_t connection, const DbMessageRecord* record) {
  return messageQueue.FetchAfter(record, connection);
}

void DBLIB_REMOVEERROR(DbMessageRecord* record) { messageQueue.Remove(record); }

int16_t DBLIB_REPLACEERRORMSG(DbMessageRecord* record, const char* text) {
  CountIfLost(messageQueue.ReplaceText(record, kernel::View(text)));
  return 0;
}

void DBLIB_ADDPROCESS(DbiContext* connection) {
  if (connection) CountIfLost(processList.Add(*connection));
}

void DBLIB_REMOVEPROCESS(DbiContext* connection) {
  if (connection) processList.Remove(*connection);
}

KX_BEGIN_EXPORTS
int16_t WEP(int16_t) { return 1; }
KX_END_EXPORTS
