// Turns a definition text into the tables and settings of a pipeline.

#include <algorithm>
#include <limits>

#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kxdata/pipeline/defaults.h"
#include "kxdata/pipeline/definition_parser.h"
#include "kxdata/sql/argument_list.h"

namespace kxdata {
namespace {

// The sizes of columns whose type text gives no length.
constexpr int32_t kStringSize = 32767;
constexpr int32_t kOtherSize = 40;

void DeriveLength(DpColumn& column, std::string_view typeText) {
  const size_t open = typeText.find('(');
  if (open == std::string_view::npos) {
    column.size = column.dataType == kDbiTypeString ? kStringSize : kOtherSize;
    column.length = column.size - 1;
    return;
  }
  typeText.remove_prefix(open + 1);
  const std::string_view numbers = kernel::TakeUntil(typeText, ')');
  column.length = static_cast<int32_t>(std::clamp<int64_t>(
      kernel::ReadLeadingInteger(numbers).value, 0, std::numeric_limits<int32_t>::max() - 1));
  column.size = column.length + 1;
  SetFlag(column.flags, kDpLengthGiven);

  const size_t comma = numbers.find(',');
  if (comma == std::string_view::npos) return;
  column.scale =
      kernel::Saturate<int16_t>(kernel::ReadLeadingInteger(numbers.substr(comma + 1)).value);
  SetFlag(column.flags, kDpScaleGiven);
}

DPTABLE* NewDefinedTable(Pool pool, const TableDefinition& definition, std::string_view keyName) {
  DPTABLE* table = NewTable(pool, definition.columns.size());
  table->givenName = NewTextUnlessEmpty(pool, definition.name);
  kernel::CopyToField(table->keyName, keyName);
  for (size_t i = 0; i < definition.columns.size(); ++i) {
    const ColumnDefinition& defined = definition.columns[i];
    DpColumn& column = table->columns[i];
    column.writtenName = NewTextUnlessEmpty(pool, defined.name);
    column.dbmsTypeText = NewTextUnlessEmpty(pool, defined.dbmsType);
    column.initialValue = NewTextUnlessEmpty(pool, defined.initialValue);
    column.dataType = defined.type;
    column.typeClass = TypeClassOf(defined.type);
    column.nullRule = defined.nullRule;
    SetFlag(column.flags, kDpKeyColumn, defined.isKey);
    DeriveLength(column, defined.dbmsType);
  }
  table->keyColumnCount = static_cast<int16_t>(std::ranges::count_if(ColumnsOf(*table), IsKey));
  return table;
}

void LoadTables(DPINFO& pipe, const PipelineDefinition& definition) {
  const Pool pool = PoolOf(pipe);
  DPTABLE* source = NewDefinedTable(pool, definition.source, definition.keyName);
  source->retrieveStatement = NewTextUnlessEmpty(pool, definition.statement);
  if (!definition.arguments.empty()) {
    source->arguments = NewArgumentList(pool, definition.arguments, definition.arguments.size());
  }
  DPTABLE* destination = NewDefinedTable(pool, definition.destination, definition.keyName);
  MakeDefaults(pipe, *destination, source);
  DP_DESTROYDPTABLE(&pipe, std::exchange(pipe.sourceTable, source));
  DP_DESTROYDPTABLE(&pipe, std::exchange(pipe.destinationTable, destination));
}

void LoadSettings(DPINFO& pipe, const PipelineDefinition& definition) {
  const auto store = [&](char*& field, std::string_view text) {
    if (!text.empty()) Reset(field, NewText(PoolOf(pipe), text));
  };
  store(pipe.sourceConnect, definition.sourceConnect);
  store(pipe.destinationConnect, definition.destinationConnect);
  pipe.type = definition.type.value_or(pipe.type);
  pipe.commitInterval = definition.commitInterval;
  pipe.errorLimit = definition.errorLimit;
  SetFlag(pipe.flags, kDpCopyAttributes, definition.attributes);
}

void LoadDefinition(DPINFO& pipe, std::string_view text) {
  PipelineDefinition definition;
  const bool valid = ParseDefinition(text, definition);
  pipe.commitIntervalGiven = definition.commitInterval;
  pipe.errorLimitGiven = definition.errorLimit;
  SetFlag(pipe.flags, kDpAttributesGiven, definition.attributes);

  const size_t columns =
      std::max(definition.source.columns.size(), definition.destination.columns.size());
  if (columns > kDpMaxColumns) {
    FailTooManyColumns(pipe, columns, kDpStatePipeline);
  } else if (!valid) {
    Fail(pipe, kDpInvalidDefinition, kDpStatePipeline,
         kernel::Format(TextOf(Text::InvalidDefinition), pipe.name));
  } else {
    ClearResult(pipe);
    LoadTables(pipe, definition);
    LoadSettings(pipe, definition);
  }
}

}  // namespace
}  // namespace kxdata

int32_t DP_TEXTTOBLOCKS(DPINFO* pipe, const char* definition, int16_t /*longText*/) {
  return kxdata::ExportResult(pipe,
                              [&] { kxdata::LoadDefinition(*pipe, kernel::View(definition)); });
}
