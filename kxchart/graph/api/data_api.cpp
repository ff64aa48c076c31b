// The exports of "kxchart/data.h".
#include <algorithm>
#include <array>
#include <span>

#include "kernel/ascii.h"
#include "kxchart/graph/api/frame.h"
#include "kxrun/script_call.h"

using namespace kxchart;

namespace {

// The same number can stand for different failures: -2 is a bad count from the item exports but an
// inconvertible label from the category ones. Read a code together with the export that gave it.
constexpr Result kBadCount = -2;
// Answered only by BGR_INSERTITEMDOUBLE, for a count of exactly 3.
constexpr Result kThirdValueRefused = -3;
constexpr Result kFirstValueNotConvertible = -3;
constexpr Result kSecondValueNotConvertible = -4;
// BGR_SETITEMOBDATA lets this code through, while BGR_INSERTITEMOBDATA folds it into kBadArgument.
constexpr Result kTypeRefused = -5;
constexpr Result kLabelNotConvertible = -2;

/// Setting an item reports only whether it worked.
Result WithoutPosition(Result result) { return std::min(result, kDone); }

/// Inserting one reports only that it failed.
Result WithoutReason(Result result) { return std::max(result, kBadArgument); }

using StoreItem = Result (GraphSeries::*)(int32_t position, ValuePtr x, ValuePtr y);

// Turns one or two run-time values into graph values, has the graph accept their types and only
// then calls `store`. The insert and set exports share these steps and differ in the method they
// pass and in how they trim the answer.
Result StoreRunValues(Graph& graph, int32_t series, int32_t position, const RunValue* first,
                      int32_t count, StoreItem store) {
  // Only the lower end of the position is checked here; a position past the end is left to the
  // series.
  if (graph.SeriesAt(series) == nullptr || position < 0) return kBadArgument;
  // One value is a y alone; two are an x and then a y. The count is tested before the pointer, so
  // a count of 3 gives kBadCount whatever `first` is.
  if (count != 1 && count != 2) return kBadCount;
  const std::span<const RunValue> values(&Required(first), count);
  // One null among the values makes the whole item null. This comes before any conversion, so the
  // other value's type is never weighed, and SetItemNull does the work in place of `store`.
  if (std::ranges::any_of(values, kxrun::IsNull)) {
    return graph.SeriesAt(series)->SetItemNull(position);
  }

  ValuePtr x;
  // The first value is taken as y for now, which is already right when it is the only one.
  ValuePtr y = GraphValue::CreateFromRunTimeValue(graph.graphTexts(), values.front());
  if (y == nullptr) return kFirstValueNotConvertible;
  if (count == 2) {
    // The earlier y moves to x and the second value becomes y. For the values 3 and 7, y starts as
    // 3; afterwards x is 3 and y is 7.
    x = std::exchange(y, GraphValue::CreateFromRunTimeValue(graph.graphTexts(), values.back()));
    if (y == nullptr) return kSecondValueNotConvertible;
  }
  // A pair is judged as a pair, while a lone y is put to the value axis only. Either call may
  // replace sample series, so no series pointer obtained earlier may be used after it.
  const bool accepted = x != nullptr ? graph.AcceptItemDataTypes(x->GetType(), y->GetType())
                                     : graph.AcceptDataType(AxisKind::Value, y->GetType());
  if (!accepted) return kTypeRefused;

  // A new type has replaced the series, if they were sample data.
  GraphSeries* target = graph.SeriesAt(series);
  // The index was good at the start, but the series may have been replaced since, so it is looked
  // up and tested again before the values are moved in.
  return target != nullptr ? (target->*store)(position, std::move(x), std::move(y)) : kNotFound;
}

// Null stands for a missing item, for an item without that value and for a part other than x or y,
// BGR_ITEM_SERIES included. Callers deal with the series part themselves.
const GraphValue* ValueOf(const GraphSeries& series, int32_t position, int16_t part) {
  const GraphItem* item = series.ItemAt(position);
  if (item == nullptr) return nullptr;
  if (part == BGR_ITEM_X) return item->x();
  return part == BGR_ITEM_Y ? item->y() : nullptr;
}

// Null covers both no value and a value without text. Otherwise the address points into the
// value's text and lasts no longer than that text.
const char* TextOf(const GraphValue* value) {
  return value != nullptr && value->GetText() != nullptr ? value->GetText()->c_str() : nullptr;
}

// The label is a new value owned by the caller. Find and Delete use it as a temporary, which lives
// until their call has returned.
ValuePtr LabelFrom(Graph& graph, const char* text) {
  return GraphValue::CreateString(graph.graphTexts(), RequiredText(text));
}

/// Runs a search of the category list for the label that the run-time value makes.
template <typename Answer, typename Search>
Answer SearchFor(HGRAPH graph, const RunValue* value, Search search) {
  // `search` is a pointer to a member of the category list, Find or Delete. The label exists only
  // for the search, and a value that cannot become one gives kLabelNotConvertible without
  // searching.
  return OnGraph<Answer>(graph, [&](Graph& g) {
    const ValuePtr label = GraphValue::CreateFromRunTimeValue(g.graphTexts(), Required(value));
    return label != nullptr ? (g.categories().*search)(*label) : kLabelNotConvertible;
  });
}

}  // namespace

