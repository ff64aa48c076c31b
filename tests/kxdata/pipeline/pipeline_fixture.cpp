/*
 * Sets up a pipe from a SQLite file of employees to a second file behind the scripted driver, and
 * offers the steps that the pipeline tests share. Define builds a definition from a select, Run
 * clears the records and executes it, and the pipe's callback notes each event in events_ before
 * passing it to onEvent_. At installs a one-time action there, which lets a test step in during a
 * run.
 */
#include "tests/kxdata/pipeline/pipeline_fixture.h"

#include "user/window.h"

namespace kxdata {

PipelineTest::PipelineTest() {
  Source(kMakeEmployees);
  driver_.StandBefore("SQLite");
  pipe_ = DP_RTCREATEPIPE(&owner_, [](DpStatus* status, void* user) {
    auto& test = *static_cast<PipelineTest*>(user);
    test.events_.push_back(kernel::Format("%d/%d", status->event, status->detail));
    if (test.onEvent_) test.onEvent_(*status);
  });
  // The callback casts this value to the fixture, so it must be set before anything can send an
  // event.
  pipe_->userValue = this;
  pipe_->gridStyle = user::WS_POPUP;
  pipe_->source = Connect(sourceFile_);
  UseDestination(destinationFile_, "");
}

PipelineTest::~PipelineTest() {
  // Actions may refer to locals of a test that has ended, and closing may still send events. The
  // pipe is then closed before its connections.
  onEvent_ = nullptr;
  DP_GFCLOSEERROR(pipe_);
  EXPECT_EQ(DP_RTCLOSEPIPE(pipe_), kDpSuccess);
  kxcore::Free(pipe_);
  DisconnectAll();
}

void PipelineTest::UseDestination(const std::string& file, const char* dbParm) {
  Disconnect(pipe_->destination);
  // A caller may pass destinationFile_ itself to reconnect with other parameters; the tables in
  // the file remain.
  destinationFile_ = file;
  pipe_->destination =
      Connect(file, kernel::Format("Create=1,%s", dbParm).c_str(), support::ScriptedDriver::kDbms);
  // Waiting for the disk would only make the tests slow.
  DBI_STEP(pipe_->destination, "pragma synchronous = off");
}

std::string PipelineTest::Define(const std::string& settings, const std::string& select,
                                 const std::string& table, const DpArgList* arguments) {
  for (DPTABLE** side : {&pipe_->sourceTable, &pipe_->destinationTable}) {
    // The new table is generated before the old one is destroyed. Each side gets its own, as later
    // calls change the destination's alone.
    DP_DESTROYDPTABLE(pipe_, std::exchange(*side, DP_GENSQLDATA(pipe_, select.c_str(), arguments)));
    if (!*side) throw std::runtime_error(pipe_->message);
  }
  // The table keeps the caller's pointer, so the list must outlive its use.
  pipe_->sourceTable->arguments = const_cast<DpArgList*>(arguments);
  DP_PARSETNAME(pipe_, pipe_->destinationTable, pipe_->destination, table.c_str(), '"');
  PDP_ADJUSTTYPES(pipe_, pipe_->source->typeList, pipe_->destinationTable, false);
  pipe_->type = kDpCreate;
  pipe_->commitInterval = pipe_->errorLimit = 100;
  pipe_->flags = 0;

  // Later settings count over earlier ones.
  std::string text = Take(DP_BLOCKSTOTEXT(pipe_));
  // The first ")" at a line's end closes the PIPELINE block. For "type=append" the block thus
  // holds type=create and, at its end, type=append, which wins.
  return text.insert(text.find(")\r\n"), "," + settings);
}

int32_t PipelineTest::Run(const std::string& definition) {
  events_.clear();
  driver_.TakeRequests();
  driver_.TakeStatements();
  return DP_RTRUNPIPE(pipe_, definition.c_str());
}

std::string PipelineTest::Counts() const {
  const DpStatus& status = *pipe_->status;
  return kernel::Format("%u/%u/%u", status.rowsRead, status.rowsWritten, status.errorRows);
}

void PipelineTest::At(DpDetail detail, int occurrence, std::function<void()> action) {
  // The counter lives in the stored closure and goes on across runs. Once below zero it never
  // fires again. The action must not call At, which would destroy the closure while it runs.
  onEvent_ = [=](const DpStatus& status) mutable {
    if (status.event != kDpEventDbmsError && status.detail == detail && --occurrence == 0) action();
  };
}

}  // namespace kxdata
