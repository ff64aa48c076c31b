#pragma once

#include <deque>
#include <string>

#include "kxdata/pipeline/statement_plan.h"

namespace kxdata {

/// Writes rows with an INSERT and an UPDATE that have placeholders, of which the driver holds one
/// at a time.
class BoundStatements {
 public:
  /// `typed` says that the driver wants to know the type of each parameter's column.
  BoundStatements(DPINFO& pipe, const StatementPlan& plan, RowValues& values, DpBoundStyle style,
                  bool typed);
  BoundStatements(const BoundStatements&) = delete;
  BoundStatements& operator=(const BoundStatements&) = delete;
  ~BoundStatements();

  /// Each is false when the statement cannot be prepared. Else the outcome for the row is the
  /// destination's error code.
  bool Insert() { return Run(insert_); }
  bool Update() { return Run(update_); }

  /// The driver may have dropped its statement, so the next row prepares it anew.
  void Forget() { prepared_ = nullptr; }

 private:
  struct Parameter {
    DpBoundParam bound;
    size_t column;
    int32_t sizeLimit;  ///< Up to which the buffer grows.
    void* ownBuffer;    ///< The bound buffer, unless it is where a value of the row lies.
  };

  struct Statement {
    const char* text = nullptr;
    std::deque<Parameter> parameters;
    KxList* list = nullptr;  ///< Of the DpBoundParam in `parameters`.
  };

  /// Returns the placeholder's text.
  std::string AddParameter(Statement& statement, size_t column, size_t number);
  void Fill(Parameter& parameter);

  /// Points the parameter at the row's own value where that needs no change. False when the
  /// value must be copied.
  bool PointAtValue(Parameter& parameter);
  bool Run(Statement& statement);

  DbiContext& destination_;
  DPTABLE& table_;
  RowValues& values_;
  Pool pool_;
  DpBoundStyle style_;
  bool typed_;
  Statement insert_;
  Statement update_;
  const Statement* prepared_ = nullptr;
};

}  // namespace kxdata
