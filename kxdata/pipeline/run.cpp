// The five exports through which a host drives a pipeline.

#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "kxdata/pipeline/activity.h"
#include "window_part/window_part.h"

namespace kxdata {
namespace {

/// What the destination's driver is told of the DDL of a run.
constexpr int16_t kRunDdlValue = 60;

bool IsBusy(const DPINFO& pipe) { return pipe.activeCalls > 0 || pipe.flags & kDpRunning; }

void Notify(DPINFO& pipe, DpEvent event) {
  pipe.status->event = event;
  if (pipe.status->callback) pipe.status->callback(pipe.status, pipe.userValue);
}

int32_t CheckDestination(const DbiContext* destination) {
  if (!destination) return kDpConnectionMissing;
  return destination->connectBits & kDbiNoPipelineDestination ? kDpDestinationForbidden
                                                              : kDpSuccess;
}

bool UsesTransactions(DbiContext& destination, bool ask) {
  return !ask || !Confirms(destination, DbiRequest::WithoutTransactions);
}

/// Makes the destination table, or checks that it can take the rows.
void PrepareDestination(DPINFO& pipe, bool exists, bool useTransactions) {
  if (MakesTable(pipe.type)) {
    DP_CREATETABLE(&pipe, pipe.destination, pipe.source, pipe.sourceTable->retrieveStatement,
                   pipe.sourceTable->arguments, kRunDdlValue, useTransactions, exists);
  } else if (pipe.type == kDpUpdate && pipe.destinationTable->keyColumnCount == 0) {
    Fail(pipe, kDpKeyMissing, kDpStatePipeline);
  }
}

void MoveRows(DPINFO& pipe, bool useTransactions) {
  DPTABLE& table = *pipe.sourceTable;
  if (DP_EXECUTESELECT(&pipe, pipe.instance, table.retrieveStatement, table.arguments,
                       pipe.argumentValues, &table, pipe.source) == kDpSuccess) {
    DP_TRANSFERDATA(&pipe, pipe.status->callback, useTransactions);
  } else {
    DBI_CANCEL(pipe.source);
  }
  // Before the describe, the column list is still the caller's, with buffers that are not ours.
  const bool described = table.rowsPerBlock > 0;
  if (described) DP_DESTROYCOLUMNLIST(&pipe, pipe.source);
  DP_DESTROYBINDBUFFER(&pipe, &table);
}

void Run(DPINFO& pipe, const char* definition) {
  pipe.status->instance = pipe.instance;
  pipe.status->parent = pipe.parent;
  // A record holds one statement at a time, so it cannot be both ends.
  const bool hasSource = pipe.source && pipe.source != pipe.destination;
  pipe.result = hasSource ? CheckDestination(pipe.destination) : int32_t{kDpConnectionMissing};
  if (pipe.result != kDpSuccess || DP_TEXTTOBLOCKS(&pipe, definition, false) != kDpSuccess) return;

  DbiContext& destination = *pipe.destination;
  PDP_ADJUSTTYPES(&pipe, TypeListOf(destination), pipe.destinationTable, false);
  PDP_ADJUSTNAMES(&pipe, &destination, pipe.destinationTable);
  const bool exists = DP_TABLESTATUS(&pipe, &destination, pipe.destinationTable);
  if (exists && pipe.type == kDpCreate) Fail(pipe, kDpTableExists);
  if (!exists && !MakesTable(pipe.type)) Fail(pipe, kDpTableMissing);
  if (pipe.result != kDpSuccess) return;

  const bool useTransactions =
      UsesTransactions(destination, pipe.options & kDpAskAboutTransactions);
  PrepareDestination(pipe, exists, useTransactions);
  if (pipe.result == kDpSuccess) MoveRows(pipe, useTransactions);
}

void Repair(DPINFO& pipe, DbiContext* destination, bool ask) {
  pipe.destination = destination;
  pipe.result = CheckDestination(destination);
  if (pipe.result != kDpSuccess) return;
  if (!window_part::IsWindow(pipe.status->errorWindow)) {
    Fail(pipe, kDpErrorGridClosed);
    return;
  }
  DP_EXECUTEERROR(&pipe, pipe.status->callback, UsesTransactions(*destination, ask));
  DP_DESTROYDPTABLE(&pipe, std::exchange(pipe.errorRowTable, nullptr));
}

/// Puts the pipeline's result into the status record; an error of a DBMS is also an event.
int32_t Report(DPINFO& pipe) {
  DpStatus& status = *pipe.status;
  if (pipe.state != kDpStateSource && pipe.state != kDpStateDestination) {
    return status.result = pipe.result;
  }
  const int32_t result = pipe.state == kDpStateSource ? kDpSourceError : kDpDestinationError;
  const kernel::ScopedValue code(status.dbmsCode, pipe.result);
  const kernel::ScopedValue message(status.message, pipe.message);
  status.result = result;
  Notify(pipe, kDpEventDbmsError);
  return status.result = result;
}

/// The frame of a run and of a repair.
template <typename Body>
int32_t RunAndReport(DPINFO* pipe, Body body) {
  if (!pipe || !pipe->status) return kDpConnectionMissing;
  if (IsBusy(*pipe)) return kDpAlreadyRunning;
  const ActiveCall active(*pipe);
  ClearResult(*pipe);
  Export(pipe, body);
  return Report(*pipe);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

DPINFO* DP_RTCREATEPIPE(DpOwner* owner, DpCallback callback) {
  if (!owner) return nullptr;
  return kernel::Guarded(nullptr, [&]() -> DPINFO* {
    kxcore::PoolPtr<DPINFO> pipe(Pool{owner->storage}.New<DPINFO>());
    pipe->owner = owner;
    pipe->storage = owner->storage;
    pipe->pool = kxcore::NewPool(owner->storage);
    if (pipe->pool == kxcore::kMainPool) return nullptr;
    pipe->status = PoolOf(*pipe).New<DpStatus>(DpStatus{.callback = callback});
    return pipe.release();
  });
}

int32_t DP_RTRUNPIPE(DPINFO* pipe, const char* definition) {
  return RunAndReport(pipe, [&] { Run(*pipe, definition); });
}

int32_t DP_RTREPAIRPIPE(DPINFO* pipe, DbiContext* destination, int16_t askAboutTransactions) {
  return RunAndReport(pipe, [&] { Repair(*pipe, destination, askAboutTransactions); });
}

int32_t DP_RTCANCELPIPE(DPINFO* pipe) {
  if (pipe) SetFlag(pipe->flags, kDpRunning, false);
  return kDpSuccess;
}

int32_t DP_RTCLOSEPIPE(DPINFO* pipe) {
  if (!pipe || !pipe->status) return kDpSuccess;
  if (IsBusy(*pipe)) return pipe->status->result = kDpCloseWhileRunning;
  const ActiveCall active(*pipe);
  Notify(*pipe, kDpEventClose);
  pipe->source = pipe->destination = nullptr;
  DP_DESTROYDPINFO(pipe);
  pipe->status = nullptr;
  kxcore::DropPool(pipe->storage, pipe->pool);
  return kDpSuccess;
}
