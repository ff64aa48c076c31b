#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/module.h"
#include "kxcore/pool.h"
#include "kxdata/dbi.h"

namespace support {

/// Plays the driver of the DBMS "Scripted", which KXDATA loads like any other, and records what it
/// is asked. A request without a script succeeds with the result 0. One exists at a time.
class ScriptedDriver {
 public:
  static constexpr char kDbms[] = "Scripted";

  using Script = std::function<void(DbiContext&)>;

  ScriptedDriver();
  ScriptedDriver(const ScriptedDriver&) = delete;
  ScriptedDriver& operator=(const ScriptedDriver&) = delete;
  ~ScriptedDriver();

  /// A connection that is opened at the first call and lasts as long as this object.
  DbiContext* Connection();

  void On(DbiRequest request, Script script) { scripts_[request] = std::move(script); }
  void Answer(DbiRequest request, intptr_t number);
  void AnswerText(DbiRequest request, std::string text);
  void Fail(DbiRequest request, int32_t code, std::string message);

  /// Has another DBMS's driver answer the requests that have no script.
  void StandBefore(const char* dbms);

  /// What a request without a script gets; for scripts that only watch or step in at times.
  void PassOn(DbiContext& context) const;

  /// The requests since the last call.
  std::vector<DbiRequest> TakeRequests();

  /// The texts that were checked or prepared since the last call.
  std::vector<std::string> TakeStatements();

 private:
  static intptr_t Entry(DbiContext* context);

  kernel::Library module_;
  kernel::Library behind_;
  kxcore::Storage storage_;
  DbiContext* connection_ = nullptr;
  std::map<DbiRequest, Script> scripts_;
  std::vector<DbiRequest> requests_;
  std::vector<std::string> statements_;
};

}  // namespace support

/// Shows a request by its name in the message of a failed test.
std::ostream& operator<<(std::ostream& out, DbiRequest request);
