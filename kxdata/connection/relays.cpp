// The exports that send one request and add nothing of their own.

#include "kxdata/connection/request.h"

using kxdata::Export;
using kxdata::Relay;
using kxdata::With;
using enum DbiRequest;

namespace {

auto First(DbiValue value) { return With(&DbiContext::parameter1, value); }
auto Second(intptr_t number) { return With(&DbiContext::parameter2, {.number = number}); }
auto Third(const void* record) { return With(&DbiContext::parameter3, {.input = record}); }
auto Sixth(const void* record) { return With(&DbiContext::parameter6, {.input = record}); }

intptr_t RelaySelect(DbiContext* context, DbiRequest request, void* record, int16_t number) {
  return Relay(context, request, With(&DbiContext::selectParameter2, {.pointer = record}),
               With(&DbiContext::selectParameter, number));
}

}  // namespace

intptr_t DBI_DATABASEINFO(DbiContext* context) {
  return context ? Relay(context, context->request) : 0;
}

intptr_t DBI_ATTRINFO(DbiContext* context) { return DBI_DATABASEINFO(context); }

intptr_t DBI_STARTTRAN(DbiContext* context) { return Relay(context, BeginTransaction); }
intptr_t DBI_COMMIT(DbiContext* context) { return Relay(context, Commit); }
intptr_t DBI_ROLLBACK(DbiContext* context) { return Relay(context, Rollback); }
intptr_t DBI_DYNAMICBIND(DbiContext* context) { return Relay(context, Bind); }
intptr_t DBI_ROWS(DbiContext* context) { return Relay(context, RowCount); }
intptr_t DBI_CANCEL(DbiContext* context) { return Relay(context, Cancel); }
intptr_t DBI_GETNEXTRESULTSET(DbiContext* context) { return Relay(context, NextResultSet); }
intptr_t DBI_FETCHNEXT(DbiContext* context) { return Relay(context, FetchNext); }
intptr_t DBI_FETCHFIRST(DbiContext* context) { return Relay(context, FetchFirst); }
intptr_t DBI_FETCHPREV(DbiContext* context) { return Relay(context, FetchPrevious); }
intptr_t DBI_FETCHRANDOM(DbiContext* context) { return Relay(context, FetchRandom); }
intptr_t DBI_FETCHRELATIVE(DbiContext* context) { return Relay(context, FetchRelative); }
intptr_t DBI_FETCHLAST(DbiContext* context) { return Relay(context, FetchLast); }
intptr_t DBI_GETSELECTITEMS(DbiContext* context) { return Relay(context, SelectItems); }
intptr_t DBI_RUNTIMEFETCHNEXT(DbiContext* context) { return Relay(context, RuntimeFetchNext); }
intptr_t DBI_TRAVIKFETCHNEXT(DbiContext* context) { return Relay(context, TravikFetchNext); }
intptr_t DBI_READBLOB(DbiContext* context) { return Relay(context, ReadBlob); }
intptr_t DBI_WRITEBLOB(DbiContext* context) { return Relay(context, WriteBlob); }
intptr_t DBI_VIEWTEXT(DbiContext* context) { return Relay(context, ViewText); }
intptr_t DBI_EXECPLAN(DbiContext* context) { return Relay(context, ExecutionPlan); }
intptr_t DBI_GETTIMESTAMP(DbiContext* context) { return Relay(context, ServerTimestamp); }
intptr_t DBI_UNIQUEKEY(DbiContext* context) { return Relay(context, UniqueKey); }
intptr_t DBI_SECURITYPOPUP(DbiContext* context) { return Relay(context, SecurityDialog); }
intptr_t DBI_PROCINFO(DbiContext* context) { return Relay(context, ProcedureList); }
intptr_t DBI_PROCTEXT(DbiContext* context) { return Relay(context, ProcedureText); }
intptr_t DBI_PROCDESCRIBE(DbiContext* context) { return Relay(context, ProcedureDescribe); }

intptr_t DBI_PARSE(DbiContext* context, const char* sql) {
  return Relay(context, CheckStatement, First({.text = sql}));
}

intptr_t DBI_PREPARE(DbiContext* context, const char* sql, int16_t mode) {
  return Relay(context, Prepare, First({.text = sql}), Second(mode));
}

