/* The graph engine.
 *
 * A graph is known by the handle that one of the three creating functions returned, until
 * BGR_DESTROYGRAPH. Series, items and categories are numbered from 1. Texts that are passed in are
 * copied; texts that come out belong to the graph and last until what they show changes.
 *
 * Unless a function says otherwise it answers
 *    0  done
 *    1  done with the value clamped into its range, or nothing to change
 *   -1  a null graph, pointer or text, an unknown kind or axis, or something that was not found
 * and a getter that returns its value directly gives -1, 0.0 or null for such an argument.
 */
#pragma once

#include "kxchart/axes.h"
#include "kxchart/data.h"
#include "kxchart/dialogs.h"
#include "kxchart/drawing.h"
#include "kxchart/graph.h"
#include "kxchart/styles.h"
#include "kxchart/transfer.h"
