#pragma once

#include <optional>

#include "kxdata/pipeline/bound_statements.h"
#include "kxdata/pipeline/literal_statements.h"

/// Writes the rows of one transfer or repair to the pipeline's destination.
struct DpWriteContext {
 public:
  enum class Style : bool { DriversChoice, Literal };

  enum class Outcome : uint8_t {
    Written,
    Rejected,  ///< The destination's error says why; other rows may still do.
    Failed,    ///< Likewise, but no row can be written.
  };

  /// `rows` is the table in whose fetch blocks the rows come.
  DpWriteContext(DPINFO& pipe, const DPTABLE& rows, Style style);
  DpWriteContext(const DpWriteContext&) = delete;
  DpWriteContext& operator=(const DpWriteContext&) = delete;
  ~DpWriteContext();

  Outcome WriteRow(int32_t row);

  /// Tells a driver that gathers inserts that the block is over. An earlier error stays. True
  /// when the driver could not write the rows that it gathered, and wants them all again: it then
  /// writes each at once, until the block is ended again.
  bool EndBlock();

  /// To be called after a commit, which may end the driver's prepared statement.
  void PrepareAgain();

  /// The outcome is the destination's error code.
  void DeleteAll() { literal_.DpDeleteAll(); }

  /// The row last written as the cells of an error row.
  std::vector<std::optional<std::string>> CellTexts();

 private:
  /// Each is false when its statement cannot be prepared.
  bool Insert(bool bound);
  bool UpdateOrInsert();

  bool UpdateFoundNoRow();

  DPINFO& pipe_;
  DbiContext& destination_;
  kxdata::ValueFormats formats_;
  kxdata::RowValues values_;
  kxdata::StatementPlan plan_;
  kxdata::LiteralStatements literal_;
  std::optional<kxdata::BoundStatements> bound_;
};
