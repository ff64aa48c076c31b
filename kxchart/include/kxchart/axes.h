/* The axes of a graph; `axis` is a BgrAxis. See "kxchart/bgr.h" for the conventions. */
#pragma once

#include "kxchart/records.h"

KX_BEGIN_EXPORTS

/** All settings at once. A range, data type or unit that would be refused is left out. */
int32_t BGR_SETAXISVALUES(HGRAPH graph, int16_t axis, const AxisDefinition* definition);
int32_t BGR_GETAXISVALUES(HGRAPH graph, int16_t axis, AxisDefinition* definition);

int32_t BGR_SETAXISLABEL(HGRAPH graph, int16_t axis, const char* text);
const char* BGR_GETAXISLABEL(HGRAPH graph, int16_t axis);

/** While the flag is 0, no axis changes its data type: the three setters below answer -1, and
 * values of another type are refused. It starts as 1. */
int32_t BGR_SETALLOWDATATYPECHANGE(HGRAPH graph, int16_t flag);

/** A new BgrDataType removes the data that the axis shows. -1 for a type that the axis cannot have:
 * series are strings; values and a scatter graph's categories are not; the values of pies and of
 * stacked graphs are numbers. */
int32_t BGR_SETSERIESDATATYPE(HGRAPH graph, int16_t type);
int32_t BGR_GETSERIESDATATYPE(HGRAPH graph, int16_t* type);
int32_t BGR_SETCATEGORYDATATYPE(HGRAPH graph, int16_t type);
int32_t BGR_GETCATEGORYDATATYPE(HGRAPH graph, int16_t* type);
int32_t BGR_SETVALUEDATATYPE(HGRAPH graph, int16_t type);
int32_t BGR_GETVALUEDATATYPE(HGRAPH graph, int16_t* type);

/** 1 when the axis has the type or has just taken it, as the setters above give it; else 0. */
int16_t BGR_VALIDITEMDATATYPE(HGRAPH graph, int16_t axis, int16_t type);

/** The range of a number axis; automatic scaling replaces it at each paint. The setters answer 1
 * on any other axis, and -1 unless the minimum stays below the maximum. */
int32_t BGR_SETAXISMINVAL(HGRAPH graph, int16_t axis, const double* minimum);
double BGR_GETAXISMINVAL(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMAXVAL(HGRAPH graph, int16_t axis, const double* maximum);
double BGR_GETAXISMAXVAL(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMINMAXVAL(HGRAPH graph, int16_t axis, const double* minimum,
                             const double* maximum);

/** Reads both bounds as the axis's data type. -1 on a string axis or for a bad minimum, -2 for a
 * bad maximum, -3 unless the minimum is below the maximum. */
int32_t BGR_SETAXISMINMAXVALSTRING(HGRAPH graph, int16_t axis, const char* minimum,
                                   const char* maximum);

/** The range of a date or time axis; these setters do not by themselves cause a new paint. Unless
 * the minimum stays below the maximum they answer -3, and the maximum's -4. The maximum's answers
 * -1 before there is a minimum; the getters answer -1 for a bound that is not set. */
int32_t BGR_SETAXISMINVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* minimum);
int32_t BGR_GETAXISMINVALDATETIME(HGRAPH graph, int16_t axis, DateTimeValue* minimum);
int32_t BGR_SETAXISMAXVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* maximum);
int32_t BGR_GETAXISMAXVALDATETIME(HGRAPH graph, int16_t axis, DateTimeValue* maximum);
int32_t BGR_SETAXISMINMAXVALDATETIME(HGRAPH graph, int16_t axis, const DateTimeValue* minimum,
                                     const DateTimeValue* maximum);

/** Above 0: what automatic scaling rounds to, or the step of a date or time axis in its unit. */
int32_t BGR_SETAXISROUNDTO(HGRAPH graph, int16_t axis, double roundTo);
double BGR_GETAXISROUNDTO(HGRAPH graph, int16_t axis);

/** -1 for a BgrRoundToUnit that the data type does not have. Does not by itself cause a paint. */
int32_t BGR_SETAXISROUNDTOUNIT(HGRAPH graph, int16_t axis, int16_t unit);
int32_t BGR_GETAXISROUNDTOUNIT(HGRAPH graph, int16_t axis, int16_t* unit);

/** 0 and 1 label every tick. Does not by itself cause a new paint. */
int32_t BGR_SETAXISLABELEVERYN(HGRAPH graph, int16_t axis, int16_t n);
int32_t BGR_GETAXISLABELEVERYN(HGRAPH graph, int16_t axis, int16_t* n);

/** From here on, values are stored as they are given. 0 major divisions is automatic; the scale
 * type is a BgrScaleType; the value type is only kept for the caller. */
int32_t BGR_SETAXISAUTOSCALE(HGRAPH graph, int16_t axis, int16_t flag);
int16_t BGR_GETAXISAUTOSCALE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMAJORDIVS(HGRAPH graph, int16_t axis, int16_t divisions);
int16_t BGR_GETAXISMAJORDIVS(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMINORDIVS(HGRAPH graph, int16_t axis, int16_t divisions);
int16_t BGR_GETAXISMINORDIVS(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISSHADEBACKEDGE(HGRAPH graph, int16_t axis, int16_t flag);
int16_t BGR_GETAXISSHADEBACKEDGE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISVALUETYPE(HGRAPH graph, int16_t axis, int16_t type);
int16_t BGR_GETAXISVALUETYPE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISSCALETYPE(HGRAPH graph, int16_t axis, int16_t type);
int16_t BGR_GETAXISSCALETYPE(HGRAPH graph, int16_t axis);

/** Each is a BgrLineStyle. Without its primary line an axis is not drawn at all. */
int32_t BGR_SETAXISFRAME(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISFRAME(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISPRIMARYLINE(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISPRIMARYLINE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISSECONDARYLINE(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISSECONDARYLINE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMAJORGRIDLINE(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISMAJORGRIDLINE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMINORGRIDLINE(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISMINORGRIDLINE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISORIGINLINE(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISORIGINLINE(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISDROPLINES(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISDROPLINES(HGRAPH graph, int16_t axis);

/** Each is a BgrTickStyle. */
int32_t BGR_SETAXISMAJORTIC(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISMAJORTIC(HGRAPH graph, int16_t axis);
int32_t BGR_SETAXISMINORTIC(HGRAPH graph, int16_t axis, int16_t style);
int16_t BGR_GETAXISMINORTIC(HGRAPH graph, int16_t axis);

KX_END_EXPORTS
