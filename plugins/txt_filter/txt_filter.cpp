// The graph import's filter for ".txt" files. It loads the file, and leaves the reading of its
// tab-separated text to the import's built-in reader.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/guarded.h"
#include "kxchart/import_filter.h"
#include "kxcore/pool.h"

int32_t import_begin(ImportContext* context) {
  return kernel::Guarded(BGR_IMPORT_UNREADABLE, [&]() -> int32_t {
    const std::optional<std::string> bytes = kernel::ReadFile(context->source);
    if (!bytes) return BGR_IMPORT_UNREADABLE;
    // The built-in reader knows only CR LF as the end of a row.
    char* text =
        kxcore::Pool{context->storage, context->pool}.CopyText(kernel::WithCarriageReturns(*bytes));
    if (text == nullptr) return BGR_IMPORT_UNREADABLE;
    context->readerData = text;
    context->cursor = text;
    return context->builtIn.begin(context);
  });
}

int32_t import_get_item(ImportContext* context) { return context->builtIn.getItem(context); }

int32_t import_next_row(ImportContext* context) { return context->builtIn.nextRow(context); }

int32_t import_end(ImportContext* context) {
  const int32_t result = context->builtIn.end(context);
  kxcore::Free(std::exchange(context->readerData, nullptr));
  return result;
}
