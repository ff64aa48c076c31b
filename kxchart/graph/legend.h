#pragma once

#include "kxchart/graph/text_attributes.h"

namespace kxchart {

class Graph;

class GraphLegend final : public AttributeHolder {
 public:
  GraphLegend(Graph& graph, const TextAttributes& texts, LegendPosition position);

  PartKind Kind() const override { return PartKind::Legend; }

  LegendPosition position;
  TextAttributes texts;

  /// Acts only when the size of the texts is automatic.
  void SetFontHeight(int32_t height) { texts.SetAutoHeight(height); }

  /// The largest width and the largest height of the entries: the categories of a pie, else the
  /// series. 0 by 0 when there is no legend.
  gdi::Size MeasureEntries(DcPair dcs);

 private:
  Graph& graph_;
};

}  // namespace kxchart