int32_t BGR_RESET(HGRAPH graph, int16_t kind) {
  return OnGraph(graph, [&](Graph& g) { return g.Reset(ResetKind{kind}); });
}

int32_t BGR_CREATETESTDATA(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { g.CreateTestData(); });
}

// Any nonzero number asks for three series, not only 3 or 1.
int32_t BGR_CREATESAMPLEDATA(HGRAPH graph, int16_t threeSeries) {
  return OnGraph(graph, [&](Graph& g) {
    g.CreateSampleData(threeSeries != 0 ? SampleMode::ThreeSeries : SampleMode::OneSeries);
  });
}

int32_t BGR_CREATESERIES(HGRAPH graph, const char* name, int32_t position) {
  return OnGraph(graph, [&](Graph& g) { return g.AddSeries(RequiredText(name), position); });
}

int32_t BGR_DESTROYSERIES(HGRAPH graph, int32_t series) {
  return OnGraph(graph, [&](Graph& g) { return g.RemoveSeries(series); });
}

int32_t BGR_GETSERIESBYNAME(HGRAPH graph, const char* name) {
  return OnGraph(graph, [&](Graph& g) { return g.FindSeries(RequiredText(name)); });
}

int32_t BGR_GETSERIESCOUNT(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { return g.SeriesCount(); });
}

// The address is that of the live series object. Do not keep it across a call that can remove or
// replace series, such as BGR_DESTROYSERIES or an item call that brings a new data type.
const void* BGR_GETSERIESBYSEQUENCE(HGRAPH graph, int32_t series) {
  return OnSeries<const void*>(graph, series, [](GraphSeries& s) { return &s; });
}

int32_t BGR_SETSERIESNAME(HGRAPH graph, int32_t series, const char* name) {
  return OnSeries(graph, series, [&](GraphSeries& s) { s.SetName(RequiredText(name)); });
}

// Points into the series' own name, so a later BGR_SETSERIESNAME can make it stale.
const char* BGR_GETSERIESNAME(HGRAPH graph, int32_t series) {
  return OnSeries<const char*>(graph, series, [](GraphSeries& s) { return s.name().c_str(); });
}

int32_t BGR_SETSERIESLABEL(HGRAPH graph, int32_t series, const char* text) {
  return OnSeries(graph, series, [&](GraphSeries& s) { s.SetLabel(RequiredText(text)); });
}

int32_t BGR_GETITEMCOUNT(HGRAPH graph, int32_t series) {
  return OnSeries(graph, series, [](GraphSeries& s) { return s.ItemCount(); });
}

