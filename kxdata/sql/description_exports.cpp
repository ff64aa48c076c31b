/*
 * Turns a select description into SQL, and the declarations in a description or behind plain SQL
 * into an argument list. A text that is already a SELECT, or that cannot be converted, comes back
 * as a new text with the same content.
 */
#include "driver_kit/sql_text.h"
#include "kernel/guarded.h"
#include "kxdata/connection/request.h"
#include "kxdata/sql/argument_list.h"
#include "kxdata/sql/description.h"
#include "kxdata/sql/select_writer.h"

namespace kxdata {
namespace {

constexpr char kArgumentsMark = '\x01';
constexpr size_t kArgumentListStep = 6;

/// The part of a text that declares its arguments. Plain SQL is cut off before them.
std::string_view TakeArgumentText(char* text) {
  const std::string_view all = kernel::View(text);
  if (all.starts_with(kDescriptionWord)) {
    return all.substr(std::min(kernel::FindIgnoringCase(all, "ARG("), all.size()));
  }
  const size_t mark = all.find(kArgumentsMark);
  if (mark == std::string_view::npos) return {};
  // This writes into the caller's buffer, which afterwards holds the SQL alone. `all` was measured
  // before, so the part behind the mark can still be read.
  text[mark] = '\0';
  return all.substr(mark + 1);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

char* DBI_KXTOSQL(const char* description, StorageManager storage, PoolId pool,
                  DbiContext* context) {
  return Export(context, [&] {
    const std::string_view text = kernel::View(description);
    if (WordAt(text, SkipSpace(text, 0), "select")) return NewText({storage, pool}, text);
    const std::optional<std::string> sql = DescriptionToSql(*context, text);
    return NewText({storage, pool}, sql ? *sql : text);
  });
}

DpArgList* DBI_KXTOARGS(char* description, StorageManager storage, PoolId pool) {
  return kernel::Guarded(nullptr, [&]() -> DpArgList* {
    const auto arguments = ParseDescribedArguments(TakeArgumentText(description));
    if (!arguments || arguments->empty() || arguments->size() > kMaxArguments) return nullptr;
    // Rounds the capacity up to whole steps: 7 arguments give 2 steps and room for 12. Even 32767
    // gives 32772, which fits the 16-bit capacity.
    const size_t steps = (arguments->size() + kArgumentListStep - 1) / kArgumentListStep;
    return NewArgumentList({storage, pool}, *arguments, steps * kArgumentListStep);
  });
}
