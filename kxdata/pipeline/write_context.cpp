/*
 * Writes rows to the destination with either bound or literal statements. The constructor picks
 * the form from the driver's answers and registers the object in the pipeline until it is
 * destroyed. WriteRow moves the shared row values to one row, which the statements and CellTexts
 * then read, so cell texts must be taken before the next row. Results travel through the
 * destination's error code, which the caller clears after a rejected row. After a block, EndBlock
 * tells whether its rows must be written again.
 */
#include "kxdata/pipeline/write_context.h"

#include <algorithm>

#include "kxdata/pipeline/names.h"
#include "kxdata/pipeline/statement_buffers.h"

using namespace kxdata;

DpWriteContext::DpWriteContext(DPINFO& pipe, const DPTABLE& rows, Style style)
    : pipe_(pipe),
      destination_(*pipe.destination),
      values_(pipe, rows),
      plan_(*pipe.destinationTable, values_),
      literal_(pipe, plan_, values_,
               {destination_, formats_,
                (Ask(destination_, DbiRequest::TransferAttributes).number & 1) != 0}) {
  intptr_t typedStyle = kDpLiteralStatements;
  intptr_t boundStyle = kDpLiteralStatements;
  if (style == Style::DriversChoice) {
    typedStyle = Ask(destination_, DbiRequest::TypedBoundStyle).number;
    // The general bound style is asked for only if the driver names no typed one.
    boundStyle = typedStyle != 0 ? typedStyle : Ask(destination_, DbiRequest::BoundStyle).number;
  }
  DpPrepareNames(pipe, destination_, *pipe.destinationTable);
  if (boundStyle != kDpLiteralStatements) {
    bound_.emplace(pipe, plan_, values_, static_cast<DpBoundStyle>(boundStyle), typedStyle != 0);
  }
  destination_.result = {};
  // Whatever the requests above left behind must go, or WriteRow would take it for a rejection of
  // the first row.
  ClearError(destination_);
  pipe.writeContext = this;
}

DpWriteContext::~DpWriteContext() {
  pipe_.writeContext = nullptr;
  FreeStatements(*pipe_.destinationTable);
}

DpWriteContext::Outcome DpWriteContext::WriteRow(int32_t row) {
  values_.MoveTo(row);
  // False means that no statement could be prepared, which ends the writing. An error after a
  // statement ran concerns this row alone.
  if (!(pipe_.type == kDpUpdate ? UpdateOrInsert() : Insert(bound_.has_value()))) {
    return Outcome::Failed;
  }
  return Failed(destination_) ? Outcome::Rejected : Outcome::Written;
}

bool DpWriteContext::Insert(bool bound) {
  if (bound) return bound_->Insert();
  literal_.Insert();
  return true;
}

bool DpWriteContext::UpdateOrInsert() {
  // "key = ?" never matches a null; only the literal form can say IS NULL.
  const bool bound = bound_ && std::ranges::none_of(plan_.keys, [&](size_t key) {
                       return values_.KeyValue(key).IsNull();
                     });
  if (!bound) {
    // The bound statements are forgotten before a literal one runs, so a later bound row does not
    // rely on what was prepared earlier.
    PrepareAgain();
    literal_.Update();
  } else if (!bound_->Update()) {
    return false;
  }
  // The insert uses the same form as the update before it.
  return !UpdateFoundNoRow() || Insert(bound);
}

bool DpWriteContext::UpdateFoundNoRow() {
  // A driver reports a missing row either by this code, cleared so that the insert starts without
  // an error, or by success with a row count of 0. Other errors stay for WriteRow to report.
  if (destination_.errorCode == kDbiNoRowFound) {
    ClearError(destination_);
    return true;
  }
  if (Failed(destination_)) return false;
  return Ask(destination_, DbiRequest::RowCount).number == 0 && !Failed(destination_);
}

bool DpWriteContext::EndBlock() {
  if (!bound_ || pipe_.type == kDpUpdate) return false;
  // Saved first, because the request below may overwrite the error of an earlier row.
  const SavedError earlier(destination_);
  const bool failedEarlier = Failed(destination_);
  const bool rowsDropped = Ask(destination_, DbiRequest::EndBoundBlock).number > 0;
  // Both signs are needed: rows reported back and an error. The error is then cleared, as the rows
  // get a second try.
  const bool writeAgain = rowsDropped && Failed(destination_);
  destination_.result = {};
  if (writeAgain) {
    ClearError(destination_);
  } else if (failedEarlier) {
    earlier.RestoreTo(destination_);
  }
  return writeAgain;
}

void DpWriteContext::PrepareAgain() {
  if (bound_) bound_->Forget();
}

std::vector<std::optional<std::string>> DpWriteContext::CellTexts() {
  std::vector<std::optional<std::string>> cells(ColumnsOf(*pipe_.destinationTable).size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const Value value = values_.GivenOrDefault(i);
    // A null leaves its cell without a value, which keeps it apart from an empty text.
    if (!value.IsNull()) cells[i] = formats_.CellText(value);
  }
  return cells;
}
