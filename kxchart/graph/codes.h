// The codes of the graph model. Callers pass and store these numbers, and most setters keep
// whatever they are given, so a variable of one of these types may hold a value without a name.
#pragma once

#include <cstdint>
#include <type_traits>

namespace kxchart {

/// The result of an operation as the exports report it. Codes below kBadArgument name a failure
/// of one operation; operations that find or insert something answer with its position.
using Result = int32_t;
inline constexpr Result kDone = 0;
inline constexpr Result kUnchanged = 1;  ///< There was nothing to do.
inline constexpr Result kClamped = 1;    ///< Done, with the value brought into its range.
inline constexpr Result kBadArgument = -1;
inline constexpr Result kNotFound = -1;

/// The number of an enumerator, as it crosses the interface.
template <typename Enum>
constexpr std::underlying_type_t<Enum> CodeOf(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

enum class GraphType : int16_t {
  Area,
  Bar,
  Bar3D,
  SolidBar,  ///< "Solid" bars and columns are drawn as 3D objects in a flat graph.
  StackedBar,
  StackedSolidBar,
  Column,
  Column3D,
  SolidColumn,
  StackedColumn,
  StackedSolidColumn,
  Line,
  Pie,
  Scatter,
  Pie3D,
  Area3D,
  Line3D,
};

/// The types of one family share their layout.
enum class GraphFamily : int16_t {
  Area = 0,
  Bar = 1,
  Column = 6,
  Line = 11,
  Pie = 12,
  Scatter = 13
};

enum class DataType : int16_t { Default, String, Number, DateTime, Date, Time };

constexpr bool IsDateOrTime(DataType type) {
  return type >= DataType::DateTime && type <= DataType::Time;
}

/// The texts of a graph. Each has its own attributes and its own display expression.
enum class TextKind : int16_t {
  Graph,  ///< Stands for the legend's texts.
  Title,
  SeriesLabel,
  CategoryLabel,
  ValueLabel,
  SeriesTicks,
  CategoryTicks,
  ValueTicks,
  Legend,
  PieLabels,
};

/// What a click can hit.
enum class PartKind : int16_t {
  Graph,
  Series,
  Item,
  Category,
  Title,
  SeriesLabel,
  CategoryLabel,
  ValueLabel,
  Legend,
  SeriesAxis,
  CategoryAxis,
  ValueAxis,
  PieLabel,
  DisplayDefinition = 50,
  Owner,  ///< Whatever the owner of the element is.
  None,
  Invalid,
};

enum class AxisKind : int16_t { Series, Category, Value };
enum class SortOrder : int16_t { None, Ascending, Descending };
enum class LegendPosition : int16_t { None, Left, Right, Top, Bottom };
enum class TickStyle : int16_t { None, Inside, Outside, Straddle };
enum class ScaleType : int16_t { Linear, Log10, LogE };
enum class SampleMode : int16_t { None, TestData, OneSeries, ThreeSeries };
enum class ResetKind : int16_t { All, Series, Categories, Items };

constexpr bool IsSorted(SortOrder order) {
  return order == SortOrder::Ascending || order == SortOrder::Descending;
}

enum class RoundToUnit : int16_t {
  Default,
  Years,
  Months,
  Days,
  Hours,
  Minutes,
  Seconds,
  Microseconds,
  Units,        ///< The one unit of a number axis.
  TextDefault,  ///< The one unit of a string axis.
};

/// A pen style in the low byte and the pen's width in the high byte.
enum class LineStyle : int16_t {
  Solid,
  Dash,
  Dot,
  DashDot,
  DashDotDot,
  None,
  AsSeries = 88,
  NoSuchItem = 99,
};

constexpr uint8_t PenStyleOf(LineStyle style) { return static_cast<uint8_t>(style); }
constexpr uint8_t PenWidthOf(LineStyle style) { return static_cast<uint8_t>(CodeOf(style) >> 8); }

/// The mark at a data point. The codes from First to Last are the built-in bitmaps.
enum class Symbol : int16_t {
  None = 0,
  First = 1,
  Last = 13,
  Named = 77,  ///< Reserved; every setter refuses it.
  AsSeries = 88,
  NoSuchItem = 99,
};

constexpr bool HasBitmap(Symbol symbol) {
  return symbol >= Symbol::First && symbol <= Symbol::Last;
}

/// `Own` stands for the alignment that the text's attributes hold.
enum class HorizontalAlignment : int16_t { Left, Center, Right, Own = 88 };
enum class VerticalAlignment : int16_t { Top, Bottom, Baseline, Own = 88 };

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::Own;
  VerticalAlignment vertical = VerticalAlignment::Own;
};

}  // namespace kxchart
