#include "kxdata/pipeline/literal_statements.h"

#include <algorithm>
#include <iterator>

#include "kxdata/pipeline/statement_buffers.h"

namespace kxdata {

void LiteralStatements::Insert() {
  // A null is left out where it is allowed, so that the DBMS's own default applies.
  ColumnSet columns;
  std::ranges::copy_if(plan_.inserted, std::back_inserter(columns), [&](size_t i) {
    return !values_.Given(i).IsNull() || plan_.Column(i).nullRule == kDbiNotNull;
  });
  if (columns.empty() && !plan_.inserted.empty()) columns.push_back(plan_.inserted.front());

  const auto valueOf = [&](size_t i) { return LiteralFor(i, values_.GivenOrDefault(i)); };
  if (Prepare(plan_.InsertText(columns, valueOf))) DBI_EXECUTE(pipe_.destination, false);
}

void LiteralStatements::Update() {
  const auto valueOf = [&](size_t i) {
    const bool takesDefault = plan_.Column(i).nullRule == kDbiNotNull;
    const Value value = takesDefault ? values_.GivenOrDefault(i) : values_.Given(i);
    return value.IsNull() ? " NULL" : LiteralFor(i, value);
  };
  const auto testOf = [&](size_t i) {
    const Value key = values_.KeyValue(i);
    return key.IsNull() ? " IS NULL" : " = " + LiteralFor(i, key);
  };
  if (Prepare(plan_.UpdateText(valueOf, testOf))) DBI_EXECUTE(pipe_.destination, false);
}

void LiteralStatements::DpDeleteAll() {
  DbiContext& destination = *pipe_.destination;
  destination.loadState = 0;
  if (Prepare(std::string("DELETE FROM ") + pipe_.destinationTable->givenName)) {
    destination.loadState = 0;
    DBI_EXECUTE(&destination, false);
  }
  // A positive code is only a notice, unless the driver marks it as a failure.
  const bool marked =
      destination.loadState == kDbiLoadFailed && destination.errorCode != kDbiNoRowFound;
  if (destination.errorCode >= 0 && !marked) ClearError(destination);
}

std::string LiteralStatements::LiteralFor(size_t column, Value value) {
  std::optional<std::string> literal = literals_.Literal(value, plan_.Column(column).dataType);
  if (!literal) spoiled_.emplace(*pipe_.destination);
  return std::move(literal).value_or("");
}

bool LiteralStatements::Prepare(const std::string& statement) {
  DPTABLE& table = *pipe_.destinationTable;
  if (const auto error = std::exchange(spoiled_, std::nullopt)) {
    error->RestoreTo(*pipe_.destination);
    return false;
  }
  DBI_PREPARE(pipe_.destination,
              KeepStatement(PoolOf(pipe_), table.statementText, table.statementCapacity, statement),
              kForRunning);
  return !DBI_ERRORSQL(pipe_.destination);
}

}  // namespace kxdata
