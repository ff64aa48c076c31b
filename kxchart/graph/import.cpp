#include <algorithm>
#include <array>
#include <limits>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/module.h"
#include "kernel/saturate.h"
#include "kernel/scope.h"
#include "kxchart/graph/text_reader.h"
#include "kxchart/graph/transfer.h"

namespace kxchart {
namespace {

constexpr size_t kLongestExtension = 3;
constexpr size_t kLongestSeriesName = 255;
constexpr char kEndOfFile = '\x1A';

enum ItemOfRow { kSeriesName, kCategory, kValue, kItemsPerRow };
using Row = std::array<PoolPtr<char>, kItemsPerRow>;

/// Only letters and digits of the extension reach the name of a module.
kernel::Library LoadFilterFor(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = path.substr(dot + 1);
  if (extension.empty() || extension.size() > kLongestExtension ||
      !std::ranges::all_of(extension, kernel::IsAlnum)) {
    return {};
  }
  return kernel::Library(kernel::Format("kxi%s40.dll", kernel::ToLower(extension)));
}

std::optional<ImportReader> ReaderOf(const kernel::Library& filter) {
  const auto find = [&](std::string_view name) { return filter.Find<ImportOperation>(name); };
  const ImportReader reader{find("import_next_row"), find("import_get_item"), find("import_begin"),
                            find("import_end")};
  if (!reader.nextRow || !reader.getItem || !reader.begin || !reader.end) return std::nullopt;
  return reader;
}

ImportContext ContextFor(const Graph& graph, const ImportRequest& request) {
  const int16_t firstColumn = std::max<int16_t>(request.firstColumn, 1);
  return {.storage = graph.pool().manager,
          .pool = graph.pool().id,
          .source = request.source,
          .sourceKind = request.sourceKind,
          .firstRow = request.firstRow,
          .lastRow = request.lastRow > 0 ? request.lastRow : std::numeric_limits<int32_t>::max(),
          .firstTargetColumn = request.firstTargetColumn,
          .firstSourceColumn = firstColumn,
          .lastSourceColumn = kernel::Saturate<int16_t>(firstColumn + kItemsPerRow - 1),
          .ownerWindow = graph.ownerWindow(),
          .builtIn = kTextReader};
}

/// Makes the reader for the context's source the active one; `filter` keeps its module loaded.
Result ChooseReader(ImportContext& context, kernel::Library& filter) {
  if (context.sourceKind == BGR_IMPORT_CLIPBOARD) {
    context.active = kClipboardReader;
    return kDone;
  }
  if (context.sourceKind == BGR_IMPORT_STRING) {
    context.active = kTextReader;
    context.cursor = context.source;
    return context.source != nullptr ? kDone : kBadArgument;
  }
  if (context.sourceKind != BGR_IMPORT_FILE) return BGR_IMPORT_BAD_SOURCE;

  filter = LoadFilterFor(kernel::View(context.source));
  const std::optional<ImportReader> reader = ReaderOf(filter);
  if (!reader) return BGR_IMPORT_NO_FILTER;
  context.active = *reader;
  context.filter = filter.Handle();
  return kDone;
}

Result ReadRow(ImportContext& context, Row& row) {
  for (int column = 1 - context.firstSourceColumn; column < kItemsPerRow; ++column) {
    const Result result = context.active.getItem(&context);
    PoolPtr<char> item(std::exchange(context.item, nullptr));
    if (result != kDone) return result;
    if (column == kSeriesName && kernel::View(item.get()).starts_with(kEndOfFile)) {
      return kNoMoreRows;
    }
    if (column >= 0) row[column] = std::move(item);
  }
  return kDone;
}

/// A change of type removes data, so only the first row may ask for one. The series is made last,
/// so that a refused row leaves none behind.
Result StoreRow(Graph& graph, const Row& row, bool isFirst) {
  const auto text = [&](ItemOfRow item) { return kernel::View(row[item].get()); };
  ValuePtr x = GraphValue::CreateFromText(graph.graphTexts(), text(kCategory));
  ValuePtr y = GraphValue::CreateFromText(graph.graphTexts(), text(kValue));
  const bool accepted = isFirst ? graph.AcceptItemDataTypes(x->GetType(), y->GetType())
                                : graph.HasItemDataTypes(x->GetType(), y->GetType());
  if (!accepted) return kNoMoreRows;

  const Result position = graph.AddSeries(text(kSeriesName).substr(0, kLongestSeriesName), 0);
  const Result stored = graph.SeriesAt(position)->InsertItemValues(0, std::move(x), std::move(y));
  return stored > 0 ? kDone : BGR_IMPORT_BAD_SOURCE;
}

Result ImportRows(Graph& graph, ImportContext& context) {
  const int64_t wanted = int64_t{context.lastRow} - context.firstRow + 1;
  int32_t count = 0;
  Result result = kDone;
  while (result == kDone && count < wanted) {
    Row row;
    result = ReadRow(context, row);
    if (result == kDone) result = StoreRow(graph, row, count == 0);
    if (result != kDone) break;
    ++count;
    result = context.active.nextRow(&context);
  }
  return result == kDone || result == kNoMoreRows ? count : result;
}

}  // namespace

Result Import(Graph& graph, ImportRequest& request) {
  request.lastColumn = 0;
  request.firstTargetColumn = 1;
  ImportContext context = ContextFor(graph, request);
  if (context.firstRow > context.lastRow) return BGR_IMPORT_BAD_RANGE;

  kernel::Library filter;
  if (const Result chosen = ChooseReader(context, filter); chosen != kDone) return chosen;
  const kernel::ScopeExit end([&] { context.active.end(&context); });
  const Result begun = context.active.begin(&context);
  return begun == kDone ? ImportRows(graph, context) : begun;
}

}  // namespace kxchart
