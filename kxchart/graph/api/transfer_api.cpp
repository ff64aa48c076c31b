// The exports of "kxchart/transfer.h".
#include "kernel/ascii.h"
#include "kxchart/graph/api/frame.h"
#include "kxchart/graph/transfer.h"

using namespace kxchart;

int32_t BGR_IMPORT(HGRAPH graph, ImportRequest* request) {
  return OnGraph(graph, [&](Graph& g) { return Import(g, Required(request)); });
}

int32_t BGR_SAVEAS(HGRAPH graph, const char* fileName, int16_t fileType, int16_t headers) {
  return OnGraph(graph, [&](Graph& g) {
    SaveAsParams params{kernel::View(fileName), kxcore::ExportFormat{fileType}, headers < 0};
    return SaveAs(g, params);
  });
}
