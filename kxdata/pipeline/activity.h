// What a transfer and a repair have in common: events, stopping, and transactions.
#pragma once

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// Marks a pipeline as in use for a scope, so that callbacks cannot run, repair or close it.
class [[nodiscard]] ActiveCall {
 public:
  explicit ActiveCall(DPINFO& pipe) : pipe_(pipe) { ++pipe_.activeCalls; }
  ActiveCall(const ActiveCall&) = delete;
  ActiveCall& operator=(const ActiveCall&) = delete;
  ~ActiveCall() { --pipe_.activeCalls; }

 private:
  DPINFO& pipe_;
};

/// Commits and begins the next transaction. A failure is rolled back and becomes the pipeline's
/// result. Returns whether the work was committed.
bool CommitAndBegin(DPINFO& pipe, DbiContext& destination);

void RollBackAndBegin(DbiContext& destination);

/// One transfer or repair, from its start event to its end.
class Activity {
 public:
  Activity(DPINFO& pipe, DpCallback callback, bool useTransactions);
  Activity(const Activity&) = delete;
  Activity& operator=(const Activity&) = delete;
  ~Activity() { SetFlag(pipe_.flags, kDpRunning | kDpRepairing, false); }

  void Start();
  void Notify(DpEvent event, DpDetail detail) const;

  /// Lets the task's windows work. A quit message stops the activity.
  void DispatchMessages() const;

  /// Stops the activity if the user has closed `grid`, which may be null.
  void WatchGrid(HWND grid) const;

  bool IsStopped() const { return !(pipe_.flags & kDpRunning); }
  bool GoesOn() const { return !IsStopped() && pipe_.result == kDpSuccess; }

  bool UsesTransactions() const { return useTransactions_; }

  /// The rows between two commits; 0 when there is only the one at the end, or none.
  uint32_t CommitInterval() const { return commitInterval_; }

  /// Ends the open transaction: what is unfinished is kept only where there is a commit interval.
  /// Returns whether the work was kept.
  bool SettleTransaction() const;

 private:
  DPINFO& pipe_;
  ActiveCall active_;
  DpCallback callback_;
  bool useTransactions_;
  uint32_t commitInterval_;
};

}  // namespace kxdata
