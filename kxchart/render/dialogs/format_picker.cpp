/*
 * Borrows the format list and the format dialog of a library that is looked up by name at run
 * time. Both functions load it afresh, find one entry point and call it with the host context and
 * the graph's memory pool. FormatKindOf turns the chart's data type into the library's own code.
 */
#include "kxchart/render/dialogs/format_picker.h"

#include "kernel/format.h"
#include "kxchart/render/dialogs/graph_dialog.h"
#include "kxgfp040/formats.h"

namespace kxchart {
namespace {

constexpr std::string_view kLibraryName = "kxgfp040.dll";

kxgfp040::FormatKind FormatKindOf(DataType type) {
  switch (type) {
    case DataType::Number: return kxgfp040::FormatKind::Number;
    case DataType::DateTime: return kxgfp040::FormatKind::DateTime;
    case DataType::Date: return kxgfp040::FormatKind::Date;
    case DataType::Time: return kxgfp040::FormatKind::Time;
    // Any other type is offered text formats.
    default: return kxgfp040::FormatKind::String;
  }
}

}  // namespace

void ListFormats(HWND dialog, const GraphDialogParams& params, HWND combo, DataType type) {
  // Declared first so that it outlives the call through the pointer found in it.
  const kernel::Library library(kLibraryName);
  auto* load = library.Find<decltype(shFormatLoad)>("shFormatLoad");
  if (load == nullptr) return;
  const Pool& pool = params.graph->pool();
  load(dialog, params.hostContext, pool.manager, pool.id, kProductName, combo, FormatKindOf(type));
}

std::optional<std::string> PickFormat(HWND dialog, const GraphDialogParams& params,
                                      const std::string& format, DataType type) {
  const kernel::Library library(kLibraryName);
  if (!library) ReportMissingLibrary(kernel::Format("Error loading Library%s", kLibraryName));
  auto* run = library.Find<decltype(shFormatDlg)>("shFormatDlg");
  if (run == nullptr) return std::nullopt;

  const Pool& pool = params.graph->pool();
  // The holder has the pool's text only until the return value has been copied into a string, and
  // goes before the library does.
  const PoolPtr<char> picked(run(dialog, params.hostContext, pool.manager, pool.id, kProductName,
                                 format.c_str(), FormatKindOf(type)));
  if (picked == nullptr) return std::nullopt;
  return picked.get();
}

}  // namespace kxchart
