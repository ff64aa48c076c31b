#include "kxchart/graph/grid_syntax.h"

#include "kernel/format.h"
#include "kxchart/graph/escapes.h"
#include "kxchart/graph/graph.h"

namespace kxchart {
namespace {

/// What a column tells about, and so which texts can use it.
enum class Scope { Graph, Series, Category, Item };

struct Column {
  std::string_view name;
  Scope scope;
  DataType type = DataType::Number;  ///< Default: that of the axis whose values the column holds.
};

// In the order of GridColumn.
constexpr Column kColumns[kGridColumnCount] = {
    {"title", Scope::Graph, DataType::String},
    {"seriesaxislabel", Scope::Graph, DataType::String},
    {"categoryaxislabel", Scope::Graph, DataType::String},
    {"valuesaxislabel", Scope::Graph, DataType::String},
    {"series", Scope::Series, DataType::String},
    {"category", Scope::Category, DataType::Default},
    {"value", Scope::Item, DataType::Default},
    {"sumforgraph", Scope::Graph},
    {"sumforseries", Scope::Series},
    {"sumforcategory", Scope::Category},
    {"percentofgraph", Scope::Item},
    {"percentofseries", Scope::Item},
    {"percentofcategory", Scope::Item},
    {"seriespercentofgraph", Scope::Series},
    {"categorypercentofgraph", Scope::Category},
    {"seriescount", Scope::Graph},
    {"categorycount", Scope::Graph},
    {"graphtype", Scope::Graph},
    {"seriesnumber", Scope::Series},
    {"categorynumber", Scope::Category},
};

struct Field {
  std::string_view name;
  std::string_view defaultExpression;
  Scope scope;
};

// In the order of kDisplayFieldKinds.
constexpr Field kFields[kDisplayFieldKinds.size()] = {
    {"displaytitle", "title", Scope::Graph},
    {"displayseriesLabel", "seriesaxislabel", Scope::Graph},
    {"displaycategoryLabel", "categoryaxislabel", Scope::Graph},
    {"displayvaluesLabel", "valuesaxislabel", Scope::Graph},
    {"displayseries", "series", Scope::Series},
    {"displaycategory", "category", Scope::Category},
    {"displayvalues", "value", Scope::Item},
    {"displaylegend", "series", Scope::Series},
    {"displaypie", R"(if(seriescount > 1, series,string(percentofseries,"0.00%")))", Scope::Item},
};

constexpr std::string_view kHead =
    "release 3;\n"
    "gridframe(units=0 timer_interval=0 color=1073741824 processing=0 "
    "print.documentname=\"\" print.orientation = 0 "
    "print.margin.left = 107 print.margin.right = 107 "
    "print.margin.top = 97 print.margin.bottom = 97 "
    "print.paper.source = 0 print.paper.size = 0 print.prompt=no )\n "
    "header(height=1 color=\"536870912\") \n"
    "summary(height=4 color=\"536870912\") \n"
    "footer(height=1 color=\"536870912\") \n"
    "detail(height=10 color=\"536870912\")\n table( ";

constexpr std::string_view kColumnTemplate = "\n column=(type=%s name=%s dbname=\"%s\" ) ";
constexpr std::string_view kTableEnd = " ) ";

constexpr std::string_view kFieldTemplate =
    "\n"
    R"( compute(band=detail color="0" alignment="0" border="0" x="1835" y="35" height="52")"
    R"( width="175" format="%s" expression="%s" name=%s )"
    R"(  font.face="Arial" font.height="-8" font.weight="400" font.family="2" font.pitch="2")"
    R"( font.charset="0" background.mode="2" background.color="16777215") )";

/// The legend of a pie lists categories, and is worded like their tick labels.
const Field& FieldOf(TextKind kind, GraphFamily family) {
  const bool listsCategories = kind == TextKind::Legend && family == GraphFamily::Pie;
  return kFields[FieldIndexOf(listsCategories ? TextKind::CategoryTicks : kind)];
}

std::string_view TypeName(DataType type) {
  switch (type) {
    case DataType::Number: return "number";
    case DataType::DateTime: return "datetime";
    case DataType::Date: return "date";
    case DataType::Time: return "time";
    default: return "char(255)";
  }
}

DataType TypeOf(const Column& column, Graph& graph) {
  if (column.type != DataType::Default) return column.type;
  return (column.scope == Scope::Category ? graph.categoryAxis() : graph.valueAxis()).dataType();
}

}  // namespace

size_t FieldIndexOf(TextKind kind) {
  return CodeOf(kind == TextKind::Graph ? TextKind::Legend : kind) - CodeOf(TextKind::Title);
}

GridColumn LabelColumnOf(AxisKind axis) {
  return GridColumn{CodeOf(GridColumn::SeriesAxisLabel) + CodeOf(axis)};
}

GridColumn ValueColumnOf(AxisKind axis) {
  return GridColumn{CodeOf(GridColumn::Series) + CodeOf(axis)};
}

std::string_view ColumnName(GridColumn column) { return kColumns[CodeOf(column)].name; }
std::string_view FieldName(TextKind kind) { return kFields[FieldIndexOf(kind)].name; }

std::string_view DefaultExpression(TextKind kind, GraphFamily family) {
  return FieldOf(kind, family).defaultExpression;
}

std::string BuildGridSyntax(Graph& graph, TextKind kind) {
  const Scope scope = kind == TextKind::Graph ? Scope::Item : FieldOf(kind, graph.family()).scope;
  std::string syntax(kHead);
  for (const Column& column : kColumns) {
    if (scope != Scope::Item && column.scope != Scope::Graph && column.scope != scope) continue;
    syntax +=
        kernel::Format(kColumnTemplate, TypeName(TypeOf(column, graph)), column.name, column.name);
  }
  syntax += kTableEnd;
  for (const TextKind field : kDisplayFieldKinds) {
    const TextAttributes& attributes = *graph.TextAttributesOf(field);
    syntax += kernel::Format(kFieldTemplate, EscapeQuotes(attributes.format()),
                             EscapeQuotes(attributes.expression()), FieldName(field));
  }
  return syntax;
}

}  // namespace kxchart