int16_t BGR_ITEMISNULL(HGRAPH graph, int32_t series, int32_t item) {
  const auto isNull = [&](GraphSeries& s) { return s.PresentItem(item) == nullptr; };
  // A series that does not exist counts as having a null item, so the caller gets true and not an
  // error code.
  return OnSeries<int16_t>(graph, series, isNull, /*missing=*/true);
}

int32_t BGR_SETITEMNULL(HGRAPH graph, int32_t series, int32_t item) {
  return OnSeries(graph, series, [&](GraphSeries& s) { return s.SetItemNull(item); });
}

int32_t BGR_DELETEITEM(HGRAPH graph, int32_t series, int32_t item) {
  return OnSeries(graph, series, [&](GraphSeries& s) { return s.DeleteItem(item); });
}

int32_t BGR_INSERTITEM(HGRAPH graph, int32_t series, int32_t position, double value,
                       const char* label) {
  // The answer of InsertItem is returned whole, whereas BGR_SETITEM trims its own.
  return OnSeries(graph, series, [&](GraphSeries& s) {
    return s.InsertItem(position, value, kernel::View(label));
  });
}

int32_t BGR_SETITEM(HGRAPH graph, int32_t series, int32_t position, double value,
                    const char* label) {
  return OnSeries(graph, series, [&](GraphSeries& s) {
    // A result above kDone, such as a position, is cut down to kDone; failures lie below it and
    // pass unchanged.
    return WithoutPosition(s.SetItem(position, value, kernel::View(label)));
  });
}

int32_t BGR_INSERTITEMDOUBLE(HGRAPH graph, int32_t series, int32_t position, const double* values,
                             int32_t count) {
  return OnSeries(graph, series, [&](GraphSeries& s) {
    // The count is judged before the pointer: 3 gives kThirdValueRefused, and anything else but 2
    // gives kBadCount.
    if (count != 2) return count == 3 ? kThirdValueRefused : kBadCount;
    return values != nullptr ? s.InsertPoint(position, values[0], values[1]) : kBadArgument;
  });
}

int32_t BGR_SETITEMDOUBLE(HGRAPH graph, int32_t series, int32_t position, const double* values,
                          int32_t count) {
  return OnSeries(graph, series, [&](GraphSeries& s) {
    // A count of 3 is allowed here, unlike when inserting, but the third number is never read.
    if (count != 2 && count != 3) return kBadCount;
    return values != nullptr ? WithoutPosition(s.SetPoint(position, values[0], values[1]))
                             : kBadArgument;
  });
}

int32_t BGR_INSERTITEMOBDATA(HGRAPH graph, int32_t series, int32_t position, const RunValue* values,
                             int32_t count) {
  return OnGraph(graph, [&](Graph& g) {
    // Every failure code below kBadArgument is raised to it, so a caller cannot tell a refused
    // type from a bad count; a successful answer is kept.
    return WithoutReason(
        StoreRunValues(g, series, position, values, count, &GraphSeries::InsertItemValues));
  });
}

int32_t BGR_SETITEMOBDATA(HGRAPH graph, int32_t series, int32_t position, const RunValue* values,
                          int32_t count) {
  return OnGraph(graph, [&](Graph& g) {
    // The opposite trimming to inserting: the reason for a failure survives, and a position does
    // not.
    return WithoutPosition(
        StoreRunValues(g, series, position, values, count, &GraphSeries::SetItemValues));
  });
}

double BGR_GETITEMNUMBER(HGRAPH graph, int32_t series, int32_t item, int16_t part) {
  return OnSeries<double>(graph, series, [&](GraphSeries& s) -> double {
    // The series part is the index passed in, and the item is not looked at.
    if (part == BGR_ITEM_SERIES) return series;
    const GraphValue* value = ValueOf(s, item, part);
    // A value with no number answers with its item index, so a text x at item 4 gives 4.0. A
    // missing value gives 0.0, which looks the same as a real zero.
    return value != nullptr ? value->GetNumber().value_or(item) : 0.0;
  });
}

