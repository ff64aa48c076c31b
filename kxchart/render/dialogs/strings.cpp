/*
 * Defines the dialogs' texts as string tables and looks them up by number. Single messages and
 * captions carry their own StringId, while the texts of an enumeration form a family that starts
 * at one StringId and runs on in the order of its codes. LoadText adds a code to the family's
 * first id and asks the kernel for that entry in this module, without naming a table. The order of
 * the texts in a family is thus part of its meaning.
 */
#include "kxchart/render/dialogs/strings.h"

#include <array>

#include "kernel/module.h"
#include "kernel/resource.h"
#include "kxchart/graph/codes.h"

namespace kxchart {
namespace {

using enum StringId;

// Some entries are fragments. ExpressionEditorTitle leaves its quote open for the text dialog to
// close after the caption, and BadExpression ends in a blank line because the rejected expression
// is appended. SaveFilters alternates names and patterns, each ended by a bar; both dBase entries
// have the pattern *.dbf, so only their position tells them apart.
constexpr kernel::StringResource kTexts[] = {
    {AutoAlignment, "Auto"},
    {ExpressionEditorTitle, "gridframe.message.title='Graph Expression for "},
    {BadGap, "Gap must be a whole percentage."},
    {BadOverlap, "Overlap must be a whole percentage."},
    {BadDepth, "Depth must be a whole number between 10 and 500."},
    {BadName, "Not a valid name or is already in use."},
    {BadMinimum, "Minimum Value must be a valid value less than Maximum Value."},
    {BadMaximum, "Maximum Value must be a valid value greater than Minimum Value."},
    {BadExpression, "Expression is not valid:\n\n"},
    {AxisCaption, "Graph Axis"},
    {SeriesAxisCaption, "Series Axis"},
    {CategoryAxisCaption, "Category Axis"},
    {ValueAxisCaption, "Value Axis"},
    {GraphTextCaption, "Text for Graph"},
    {TitleTextCaption, "Text for Title"},
    {LegendTextCaption, "Text for Legend"},
    {SeriesLabelTextCaption, "Text for Series Axis Label"},
    {CategoryLabelTextCaption, "Text for Category Axis Label"},
    {ValueLabelTextCaption, "Text for Value Axis Label"},
    {SeriesTicksTextCaption, "Text for Series Axis"},
    {CategoryTicksTextCaption, "Text for Category Axis"},
    {ValueTicksTextCaption, "Text for Value Axis"},
    {PieTextCaption, "Text for PieGraph Labels"},
    {SaveTitle, "Save Graph Data As"},
    {SaveFilters,
     "Excel Spreadsheet|*.xls|Text|*.txt|CSV|*.csv|SYLK|*.slk|WKS|*.wks|WK1|*.wk1|DIF|*.dif|"
     "dBase 2|*.dbf|dBase 3|*.dbf|SQL|*.sql|"},
};
const kernel::StringTable kTable(kTexts);

/// Entries with consecutive ids.
template <typename... Texts>
constexpr auto Family(StringId first, Texts... texts) {
  int id = CodeOf(first);
  // The expansion stands in braces, so the increments run from left to right: for TickStyles,
  // "(None)" gets 1800, "Inside" 1801 and "Straddle" 1803.
  return std::array{kernel::StringResource(id++, texts)...};
}

constexpr auto kLineStyles =
    Family(LineStyles, "Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "(None)");
constexpr auto kTickStyles = Family(TickStyles, "(None)", "Inside", "Outside", "Straddle");
constexpr auto kScaleTypes = Family(ScaleTypes, "Linear", "Log 10", "Log e");
constexpr auto kValueTypes =
    Family(ValueTypes, "Actual", "Cumulative", "Percentage", "Cum Percent");
constexpr auto kLegendPositions =
    Family(LegendPositions, "(None)", "Left", "Right", "Top", "Bottom");
// "Area" is 2400 and "Invalid" 2417. A text inserted in the middle would shift the ones after it
// away from their codes.
constexpr auto kGraphTypes =
    Family(GraphTypes, "Area", "Bar", "3D Bar", "Bar with 3D Objects", "Stacked Bar",
           "Stacked Bar with 3D Objects", "Column", "3D Column", "Column with 3D Objects",
           "Stacked Column", "Stacked Column with 3D Objects", "Line", "Pie", "Scatter", "3D Pie",
           "3D Area", "3D Line", "Invalid");
constexpr auto kSortOrders = Family(SortOrders, "Unsorted", "Ascending", "Descending");
constexpr auto kDataTypes = Family(DataTypes, "", "String", "Number", "DateTime", "Date", "Time");
// "Default" stands at both ends, as 2800 and as 2809, so two codes show the same text.
constexpr auto kRoundToUnits = Family(RoundToUnits, "Default", "Years", "Months", "Days", "Hours",
                                      "Minutes", "Seconds", "Microseconds", "Units", "Default");
constexpr auto kAlignments = Family(Alignments, "Left", "Center", "Right");
constexpr auto kRotations = Family(Rotations, "(None)", "45 Degrees Left", "90 Degrees Left",
                                   "45 Degrees Right", "90 Degrees Right");
constexpr auto kListedLineStyles =
    Family(ListedLineStyles, "Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "(None)");

// Families of different lengths are arrays of different types, so each gets a table of its own.
const kernel::StringTable kFamilyTables[] = {
    kernel::StringTable(kLineStyles),      kernel::StringTable(kTickStyles),
    kernel::StringTable(kScaleTypes),      kernel::StringTable(kValueTypes),
    kernel::StringTable(kLegendPositions), kernel::StringTable(kGraphTypes),
    kernel::StringTable(kSortOrders),      kernel::StringTable(kDataTypes),
    kernel::StringTable(kRoundToUnits),    kernel::StringTable(kAlignments),
    kernel::StringTable(kRotations),       kernel::StringTable(kListedLineStyles),
};

}  // namespace

// LoadText(StringId::Rotations, 2) looks up 5302, "90 Degrees Left". The offset is not checked,
// but families start at least 100 apart and the longest has 18 texts, so a code just past the end
// of a family finds no entry instead of a neighbour's text.
std::string_view LoadText(StringId id, int offset) {
  return kernel::LoadString(kernel::ThisModule(), static_cast<uint16_t>(CodeOf(id) + offset));
}

}  // namespace kxchart
