#include "kxdata/pipeline/retrieval.h"

#include <vector>

#include "kernel/scope.h"
#include "kxdata/pipeline/argument_dialog.h"
#include "kxdata/pipeline/arguments.h"
#include "kxdata/pipeline/fetch_block.h"
#include "kxdata/pipeline/value_text.h"
#include "kxdata/sql/argument_list.h"
#include "kxdata/sql/description.h"
#include "kxdata/sql/select_writer.h"
#include "kxgrid/describable_select.h"

namespace kxdata {
namespace {

constexpr int32_t kMostRowsPerBlock = 100;

std::optional<std::string> DescribableSql(DbiContext& source, std::string_view sql,
                                          const DpArgList* arguments) {
  std::vector<kxgrid::RetrievalArgument> declared;
  for (const DpArgument& argument : ArgumentsOf(arguments)) {
    // The grid engine numbers its value types as argument values number their kinds.
    declared.push_back(
        {kernel::FieldText(argument.name), kxgrid::ValueType{ValueKindOf(argument.type)}});
  }
  return kxgrid::MakeDescribableSelect(sql, declared, [&](const DateTimeValue& value) {
    return DateLiteralOf(source, value).value_or("''");
  });
}

/// Nothing when the user cancels or the values do not serve.
std::optional<std::string> SqlWithValues(DPINFO& pipe, DbiContext& source, std::string_view sql,
                                         const DpArgList* arguments, const DpArgValues* values) {
  DpArgValues* asked = nullptr;
  const kernel::ScopeExit freeAsked([&] { FreeArgumentValues(asked); });
  if (!values && !ArgumentsOf(arguments).empty()) {
    values = asked = DpAskArguments(pipe.parent, *arguments, PoolOf(pipe));
    if (!values) return std::nullopt;
  }
  return SubstituteArguments(source, sql, arguments, values);
}

int32_t StartRetrieval(DPINFO& pipe, DbiContext& source, const std::string& sql, DPTABLE& table) {
  const kernel::ScopedValue statement(source.parameter1, {});
  DBI_PREPARE(&source, sql.c_str(), kForRunning);
  if (Succeeded(source)) {
    DBI_CLEANUPCOLUMNLIST(&source);
    DBI_DESCRIBE(&source, kForRunning);
  }
  if (!Succeeded(source)) return FailWith(pipe, kDpStateSource, source);

  DP_DESTROYBINDBUFFER(&pipe, &table);
  const bool shortInterval = pipe.commitInterval > 0 && pipe.commitInterval < kMostRowsPerBlock;
  table.rowsPerBlock = shortInterval ? pipe.commitInterval : kMostRowsPerBlock;
  if (!BindFetchBlocks(PoolOf(pipe), table, source.columnList)) {
    return Fail(pipe, kDpColumnMismatch, kDpStatePipeline, TextOf(Text::ColumnMismatch));
  }

  DBI_EXECUTE(&source, true);
  if (DBI_ERRORSQL(&source)) return FailWith(pipe, kDpStateSource, source);
  source.transferState = kDbiTransferring;
  return kDpSuccess;
}

}  // namespace

std::optional<std::string> RetrievalSql(DbiContext& source, std::string_view select) {
  if (!kernel::StartsWithIgnoringCase(select, kDescriptionWord)) return std::string(select);
  std::optional<std::string> sql = DescriptionToSql(source, select);
  if (!sql) return std::nullopt;
  const kxcore::PoolPtr<char> compact(
      DBI_SQUISHSYNTAX(source.storage, kxcore::kMainPool, sql->data()));
  return compact ? compact.get() : sql;
}

Described DescribeRetrieval(DbiContext& source, const std::string& sql,
                            const DpArgList* arguments) {
  const std::optional<std::string> describable = DescribableSql(source, sql, arguments);
  if (!describable) return Described::InvalidArguments;
  const kernel::ScopedValue statement(source.parameter1, {});
  DBI_PREPARE(&source, describable->c_str(), kForDescribing);
  if (!Succeeded(source)) return Described::SourceError;

  DBI_CLEANUPCOLUMNLIST(&source);
  const StateBitScope ownUse(source, kDbiOwnDescribe);
  DBI_DESCRIBE(&source, kForDescribing);
  if (!Succeeded(source)) return Described::SourceError;
  DBI_DESCRIBEEXTRA(&source, sql.c_str());
  ClearError(source);
  return Described::Yes;
}

}  // namespace kxdata

using namespace kxdata;

int32_t DP_EXECUTESELECT(DPINFO* pipe, HINSTANCE /*instance*/, const char* select,
                         const DpArgList* arguments, const DpArgValues* values, DPTABLE* table,
                         DbiContext* source) {
  return ExportResult(pipe, [&] {
    ClearResult(*pipe);
    if (!source || !table) return Fail(*pipe, kDpConnectionMissing);
    std::optional<std::string> sql = RetrievalSql(*source, View(select));
    if (!sql) return FailWith(*pipe, kDpStateSource, *source);
    sql = SqlWithValues(*pipe, *source, *sql, arguments, values);
    if (!sql) return Fail(*pipe, kDpInvalidArguments);
    return StartRetrieval(*pipe, *source, *sql, *table);
  });
}
