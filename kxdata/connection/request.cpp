#include "kxdata/connection/request.h"

#include "kernel/ascii.h"
#include "kernel/scope.h"

namespace kxdata {

SavedError::SavedError(const DbiContext& context)
    : code(context.errorCode), message(kernel::FieldText(context.message)) {}

bool IsIdentifier(DbiContext& context, std::string_view name) {
  const std::string text(name);
  const kernel::ScopedValue parameter(context.parameter3, {.text = text.c_str()});
  Send(context, DbiRequest::CheckIdentifier);
  const bool accepted = Succeeded(context);
  ClearError(context);
  return accepted;
}

std::string Delimited(DbiContext& context, std::string_view word) {
  const std::string plain(word);
  std::string buffer(2 * word.size() + sizeof "''", '\0');
  const kernel::ScopedValue first(context.parameter1, {});
  const kernel::ScopedValue third(context.parameter3, {});
  DBI_DELIMITRESERVEDWORD(&context, plain.c_str(), buffer.data());
  const std::string_view delimited = kernel::FieldText(buffer);
  return delimited.empty() ? plain : std::string(delimited);
}

}  // namespace kxdata
