/* The types that cross the graph interface. See "kxchart/bgr.h" for its conventions. */
#pragma once

#include <stdint.h>

#include "gdi/types.h"
#include "kernel/types.h"
#include "kxcore/color.h"
#include "kxcore/types.h"
#include "kxrun/value.h"

#ifdef __cplusplus
namespace kxchart {
class Graph;
}
typedef kxchart::Graph* HGRAPH;
#else
typedef struct KxGraph* HGRAPH;
#endif

/** The run-time engine's context. It may be null: a run-time value is read without it. */
typedef void* RunTimeContext;

/** "Solid" bars and columns are drawn as 3D objects in a flat graph. */
enum BgrGraphType {
  BGR_TYPE_AREA,
  BGR_TYPE_BAR,
  BGR_TYPE_BAR_3D,
  BGR_TYPE_SOLID_BAR,
  BGR_TYPE_STACKED_BAR,
  BGR_TYPE_STACKED_SOLID_BAR,
  BGR_TYPE_COLUMN,
  BGR_TYPE_COLUMN_3D,
  BGR_TYPE_SOLID_COLUMN,
  BGR_TYPE_STACKED_COLUMN,
  BGR_TYPE_STACKED_SOLID_COLUMN,
  BGR_TYPE_LINE,
  BGR_TYPE_PIE,
  BGR_TYPE_SCATTER,
  BGR_TYPE_PIE_3D,
  BGR_TYPE_AREA_3D,
  BGR_TYPE_LINE_3D
};

enum BgrAxis { BGR_AXIS_SERIES, BGR_AXIS_CATEGORY, BGR_AXIS_VALUE };

enum BgrDataType {
  BGR_DATA_DEFAULT,
  BGR_DATA_STRING,
  BGR_DATA_NUMBER,
  BGR_DATA_DATETIME,
  BGR_DATA_DATE,
  BGR_DATA_TIME
};

enum BgrTextKind {
  BGR_TEXT_GRAPH, /**< Stands for the legend's texts. */
  BGR_TEXT_TITLE,
  BGR_TEXT_SERIES_LABEL,
  BGR_TEXT_CATEGORY_LABEL,
  BGR_TEXT_VALUE_LABEL,
  BGR_TEXT_SERIES_TICKS,
  BGR_TEXT_CATEGORY_TICKS,
  BGR_TEXT_VALUE_TICKS,
  BGR_TEXT_LEGEND,
  BGR_TEXT_PIE_LABELS
};

enum BgrSortOrder { BGR_SORT_NONE, BGR_SORT_ASCENDING, BGR_SORT_DESCENDING };
enum BgrScaleType { BGR_SCALE_LINEAR, BGR_SCALE_LOG10, BGR_SCALE_LOGE };
enum BgrTickStyle { BGR_TICK_NONE, BGR_TICK_INSIDE, BGR_TICK_OUTSIDE, BGR_TICK_STRADDLE };

enum BgrLegendPosition {
  BGR_LEGEND_NONE,
  BGR_LEGEND_LEFT,
  BGR_LEGEND_RIGHT,
  BGR_LEGEND_TOP,
  BGR_LEGEND_BOTTOM
};

enum BgrLineStyle {
  BGR_LINE_SOLID,
  BGR_LINE_DASH,
  BGR_LINE_DOT,
  BGR_LINE_DASH_DOT,
  BGR_LINE_DASH_DOT_DOT,
  BGR_LINE_NONE
};

/** In place of a line style or a symbol. */
enum { BGR_AS_SERIES = 88, BGR_NO_SUCH_ITEM = 99 };

enum BgrRoundToUnit {
  BGR_UNIT_DEFAULT,
  BGR_UNIT_YEARS,
  BGR_UNIT_MONTHS,
  BGR_UNIT_DAYS,
  BGR_UNIT_HOURS,
  BGR_UNIT_MINUTES,
  BGR_UNIT_SECONDS,
  BGR_UNIT_MICROSECONDS,
  BGR_UNIT_UNITS,       /**< The one unit of a number axis. */
  BGR_UNIT_TEXT_DEFAULT /**< The one unit of a string axis. */
};

/** How one kind of text is produced and how it looks. Texts that are passed in are copied, and a
 * null one changes nothing; texts that come out belong to the graph and last until they change. */
typedef struct DisplayAttributes {
  uint32_t reserved; /**< Neither read nor written. */
  ColorValue textColor;
  ColorValue backColor;
  int16_t fillPattern;
  int16_t autoSize;  /**< Non-zero: the height follows the graph's size, and is reported as 0. */
  int16_t alignment; /**< 0 left, 1 centre, 2 right. */
  LOGFONT font;
  const char* format;
  const char* expression;
} DisplayAttributes;

/** All settings of one axis. The range is reported and taken only while autoScale is 0. */
typedef struct AxisDefinition {
  const char* label;
  int16_t autoScale;
  double minimum;
  double maximum;
  double roundTo;
  int16_t majorDivisions;
  int16_t minorDivisions;
  int16_t valueType;
  int16_t scaleType;
  int16_t frameLine;
  int16_t primaryLine;
  int16_t secondaryLine;
  int16_t majorGridLine;
  int16_t minorGridLine;
  int16_t dropLines;
  int16_t originLine;
  int16_t majorTick;
  int16_t minorTick;
  int16_t shadeBackEdge;
  DisplayAttributes valueTexts;
  DisplayAttributes labelText;
  int16_t dataType;
  int16_t roundToUnit;
  int16_t labelEveryN;
  DateTimeValue minimumDateTime;
  DateTimeValue maximumDateTime;
} AxisDefinition;

/** The settings of a graph, as a caller has saved them. They are taken without range checks. */
typedef struct GraphDefinition {
  /** Non-zero: only the owner window, the size, the colour and the back colour are read. */
  int16_t useDefaults;
  HWND ownerWindow;
  int16_t type;
  int32_t width;
  int32_t height;
  const char* title;
  ColorValue color;
  ColorValue shadeColor;
  ColorValue backColor;
  uint8_t reserved1[6];
  int16_t border;
  int16_t overlap; /**< Overlap, gap and depth are percentages. */
  int16_t gap;
  int16_t elevation;
  int16_t rotation;
  int16_t perspective;
  int16_t depth;
  AxisDefinition seriesAxis;
  AxisDefinition categoryAxis;
  AxisDefinition valueAxis;
  DisplayAttributes reserved2;
  DisplayAttributes titleText;
  int16_t reserved3;
  int16_t legendPosition;
  DisplayAttributes graphText; /**< Also of the legend. */
  int16_t seriesSort;
  int16_t categorySort;
  DisplayAttributes pieText;
} GraphDefinition;
