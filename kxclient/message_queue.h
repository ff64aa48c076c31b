#pragma once

#include <string_view>

#include "kxclient/dblib_bridge.h"

namespace kxclient {

/// The records of all tasks, oldest first. A record that a caller passes in is only read once it
/// has been found in the queue. Those that can fail return false when memory is short.
class MessageQueue {
 public:
  MessageQueue() = default;
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;
  ~MessageQueue();

  /// Queues a copy of `fields` with a copy of `text`.
  bool Append(const DbMessageRecord& fields, std::string_view text);

  DbMessageRecord* FetchFirst(int32_t connection) { return Fetch(head_, connection); }
  DbMessageRecord* FetchAfter(const DbMessageRecord* record, int32_t connection);

  void Remove(DbMessageRecord* record);

  /// On failure the record is left without a text.
  bool ReplaceText(DbMessageRecord* record, std::string_view text);

 private:
  static DbMessageRecord* Fetch(DbMessageRecord* from, int32_t connection);

  /// The pointer in the queue that points to `record`, or null.
  DbMessageRecord** LinkTo(const DbMessageRecord* record);

  DbMessageRecord* head_ = nullptr;
  DbMessageRecord** tail_ = &head_;
};

}  // namespace kxclient
