#include "kxclient/message_queue.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace kxclient {
namespace {

std::unique_ptr<char[]> CopyOf(std::string_view text) {
  std::unique_ptr<char[]> copy(new (std::nothrow) char[text.size() + 1]());
  if (copy) std::ranges::copy(text, copy.get());
  return copy;
}

}  // namespace

MessageQueue::~MessageQueue() {
  while (head_) Remove(head_);
}

bool MessageQueue::Append(const DbMessageRecord& fields, std::string_view text) {
  std::unique_ptr<DbMessageRecord> record(new (std::nothrow) DbMessageRecord(fields));
  if (!record) return false;
  record->text = CopyOf(text).release();
  if (!record->text) return false;
  *tail_ = record.release();
  tail_ = &(*tail_)->next;
  return true;
}

DbMessageRecord* MessageQueue::FetchAfter(const DbMessageRecord* record, int32_t connection) {
  return LinkTo(record) ? Fetch(record->next, connection) : nullptr;
}

void MessageQueue::Remove(DbMessageRecord* record) {
  DbMessageRecord** link = LinkTo(record);
  if (!link) return;
  *link = record->next;
  if (!record->next) tail_ = link;
  delete[] record->text;
  delete record;
}

bool MessageQueue::ReplaceText(DbMessageRecord* record, std::string_view text) {
  if (!LinkTo(record)) return true;
  delete[] std::exchange(record->text, CopyOf(text).release());
  return record->text != nullptr;
}

DbMessageRecord* MessageQueue::Fetch(DbMessageRecord* from, int32_t connection) {
  DbMessageRecord* record = from;
  while (record && record->connection != connection) record = record->next;
  if (record) record->retrieved = 1;
  return record;
}

DbMessageRecord** MessageQueue::LinkTo(const DbMessageRecord* record) {
  for (DbMessageRecord** link = &head_; *link; link = &(*link)->next) {
    if (*link == record) return link;
  }
  return nullptr;
}

}  // namespace kxclient