const char* BGR_GETITEMSTRING(HGRAPH graph, int32_t series, int32_t item, int16_t part) {
  return OnSeries<const char*>(graph, series, [&](GraphSeries& s) {
    // The x text comes from the category list at the item's index, not from the item's own x, so
    // it can be there even when the item is missing.
    if (part == BGR_ITEM_X) return BGR_GETCATEGORYLABEL(graph, item);
    return part == BGR_ITEM_SERIES ? s.name().c_str() : TextOf(ValueOf(s, item, part));
  });
}

int32_t BGR_GETITEMDATETIME(HGRAPH graph, int32_t series, int32_t item, int16_t part,
                            DateTimeValue* value) {
  return OnSeries(graph, series, [&](GraphSeries& s) {
    const GraphValue* found = ValueOf(s, item, part);
    // An item without an x of its own falls back on the category label at the same index. There is
    // no such fallback for y.
    if (found == nullptr && part == BGR_ITEM_X) found = graph->categories().GetAt(item);
    // Tested before `value` is used, so kNotFound leaves the caller's variable unwritten.
    if (found == nullptr || !found->GetDateTime()) return kNotFound;
    Required(value) = *found->GetDateTime();
    return kDone;
  });
}

int32_t BGR_GETCATEGORYCOUNT(HGRAPH graph) {
  return OnGraph(graph, [](Graph& g) { return g.categories().Count(); });
}

int32_t BGR_INSERTCATEGORY(HGRAPH graph, int32_t position, const char* label) {
  return OnGraph(graph,
                 [&](Graph& g) { return g.categories().Insert(LabelFrom(g, label), position); });
}

int32_t BGR_INSERTCATEGORYOBDATA(HGRAPH graph, int32_t position, const RunValue* label) {
  return OnGraph(graph, [&](Graph& g) {
    // This label is made with the category axis's value texts, while the text-based exports make
    // theirs with the graph's.
    TextAttributes& ticks = g.categoryAxis().valueTexts();
    ValuePtr value = GraphValue::CreateFromRunTimeValue(ticks, Required(label));
    return value != nullptr ? g.categories().Insert(std::move(value), position)
                            : kLabelNotConvertible;
  });
}

int32_t BGR_DELETECATEGORY(HGRAPH graph, const char* label) {
  return OnGraph(graph, [&](Graph& g) { return g.categories().Delete(*LabelFrom(g, label)); });
}

// Shares SearchFor with BGR_FINDCATEGORYOBDATA; only the list method and the answer's type differ.
int32_t BGR_DELETECATEGORYOBDATA(HGRAPH graph, const RunValue* label) {
  return SearchFor<Result>(graph, label, &GraphCategoryList::Delete);
}

int32_t BGR_FINDCATEGORY(HGRAPH graph, const char* label) {
  return OnGraph(graph, [&](Graph& g) { return g.categories().Find(*LabelFrom(g, label)); });
}

int16_t BGR_FINDCATEGORYOBDATA(HGRAPH graph, const RunValue* label) {
  return SearchFor<int16_t>(graph, label, &GraphCategoryList::Find);
}

int32_t BGR_SETCATEGORYLABEL(HGRAPH graph, int32_t position, const char* label) {
  return OnGraph(graph,
                 [&](Graph& g) { return g.categories().SetAt(position, LabelFrom(g, label)); });
}

// A text label is returned as the address of its own text. Other types are formatted into one
// buffer shared by all graphs, so the next such call overwrites the last result. Copy the text if
// two labels are needed at once.
const char* BGR_GETCATEGORYLABEL(HGRAPH graph, int32_t position) {
  // Callers may keep the address, so it stays the same from call to call.
  static std::array<char, 128> formatted;
  return OnGraph<const char*>(graph, [&](Graph& g) -> const char* {
    const GraphValue* label = g.categories().GetAt(position);
    // A missing label takes this path too, and TextOf turns it into a null answer.
    if (label == nullptr || label->GetType() == DataType::String) return TextOf(label);
    kernel::CopyToField(formatted, label->ToText().text);
    return formatted.data();
  });
}
