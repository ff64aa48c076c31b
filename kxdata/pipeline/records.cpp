#include "kxdata/pipeline/records.h"

#include "kernel/format.h"

namespace kxdata {

DPTABLE* NewTable(Pool pool, size_t columnCount) {
  auto* table =
      static_cast<DPTABLE*>(NewBlock(pool, sizeof(DPTABLE) + columnCount * sizeof(DpColumn)));
  table->columnCount = static_cast<int16_t>(columnCount);
  return table;
}

DbiDataType TypeClassOf(DbiDataType type) {
  switch (type) {
    case kDbiTypeVarchar:
    case kDbiTypeString: return kDbiTypeChar;
    case kDbiTypeLong:
    case kDbiTypeInt:
    case kDbiTypeTinyInt:
    case kDbiTypeBit:
    case kDbiTypeUInt:
    case kDbiTypeULong:
    case kDbiTypeReal:
    case kDbiTypeWideInt: return kDbiTypeDouble;
    case kDbiTypeMoney: return kDbiTypeDecimal;
    default: return type;
  }
}

KxList* TypeListOf(DbiContext& context) {
  if (!context.typeList) context.typeList = AskOrZero(context, DbiRequest::TypeList).list;
  return context.typeList;
}

int32_t Fail(DPINFO& pipe, int32_t result, DpState state, std::string_view message) {
  pipe.state = state;
  Reset(pipe.message, message.empty() ? nullptr : PoolOf(pipe).CopyText(message));
  return pipe.result = result;
}

int32_t FailTooManyColumns(DPINFO& pipe, size_t count, DpState state) {
  return Fail(pipe, kDpTooManyColumns, state,
              kernel::Format(TextOf(Text::TooManyColumns), count, kDpMaxColumns));
}

}  // namespace kxdata

using namespace kxdata;

void DP_DESTROYDPTABLE(DPINFO* pipe, DPTABLE* table) {
  if (!table) return;
  DP_DESTROYBINDBUFFER(pipe, table);
  for (const DpColumn& column : ColumnsOf(*table)) {
    for (const char* text : {column.writtenName, column.name, column.tableName, column.dbmsTypeText,
                             column.initialValue}) {
      kxcore::Free(text);
    }
  }
  for (const char* text : {table->tableName, table->givenName, table->owner, table->qualifier,
                           table->retrieveStatement, table->statementText, table->insertText,
                           table->updateText, table->callerText}) {
    kxcore::Free(text);
  }
  kxcore::Free(table);
}

void DP_DESTROYDPINFO(DPINFO* pipe) {
  if (!pipe) return;
  for (DPTABLE** table : {&pipe->sourceTable, &pipe->destinationTable, &pipe->errorRowTable,
                          &pipe->callerTable1, &pipe->callerTable2}) {
    DP_DESTROYDPTABLE(pipe, std::exchange(*table, nullptr));
  }
  DBI_DISCONNECT(std::exchange(pipe->destination, nullptr));
  for (char** text : {&pipe->name, &pipe->sourceConnect, &pipe->destinationConnect,
                      &pipe->callerText1, &pipe->callerText2, &pipe->message}) {
    Reset(*text);
  }
}

void DP_DESTROYCOLUMNLIST(DPINFO* /*pipe*/, DbiContext* context) {
  if (!context || !context->columnList) return;
  for (void* column : *context->columnList) Reset(static_cast<DbiColumnBlock*>(column)->indicator);
  DBI_CLEANUPCOLUMNLIST(context);
}
