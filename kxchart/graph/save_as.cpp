/*
 * Writes a graph's series as a table through an ExportWriter, one record for each item that has a
 * value. SaveAs opens the writer, defines a column for each axis, writes the series one after
 * another and returns the code from closing. Each record holds series name, category and value in
 * this order, so Axes() has to list the axes in the same order. The column types and the form of
 * the fields both come from ExportTypeOf, which keeps them in agreement.
 */
#include <algorithm>

#include "kxchart/graph/transfer.h"

namespace kxchart {
namespace {

using kxcore::ExportType;
using kxcore::ExportWriter;

constexpr size_t kValueColumnWidth = 255;

ExportType ExportTypeOf(const GraphAxis& axis) {
  const DataType type = axis.dataType();
  return type == DataType::Number || IsDateOrTime(type) ? ExportType{CodeOf(type)}
                                                        : ExportType::Text;
}

kxcore::ExportField FieldOf(const GraphValue& value, const GraphAxis& axis) {
  // A typed column takes the number or the date itself. A value that is neither, such as a word on
  // a number axis, still goes out as its text.
  if (ExportTypeOf(axis) != ExportType::Text) {
    if (const std::optional<double> number = value.GetNumber()) return *number;
    if (const std::optional<DateTimeValue> dateTime = value.GetDateTime()) return *dateTime;
  }
  return value.ToText().text;
}

void DefineColumns(Graph& graph, ExportWriter& writer) {
  size_t longestName = 0;
  for (const GraphSeries* series : graph.series()) {
    longestName = std::max(longestName, series->name().size());
  }
  for (const GraphAxis* axis : graph.Axes()) {
    // A longest name of 8 characters gives a width of 9. Without any series the width is 1, never
    // 0.
    const size_t width = axis->axisKind() == AxisKind::Series ? longestName + 1 : kValueColumnWidth;
    writer.DefineColumn(axis->label().text(), width, ExportTypeOf(*axis));
  }
}

/// False at an item that lacks its category or its value.
bool WriteSeries(Graph& graph, const GraphSeries& series, ExportWriter& writer) {
  for (int32_t position = 1; position <= series.ItemCount(); ++position) {
    const GraphItem* item = series.PresentItem(position);
    // Gaps and null items leave no record, but they still count as positions, so the later items
    // keep their categories.
    if (item == nullptr) continue;
    const GraphValue* category = graph.IsScatter() ? item->x() : graph.categories().GetAt(position);
    if (category == nullptr || item->y() == nullptr) return false;
    writer.WriteField(std::string(series.name()));
    writer.WriteField(FieldOf(*category, graph.categoryAxis()));
    writer.WriteField(FieldOf(*item->y(), graph.valueAxis()));
  }
  return true;
}

}  // namespace

Result SaveAs(Graph& graph, const SaveAsParams& params) {
  const auto writer = ExportWriter::Open(params.format, params.file, params.headers);
  if (writer == nullptr) return kBadArgument;
  DefineColumns(graph, *writer);
  for (const GraphSeries* series : graph.series()) {
    if (!WriteSeries(graph, *series, *writer)) return kBadArgument;
  }
  return CodeOf(writer->Close());
}

}  // namespace kxchart
