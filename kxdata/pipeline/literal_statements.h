#pragma once

#include <optional>
#include <string>

#include "kxdata/pipeline/statement_plan.h"
#include "kxdata/pipeline/value_text.h"

namespace kxdata {

/// Writes rows with statements that have the values in their text. The outcome of each is the
/// destination's error code.
class LiteralStatements {
 public:
  LiteralStatements(DPINFO& pipe, const StatementPlan& plan, RowValues& values,
                    LiteralWriter literals)
      : pipe_(pipe), plan_(plan), values_(values), literals_(literals) {}

  void Insert();
  void Update();
  void DpDeleteAll();

 private:
  /// A value without a literal spoils the statement that is being built.
  std::string LiteralFor(size_t column, Value value);

  /// False on an error.
  bool Prepare(const std::string& statement);

  DPINFO& pipe_;
  const StatementPlan& plan_;
  RowValues& values_;
  LiteralWriter literals_;
  std::optional<SavedError> spoiled_;
};

}  // namespace kxdata
