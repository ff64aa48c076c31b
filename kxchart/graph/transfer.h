// Filling a graph from rows of series, category and value, and writing its data as such rows.
#pragma once

#include <filesystem>

#include "kxchart/graph/graph.h"
#include "kxchart/transfer.h"
#include "kxcore/export_writer.h"

namespace kxchart {

/// The number of rows imported, or a negative code.
Result Import(Graph& graph, ImportRequest& request);

struct SaveAsParams {
  std::filesystem::path file;
  kxcore::ExportFormat format = kxcore::ExportFormat::TabText;
  bool headers = false;
};

/// kDone or a negative code. A failure leaves an existing file as it was.
Result SaveAs(Graph& graph, const SaveAsParams& params);

}  // namespace kxchart
