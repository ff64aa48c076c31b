/*
 * Walks tab-separated text with one cursor in the import context, which both readers move through
 * the same row and item functions. Beginning skips to the first wanted row; items are then taken
 * until none is left, and the next row is sought from wherever the cursor stands. The clipboard
 * reader differs only in walking its own copy of the text, which its end function frees.
 */
#include "kxchart/graph/text_reader.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "kxchart/graph/codes.h"
#include "kxcore/pool.h"
#include "user/clipboard.h"

namespace kxchart {
namespace {

kxcore::Pool PoolOf(const ImportContext* context) { return {context->storage, context->pool}; }

int32_t NextRow(ImportContext* context) {
  const char* lineEnd = std::strchr(context->cursor, '\n');
  if (lineEnd == nullptr) return kNoMoreRows;
  context->cursor = lineEnd + 1;
  // A line break at the very end of the text starts no further row.
  return *context->cursor != '\0' ? kDone : kNoMoreRows;
}

int32_t GetItem(ImportContext* context) {
  context->item = nullptr;
  const char*& cursor = context->cursor;
  if (*cursor == '\0' || *cursor == '\n') return BGR_IMPORT_NO_ITEM;

  const std::string_view item(cursor, std::strcspn(cursor, "\t\r"));
  context->item = PoolOf(context).CopyText(item);
  cursor += item.size();
  // The delimiter is passed too, but not the terminator. In "a\tb\r\n" the item a takes the tab
  // and b the '\r'; the '\n' that is left then means no item until NextRow passes it.
  if (*cursor != '\0') ++cursor;
  return context->item != nullptr ? kDone : BGR_IMPORT_UNREADABLE;
}

int32_t Begin(ImportContext* context) {
  for (int32_t row = 1; row < context->firstRow; ++row) {
    if (NextRow(context) != kDone) return kNoMoreRows;
  }
  const bool isEmpty = *context->cursor == '\0' || std::strcmp(context->cursor, "\r") == 0;
  return isEmpty ? kNoMoreRows : kDone;
}

int32_t End(ImportContext* /*context*/) { return kDone; }

int32_t BeginClipboard(ImportContext* context) {
  const std::optional<std::string> text = user::Clipboard().GetText();
  if (!text) return BGR_IMPORT_NO_ITEM;
  char* copy = PoolOf(context).CopyText(*text);
  if (copy == nullptr) return BGR_IMPORT_UNREADABLE;
  context->readerData = copy;
  context->source = context->cursor = copy;
  return Begin(context);
}

int32_t EndClipboard(ImportContext* context) {
  kxcore::Free(std::exchange(context->readerData, nullptr));
  return kDone;
}

}  // namespace

const ImportReader kTextReader{NextRow, GetItem, Begin, End};
const ImportReader kClipboardReader{NextRow, GetItem, BeginClipboard, EndClipboard};

}  // namespace kxchart
