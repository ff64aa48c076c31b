// The exports that chain several requests, and those that free what a request answered.

#include <string>

#include "driver_kit/sql_text.h"
#include "kernel/scope.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

/// What a chain returns when it stops before its last request.
constexpr intptr_t kStoppedEarly = 1;

/// `sql` with the driver's text for each "?" outside quotes.
std::string SubstituteParameterMarkers(DbiContext& context, std::string_view sql) {
  // A marker inside a quoted run is copied with the run, so `a = ? and b = '?'` asks the driver
  // for marker 1 alone. Numbers start at 1 and follow the order in the text.
  std::string text;
  intptr_t markers = 0;
  for (size_t position = 0; position < sql.size();) {
    // SkipQuoted returns `position` itself when no quote opens there; the maximum then takes one
    // character, so the loop always advances.
    const size_t end = std::max(SkipQuoted(sql, position), position + 1);
    if (sql[position] == '?') {
      context.parameter2.number = ++markers;
      text += kernel::View(Ask(context, DbiRequest::MarkerText).text);
    } else {
      text += sql.substr(position, end - position);
    }
    position = end;
  }
  return text;
}

// The marker texts must be in place before the statement is prepared, since it is the substituted
// text that PrepareImmediate gets. A driver that does not confirm DescribePrepared has the
// statement executed instead, and `end` is sent after either path with parameter2 set to 0.
void DescribeWithMarkers(DbiContext& context, DbiRequest begin, DbiRequest end) {
  if (!Confirms(context, begin)) return;
  const std::string text =
      SubstituteParameterMarkers(context, kernel::View(context.parameter1.text));
  if (text.empty()) return;

  // Declared behind `text`, so it is destroyed first, while the characters it points to still
  // exist.
  const kernel::ScopedValue statement(context.parameter1, {.text = text.c_str()});
  Send(context, DbiRequest::PrepareImmediate);
  if (!Succeeded(context)) return;
  if (!Confirms(context, DbiRequest::DescribePrepared)) {
    Send(context, DbiRequest::ExecuteImmediate);
    if (!Succeeded(context)) return;
  }
  context.parameter2.number = 0;
  Send(context, end);
}

/// Frees a record whose first field is a text.
void FreeNamedRecord(char** record) {
  // The text is reached through the record and must go first. This fits only records that have an
  // owned `char*` at offset zero.
  kxcore::Free(*record);
  kxcore::Free(record);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

// A null context counts as failed, so the chains below stop at their first check.
int16_t DBI_ERRORSQL(const DbiContext* context) { return !context || Failed(*context); }

intptr_t DBI_EXECUTE(DbiContext* context, int16_t bind) {
  if (bind) {
    DBI_DYNAMICBIND(context);
    if (DBI_ERRORSQL(context)) return kStoppedEarly;
  }
  return Relay(context, DbiRequest::Execute);
}

intptr_t DBI_STEP(DbiContext* context, const char* sql) {
  const auto text = With(&DbiContext::parameter1, {.text = sql});
  Relay(context, DbiRequest::PrepareImmediate, text);
  if (DBI_ERRORSQL(context)) return kStoppedEarly;
  return Relay(context, DbiRequest::ExecuteImmediate, text);
}

// Nothing is sent after a failure, so the last test still sees the error code of the request that
// failed. A warning (2) goes on to the commit, but kDbiNoRowFound (100) counts as an error and
// leaves the transaction uncommitted.
int16_t DBI_COMMAND_TRAN(DbiContext* context, const char* sql) {
  DBI_STARTTRAN(context);
  if (!DBI_ERRORSQL(context)) DBI_STEP(context, sql);
  if (!DBI_ERRORSQL(context)) DBI_COMMIT(context);
  return DBI_ERRORSQL(context);
}

void DBI_DESCRIBEINPUT(DbiContext* context) {
  Export(context, [&] {
    DescribeWithMarkers(*context, DbiRequest::BeginDescribeInput, DbiRequest::EndDescribeInput);
  });
}

void DBI_DESCRIBEOUTPUT(DbiContext* context) {
  Export(context, [&] {
    DescribeWithMarkers(*context, DbiRequest::BeginDescribeOutput, DbiRequest::EndDescribeOutput);
  });
}

// Reset also nulls parameter3, so a repeated call finds nothing left to free.
void DBI_FREEMEM(DbiContext* context) {
  if (context) Reset(context->parameter3.pointer);
}

int16_t DBI_FREEPREPLIST(DbiContext* context) {
  if (!context || !context->parameter3.list) return 0;
  // The field is cleared as the list is taken from it, so the record keeps no pointer to freed
  // memory and a second call returns 0.
  KxList::DestroyWithItems(std::exchange(context->parameter3.list, nullptr));
  return 1;
}

void DBI_FREECOLBLKLIST(DbiContext* context) {
  if (context) FreeList(std::exchange(context->parameter3.list, nullptr), FreeNamedRecord);
}

// With syntaxList null again, the next AppendStatement starts a new list.
void DBI_DELETESYNTAXLIST(DbiContext* context) {
  if (context) FreeList(std::exchange(context->syntaxList, nullptr), FreeNamedRecord);
}

void DBI_RELEASEINPUTPARMS(DbiContext* /*context*/, KxList** parameters) {
  if (!parameters) return;
  // The record type is spelled out because a lambda's conversion to a function pointer takes no
  // part in template deduction. Reset nulls each buffer, so the records, which live on, do not
  // point to freed blocks.
  FreeList<DpBoundParam>(std::exchange(*parameters, nullptr),
                         [](DpBoundParam* parameter) { Reset(parameter->buffer); });
}