intptr_t DBI_PREPAREWITHPARMS(DbiContext* context, const char* sql, KxList* inputParameters) {
  return Relay(context, PrepareWithParms, First({.text = sql}), Third(inputParameters));
}

intptr_t DBI_PROCPREPARE(DbiContext* context, const char* text, int16_t mode) {
  return Relay(context, ProcedurePrepare, First({.text = text}), Second(mode));
}

KxList* DBI_DESCRIBE(DbiContext* context, int16_t mode) {
  Relay(context, Describe, Second(mode));
  return context ? context->columnList : nullptr;
}

intptr_t DBI_GETSELECTINFO(DbiContext* context, void* record, int16_t number) {
  return RelaySelect(context, SelectInfo, record, number);
}

intptr_t DBI_BINDSELECTBUFFER(DbiContext* context, void* record, int16_t number) {
  return RelaySelect(context, BindSelectBuffer, record, number);
}

int16_t DBI_RUNTIMEEXECUTE(DbiContext* context, void* record) {
  Relay(context, RuntimeExecute, With(&DbiContext::runtimeParameter, {.pointer = record}));
  return DBI_ERRORSQL(context);
}

intptr_t DBI_DATESTRING(DbiContext* context, const DateTimeValue* value) {
  return Relay(context, DateLiteral, Third(value));
}

intptr_t DBI_DECIMALSTRING(DbiContext* context, const DecimalValue* value) {
  return Relay(context, DecimalLiteral, Third(value));
}

intptr_t DBI_DOUBLESTRING(DbiContext* context, const double* value) {
  return Relay(context, DoubleLiteral, Third(value));
}

intptr_t DBI_OUTERJOINSYNTAX(DbiContext* context, DbiOuterJoin* join) {
  return Relay(context, OuterJoinSyntax, First({.pointer = join}));
}

intptr_t DBI_DELIMITRESERVEDWORD(DbiContext* context, const char* word, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!context || context->capabilities & kDbiNeverDelimits) return 0;
  return Relay(context, DelimitWord, First({.text = word}), Third(buffer));
}

intptr_t DBI_CREATEPRIMARYKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* key) {
  return Relay(context, CreatePrimaryKeySyntax, Third(key));
}

intptr_t DBI_CREATENOLOGPKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* key) {
  return Export(context, [&] {
    const kxdata::StateBitScope unlogged(*context, kDbiUnloggedDdl);
    return DBI_CREATEPRIMARYKEYSYNTAX(context, key);
  });
}

intptr_t DBI_ALTERPRIMARYKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* first,
                                   DbiPrimaryKeyBlock* second) {
  return Relay(context, AlterPrimaryKeySyntax, Third(first), Sixth(second));
}

intptr_t DBI_CREATEFOREIGNKEYSYNTAX(DbiContext* context, void* key) {
  return Relay(context, CreateForeignKeySyntax, Third(key));
}

intptr_t DBI_ALTERFOREIGNKEYSYNTAX(DbiContext* context, void* first, void* second) {
  return Relay(context, AlterForeignKeySyntax, Third(first), Sixth(second));
}

intptr_t DBI_GETFOREIGNKYOPTIONS(DbiContext* context, DbiForeignKeyOptions* options) {
  if (!options) return 0;
  *options = {};
  return Relay(context, ForeignKeyOptions, Third(options));
}

void DBI_DIALOGBOX(DbiContext* context, intptr_t value1, intptr_t value2) {
  DbiDialogRequest request{value1, value2};
  Relay(context, DriverDialog, Third(&request));
}

int16_t DBI_RPC_DOCALL(DbiContext* context, void* first, void* second, int16_t number, void* valueA,
                       void* valueB) {
  DbiRpcCall call{valueA, valueB, number};
  Relay(context, ProcedureCall, With(&DbiContext::parameter4, {.pointer = first}), Third(second),
        With(&DbiContext::parameter5, {.pointer = valueA && valueB ? &call : nullptr}));
  return 1;
}

void* DBI_DBHANDLE(DbiContext* context, int16_t kind) {
  return Export(context, [&] {
    context->parameter3.pointer = kind == 0 ? context->driverHandle : context;
    context->parameter2.number = kind;
    context->request = NativeHandle;
    if (kind != kDbiContextHandle) DBI_DATABASEINFO(context);
    return context->parameter3.pointer;
  });
}
