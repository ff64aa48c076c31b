// The series list of a graph, and the data types of what it holds.
#include <algorithm>

#include "kernel/ascii.h"
#include "kxchart/graph/graph.h"

namespace kxchart {

bool Graph::CanAcceptDataType(AxisKind kind, DataType type) {
  const GraphAxis* axis = GetAxis(kind);
  if (axis == nullptr || !axis->CanHold(type)) return false;
  // The flag matters only for a real change: an axis that already has the type accepts it even
  // while changes are forbidden.
  return type == axis->dataType() || settings_.allowDataTypeChange != 0;
}

bool Graph::AcceptDataType(AxisKind kind, DataType type) {
  if (!CanAcceptDataType(kind, type)) return false;
  GetAxis(kind)->SetDataType(type);
  return true;
}

bool Graph::AcceptItemDataTypes(DataType x, DataType y) {
  if (HasItemDataTypes(x, y)) return true;
  // The value axis is asked before the category axis is touched, because a change of type removes
  // data and could not be taken back if the second axis then refused.
  return CanAcceptDataType(AxisKind::Value, y) && AcceptDataType(AxisKind::Category, x) &&
         AcceptDataType(AxisKind::Value, y);
}

bool Graph::HasItemDataTypes(DataType x, DataType y) const {
  return x == categoryAxis_.dataType() && y == valueAxis_.dataType();
}

Result Graph::FindSeries(std::string_view name) const {
  // The overlay prefix is ignored on both sides, so a name finds its series whether or not either
  // carries the prefix. Apart from that the match is exact, case included.
  name = WithoutOverlayPrefix(name);
  for (int32_t position = 1; position <= SeriesCount(); ++position) {
    if (WithoutOverlayPrefix(SeriesAt(position)->name()) == name) return position;
  }
  return kNotFound;
}

Result Graph::AddSeries(std::string_view name, int32_t position) {
  if (position < 0) return kBadArgument;
  // A known name returns before anything is made or marked, so adding it again leaves the graph as
  // it is.
  if (const Result known = FindSeries(name); known != kNotFound) return known;

  position = series_.InsertAt(PlaceForSeries(name, position), Make<GraphSeries>(*this, name));
  GraphSeries& series = *SeriesAt(position);
  // Default colours depend on the position. A series at the end moves no other, so it alone needs
  // them; one inserted earlier shifts all that follow.
  if (position == SeriesCount()) {
    series.ApplyDefaultColors(position);
  } else {
    ResetSeriesColors();
  }
  MarkChanged();
  return position;
}

// Gives a position from 1 to the count plus 1. In ascending order, "B" passes "A", stops at "C"
// and gets 2. In descending order the walk starts at the end of "C", "A", passes "A", stops at "C"
// and also gets 2. A label equal to the name stays before the new series when ascending and after
// it when descending.
int32_t Graph::PlaceForSeries(std::string_view name, int32_t position) const {
  const auto sortsFirst = [&](int32_t other) { return SeriesAt(other)->label().text() <= name; };
  if (settings_.seriesSort == SortOrder::Ascending) {
    position = 1;
    while (position <= SeriesCount() && sortsFirst(position)) ++position;
    return position;
  }
  if (settings_.seriesSort == SortOrder::Descending) {
    position = SeriesCount();
    while (position >= 1 && sortsFirst(position)) --position;
    return position + 1;
  }
  return series_.Contains(position) ? position : SeriesCount() + 1;
}

Result Graph::RemoveSeries(int32_t position) {
  if (!series_.Contains(position)) return kNotFound;
  series_.RemoveAt(position);
  // The series behind the removed one have moved up, and their colours go by position.
  ResetSeriesColors();
  MarkChanged();
  return kDone;
}

void Graph::ResetSeriesColors() {
  for (int32_t position = 1; position <= SeriesCount(); ++position) {
    SeriesAt(position)->ApplyDefaultColors(position);
  }
}

void Graph::SetSeriesSort(SortOrder order) {
  if (order == settings_.seriesSort) return;
  ChangeSettings().seriesSort = order;
  // Regenerated sample data replace the series, so there is nothing left to sort. An order that
  // does not sort leaves the series where they are.
  if (RegenerateSampleData() || !IsSorted(order)) return;
  series_.Sort([order](const GraphSeries& a, const GraphSeries& b) {
    const int comparison =
        kernel::CompareIgnoringCase(WithoutOverlayPrefix(a.name()), WithoutOverlayPrefix(b.name()));
    // Both comparisons are strict, as a sort requires: equal names answer false in either order.
    return order == SortOrder::Ascending ? comparison < 0 : comparison > 0;
  });
}

Result Graph::Reset(ResetKind kind) {
  // Relies on All being the first and Items the last of the kinds.
  if (kind < ResetKind::All || kind > ResetKind::Items) return kBadArgument;
  if (picture != nullptr) picture->ReleaseAll();
  if (kind == ResetKind::All || kind == ResetKind::Series) series_.RemoveAll();
  if (kind == ResetKind::All || kind == ResetKind::Categories) categories_.Clear();
  // Runs for each kind, since items cannot outlive their categories. After All or Series the list
  // is empty and the loop does nothing.
  for (GraphSeries* series : series_) series->DeleteAllItems();
  MarkChanged();
  return kDone;
}

// Stops at the first series that is no overlay: overlay, overlay, plain, overlay counts 2.
int32_t Graph::CountLeadingOverlaySeries() const {
  const auto firstOther = std::ranges::find_if_not(series_, &GraphSeries::IsOverlay);
  return static_cast<int32_t>(firstOther - series_.begin());
}

int32_t Graph::MaxItemCount() const {
  int32_t count = categories_.Count();
  for (const GraphSeries* series : series_) count = std::max(count, series->ItemCount());
  return count;
}

}  // namespace kxchart
