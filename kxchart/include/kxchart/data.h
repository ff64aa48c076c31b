/* The series, categories and items of a graph. See "kxchart/bgr.h" for the conventions.
 *
 * Item n of each series belongs to category n, except in a scatter graph, where each item has its
 * own x value. Functions that insert or find answer with the position.
 */
#pragma once

#include "kxchart/records.h"

enum BgrResetKind { BGR_RESET_ALL, BGR_RESET_SERIES, BGR_RESET_CATEGORIES, BGR_RESET_ITEMS };

/** What the item getters report. */
enum BgrItemPart { BGR_ITEM_X, BGR_ITEM_Y, BGR_ITEM_SERIES };

KX_BEGIN_EXPORTS

/** Removes what the BgrResetKind names; items go with their series and their categories. */
int32_t BGR_RESET(HGRAPH graph, int16_t kind);

/** Replace the data by built-in ones; sample data have three series, or one for a flag of 0. From
 * then on a change of type, sort order or colour replaces the data again. */
int32_t BGR_CREATETESTDATA(HGRAPH graph);
int32_t BGR_CREATESAMPLEDATA(HGRAPH graph, int16_t threeSeries);

/** Finds the series when the name is taken. A sorted graph chooses the position itself; otherwise 0
 * appends. A name that begins with "@OVERLAY" and a tab makes an overlay series. Inserting before
 * the end, like destroying, gives all series the default colours of their positions. */
int32_t BGR_CREATESERIES(HGRAPH graph, const char* name, int32_t position);
int32_t BGR_DESTROYSERIES(HGRAPH graph, int32_t series);
int32_t BGR_GETSERIESBYNAME(HGRAPH graph, const char* name);
int32_t BGR_GETSERIESCOUNT(HGRAPH graph);

/** The identity of the series, which stays the same when it moves; null when there is none. */
const void* BGR_GETSERIESBYSEQUENCE(HGRAPH graph, int32_t series);

/** The name identifies a series and is saved; the label, at first the same text, is shown. */
int32_t BGR_SETSERIESNAME(HGRAPH graph, int32_t series, const char* name);
const char* BGR_GETSERIESNAME(HGRAPH graph, int32_t series);
int32_t BGR_SETSERIESLABEL(HGRAPH graph, int32_t series, const char* text);

int32_t BGR_GETITEMCOUNT(HGRAPH graph, int32_t series);

/** Also 1 for an item that does not exist. */
int16_t BGR_ITEMISNULL(HGRAPH graph, int32_t series, int32_t item);
int32_t BGR_SETITEMNULL(HGRAPH graph, int32_t series, int32_t item);
int32_t BGR_DELETEITEM(HGRAPH graph, int32_t series, int32_t item);

/** With a label the item goes to that category. An unknown label adds a category, except that
 * setting at a position other than 0 relabels the category there. Without a label (null or empty)
 * only this series changes; inserting at 0 then appends. Setting answers 0, and is refused in a
 * scatter graph. */
int32_t BGR_INSERTITEM(HGRAPH graph, int32_t series, int32_t position, double value,
                       const char* label);
int32_t BGR_SETITEM(HGRAPH graph, int32_t series, int32_t position, double value,
                    const char* label);

/** `values` are x and y; the categories are left alone. Setting ignores a third value, which
 * inserting refuses with -3; any other count gives -2. */
int32_t BGR_INSERTITEMDOUBLE(HGRAPH graph, int32_t series, int32_t position, const double* values,
                             int32_t count);
int32_t BGR_SETITEMDOUBLE(HGRAPH graph, int32_t series, int32_t position, const double* values,
                          int32_t count);

/** `values` are y, or x and y, where x is the category's label outside a scatter graph. A null
 * value makes the item null. A new data type is taken as by BGR_VALIDITEMDATATYPE. Inserting
 * answers -1 for any failure; setting answers -2 for a count other than 1 or 2, -3 or -4 when the
 * first or second value cannot be converted, and -5 when a type is refused. */
int32_t BGR_INSERTITEMOBDATA(HGRAPH graph, int32_t series, int32_t position, const RunValue* values,
                             int32_t count);
int32_t BGR_SETITEMOBDATA(HGRAPH graph, int32_t series, int32_t position, const RunValue* values,
                          int32_t count);

/** `part` is a BgrItemPart. A value that is no number gives the item's position, a missing one 0.
 */
double BGR_GETITEMNUMBER(HGRAPH graph, int32_t series, int32_t item, int16_t part);

/** The category's label, the y value if it is a string, or the name of the series. */
const char* BGR_GETITEMSTRING(HGRAPH graph, int32_t series, int32_t item, int16_t part);

/** The x value (or else the category's label) or the y value; -1 unless it is a date or a time. */
int32_t BGR_GETITEMDATETIME(HGRAPH graph, int32_t series, int32_t item, int16_t part,
                            DateTimeValue* value);

int32_t BGR_GETCATEGORYCOUNT(HGRAPH graph);

/** Finds the category when the label is taken. A sorted graph chooses the position itself;
 * otherwise 0 appends. The OBDATA functions answer -2 for a value that cannot be converted. */
int32_t BGR_INSERTCATEGORY(HGRAPH graph, int32_t position, const char* label);
int32_t BGR_INSERTCATEGORYOBDATA(HGRAPH graph, int32_t position, const RunValue* label);
int32_t BGR_DELETECATEGORY(HGRAPH graph, const char* label);
int32_t BGR_DELETECATEGORYOBDATA(HGRAPH graph, const RunValue* label);
int32_t BGR_FINDCATEGORY(HGRAPH graph, const char* label);
int16_t BGR_FINDCATEGORYOBDATA(HGRAPH graph, const RunValue* label);

/** Appends for a position past the end. Answers with the position used; 0 for one below 1. */
int32_t BGR_SETCATEGORYLABEL(HGRAPH graph, int32_t position, const char* label);

/** A label that is no string is formatted into a buffer that the next such call overwrites. */
const char* BGR_GETCATEGORYLABEL(HGRAPH graph, int32_t position);

KX_END_EXPORTS
