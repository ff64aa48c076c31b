// The exports of "kxchart/transfer.h".
#include "kernel/ascii.h"
#include "kxchart/graph/api/frame.h"
#include "kxchart/graph/transfer.h"
#include "kxchart/render/dialogs/save_dialog.h"

using namespace kxchart;

// Passes a graph on to Import and SaveAs, after refusing null arguments and asking the user for a
// missing file name.
int32_t BGR_IMPORT(HGRAPH graph, ImportRequest* request) {
  return OnGraph(graph, [&](Graph& g) { return Import(g, Required(request)); });
}

int32_t BGR_SAVEAS(HGRAPH graph, const char* fileName, int16_t fileType, int16_t headers) {
  return OnGraph(graph, [&](Graph& g) {
    // Only a negative `headers` asks for headers; 1 counts as no.
    SaveAsParams params{kernel::View(fileName), kxcore::ExportFormat{fileType}, headers < 0};
    // The clipboard needs no file name.
    if (params.file.empty() && params.format != kxcore::ExportFormat::Clipboard) {
      const Result asked = RunSaveGraphDataDialog(g.ownerWindow(), params);
      if (asked != kDone) return asked;
    }
    return SaveAs(g, params);
  });
}
