// Script declarations for a database's stored procedures.

#include <string>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

std::string_view ScriptTypeName(DbiDataType type) {
  switch (type) {
    case kDbiTypeDouble:
    case kDbiTypeReal: return "double ";
    case kDbiTypeDecimal: return "decimal ";
    case kDbiTypeLong:
    case kDbiTypeInt:
    case kDbiTypeTinyInt:
    case kDbiTypeUInt:
    case kDbiTypeULong:
    case kDbiTypeWideInt: return "long ";
    case kDbiTypeDate: return "date ";
    case kDbiTypeTime: return "time ";
    case kDbiTypeDateTime: return "datetime ";
    case kDbiTypeBlob: return "blob ";
    default: return "string ";
  }
}

/// The name as the DBMS wants it, with its delimiters escaped for a script's text.
std::string AliasPart(DbiContext& context, std::string_view name) {
  std::string part;
  if (name.empty()) return part;
  for (const char c : Delimited(context, name)) {
    if (c == DelimiterOf(context)) part += '~';
    part += c;
  }
  return part;
}

std::string RpcAlias(DbiContext& context, std::string_view first, std::string_view second) {
  const std::string prefix = first.empty() ? "" : AliasPart(context, first) + '.';
  return prefix + AliasPart(context, second);
}

std::string QualifiedProcedureName(const DbiContext& context, const DbiProcedureEntry& procedure) {
  const std::string_view owner = kernel::View(procedure.owner);
  const std::string_view name = kernel::FieldText(procedure.name);
  if (owner.empty() || owner == DefaultOwner(context)) return std::string(name);
  return kernel::Format("%s.%s", owner, name);
}

std::string ArgumentList(const KxList* arguments) {
  std::string text;
  for (const DbiColumnBlock* argument : Items<DbiColumnBlock>(arguments)) {
    if (!text.empty()) text += ',';
    if (argument->argumentFlags & kDbiByReference) text += "ref ";
    text.append(ScriptTypeName(argument->dataType)).append(kernel::View(argument->name));
  }
  return text;
}

int32_t BuildRpcDeclaration(DbiContext& context, DbiProcedureEntry& procedure,
                            std::span<char> buffer) {
  const kernel::ScopedValue callersColumns(context.columnList, nullptr);
  const kernel::ScopeExit freeArguments([&] { DBI_CLEANUPCOLUMNLIST(&context); });
  {
    const StateBitScope ownUse(context, kDbiOwnDescribe);
    context.parameter3.pointer = &procedure;
    DBI_PROCDESCRIBE(&context);
  }
  if (!Succeeded(context)) return static_cast<int16_t>(context.errorCode);

  const std::string_view name = kernel::FieldText(procedure.name);
  const std::string head = procedure.flags & kDbiHasResult
                               ? kernel::Format("function %s", ScriptTypeName(procedure.resultType))
                               : "subroutine ";
  const std::string text = kernel::Format("%s%s(%s) RPCFUNC ALIAS FOR \"%s\"", head, name,
                                          ArgumentList(context.columnList),
                                          RpcAlias(context, kernel::View(procedure.owner), name));
  if (text.size() >= buffer.size()) return kDbiBufferTooSmall;
  kernel::CopyToField(buffer, text);
  return 0;
}

/// The frame of the two exports: empties the buffer and lends the procedures to `write`.
template <typename Write>
int32_t WriteFromProcedures(DbiContext* context, char* buffer, uint32_t size, Write write) {
  if (!context || !buffer || size == 0) return 0;
  buffer[0] = '\0';
  return kernel::Guarded(kDbiInterfaceError, [&]() -> int32_t {
    KxList* procedures = AskOrZero(*context, DbiRequest::ProcedureList).list;
    if (!Succeeded(*context)) return context->errorCode;
    const kernel::ScopeExit freeList([&] { DBI_DELETEPROCDIR(context->storage, procedures); });
    return write(Items<DbiProcedureEntry>(procedures));
  });
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int16_t DBI_DELETEPROCDIR(StorageManager /*storage*/, KxList* procedures) {
  if (!procedures) return 0;
  FreeList<DbiProcedureEntry>(procedures, [](DbiProcedureEntry* procedure) {
    kxcore::Free(procedure->owner);
    kxcore::Free(procedure->driverText);
    kxcore::Free(procedure);
  });
  return 1;
}

char* DBI_BUILDRPCALIAS(DbiContext* context, const char* first, const char* second) {
  return Export(context, [&] {
    return NewTextUnlessEmpty({context->storage, context->pool},
                              RpcAlias(*context, kernel::View(first), kernel::View(second)));
  });
}

int32_t DBI_PUBPROCLIST(DbiContext* context, char* buffer, uint32_t size) {
  return WriteFromProcedures(context, buffer, size, [&](const auto& procedures) -> int32_t {
    std::span<char> room(buffer, size);
    for (const DbiProcedureEntry* procedure : procedures) {
      const std::string line = QualifiedProcedureName(*context, *procedure) + "\r\n";
      if (line.size() >= room.size()) return kDbiBufferTooSmall;
      room = room.subspan(kernel::CopyToField(room, line));
    }
    return 0;
  });
}

int32_t DBI_PUBPROCRPCSYNTAX(DbiContext* context, const char* name, char* buffer, uint32_t size) {
  return WriteFromProcedures(context, buffer, size, [&](const auto& procedures) {
    for (DbiProcedureEntry* procedure : procedures) {
      if (QualifiedProcedureName(*context, *procedure) == kernel::View(name)) {
        return BuildRpcDeclaration(*context, *procedure, {buffer, size});
      }
    }
    return 0;
  });
}
