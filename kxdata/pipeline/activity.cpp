/*
 * Keeps the running state of a transfer or repair in the pipeline record itself, so that a cancel
 * from a callback or a window message is seen by the next GoesOn. Start raises kDpRunning, the
 * destructor clears it, and SettleTransaction decides at the end what the destination keeps.
 */
#include "kxdata/pipeline/activity.h"

#include <algorithm>

#include "window_part/window_part.h"

namespace kxdata {

bool CommitAndBegin(DPINFO& pipe, DbiContext& destination) {
  DBI_COMMIT(&destination);
  if (Failed(destination)) {
    // Recorded before the rollback, which runs on the same context that holds the error.
    FailWith(pipe, kDpStateDestination, destination);
    RollBackAndBegin(destination);
    return false;
  }
  DBI_STARTTRAN(&destination);
  if (Failed(destination)) FailWith(pipe, kDpStateDestination, destination);
  // True even when the new transaction fails to start: the earlier work is already committed, and
  // the failure stands in the pipeline's result.
  return true;
}

void RollBackAndBegin(DbiContext& destination) {
  DBI_ROLLBACK(&destination);
  DBI_STARTTRAN(&destination);
}

Activity::Activity(DPINFO& pipe, DpCallback callback, bool useTransactions)
    : pipe_(pipe),
      active_(pipe),
      callback_(callback),
      useTransactions_(useTransactions),
      commitInterval_(useTransactions ? std::max(pipe.commitInterval, 0) : 0) {
  DpStatus& status = *pipe.status;
  status.rowsRead = status.rowsWritten = status.errorRows = 0;
  SetFlag(status.runFlags, kDpRunCallerMark | kDpRunIsRepair, false);
}

void Activity::Start() {
  SetFlag(pipe_.flags, kDpRunning);
  Notify(kDpEventStart, kDpDetailStart);
}

void Activity::Notify(DpEvent event, DpDetail detail) const {
  pipe_.status->event = event;
  pipe_.status->detail = detail;
  if (callback_) callback_(pipe_.status, pipe_.userValue);
}

void Activity::DispatchMessages() const {
  if (!window_part::PumpMessages()) DP_RTCANCELPIPE(&pipe_);
}

void Activity::WatchGrid(HWND grid) const {
  if (!grid || window_part::IsWindow(grid)) return;
  Fail(pipe_, kDpErrorGridClosed);
  DP_RTCANCELPIPE(&pipe_);
}

bool Activity::SettleTransaction() const {
  if (!useTransactions_) return true;
  // With an interval, rows since the last commit are kept even after a stop or failure.
  if (commitInterval_ > 0 || GoesOn()) return CommitAndBegin(pipe_, *pipe_.destination);
  RollBackAndBegin(*pipe_.destination);
  return false;
}

}  // namespace kxdata
