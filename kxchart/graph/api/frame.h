// The checks that the graph's exports share.
#pragma once

#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "kernel/guarded.h"
#include "kxchart/bgr.h"
#include "kxchart/graph/graph.h"

namespace kxchart {

// Callers' codes pass straight into the model's enumerations.
static_assert(CodeOf(GraphType::Line3D) == BGR_TYPE_LINE_3D);
static_assert(CodeOf(DataType::Time) == BGR_DATA_TIME);
static_assert(CodeOf(TextKind::PieLabels) == BGR_TEXT_PIE_LABELS);
static_assert(CodeOf(PartKind::Invalid) == BGR_PART_INVALID);
static_assert(CodeOf(RoundToUnit::TextDefault) == BGR_UNIT_TEXT_DEFAULT);
static_assert(CodeOf(ResetKind::Items) == BGR_RESET_ITEMS);

/// What a caller's pointer points to. A null one ends the export with its failure result.
template <typename T>
T& Required(T* pointer) {
  if (pointer == nullptr) throw std::invalid_argument("null pointer");
  return *pointer;
}

inline std::string_view RequiredText(const char* text) { return &Required(text); }

/// -1 where that is a code; 0 or null where the result is a number, a colour or a pointer.
template <typename Answer>
constexpr Answer FailureOf() {
  if constexpr (std::is_integral_v<Answer> && std::is_signed_v<Answer>) {
    return kBadArgument;
  } else {
    return {};
  }
}

/// Runs the body of an export on what `find` gives; null means `missing`. A body without a result
/// answers kDone, and an enumerator answers as its code.
template <typename Answer, typename Find, typename Body>
Answer RunOn(HGRAPH graph, Find find, Answer missing, Body body) noexcept {
  return kernel::Guarded(FailureOf<Answer>(), [&]() -> Answer {
    if (graph == nullptr) return FailureOf<Answer>();
    auto* subject = find();
    if (subject == nullptr) return missing;
    if constexpr (std::is_void_v<decltype(body(*subject))>) {
      body(*subject);
      return kDone;
    } else {
      return static_cast<Answer>(body(*subject));
    }
  });
}

template <typename Answer = Result, typename Body>
Answer OnGraph(HGRAPH graph, Body body) noexcept {
  const auto find = [&] { return graph; };
  return RunOn(graph, find, FailureOf<Answer>(), body);
}

template <typename Answer = Result, typename Body>
Answer OnAxis(HGRAPH graph, int16_t axis, Body body) noexcept {
  const auto find = [&] { return graph->GetAxis(AxisKind{axis}); };
  return RunOn(graph, find, FailureOf<Answer>(), body);
}

template <typename Answer = Result, typename Body>
Answer OnSeries(HGRAPH graph, int32_t series, Body body,
                Answer missing = FailureOf<Answer>()) noexcept {
  const auto find = [&] { return graph->SeriesAt(series); };
  return RunOn(graph, find, missing, body);
}

}  // namespace kxchart
