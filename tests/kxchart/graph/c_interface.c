/* The public headers must compile as C. */
#include "kxchart/bgr.h"
#include "kxchart/import_filter.h"

int32_t CountTestSeriesFromC(HGRAPH graph) {
  BGR_CREATETESTDATA(graph);
  return BGR_GETSERIESCOUNT(graph);
}
