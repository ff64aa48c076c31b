/* The dialogs in which a user edits a graph. The graph changes only when the user presses OK. */
#pragma once

#include "kxchart/records.h"

enum { kGraphNameSize = 146 };

typedef struct GraphDialogParams {
  char name[kGraphNameSize]; /**< Shown by the definition dialog, and written back on OK. */
  HGRAPH graph;
  const char* caption; /**< Null keeps the dialog's own. */
  int16_t axis;        /**< For the axis dialog: a BgrAxis. */
  void* hostContext;   /**< Handed on to the help; null disables the Help buttons. */

  /** May be null. Answers 0 to refuse a new name. */
  int16_t (*checkName)(const char* name, void* user);
  void* checkNameUser;
  int16_t nameEditable;

  int16_t textKind; /**< For the text dialog: a BgrTextKind. */
  uint32_t reserved;
} GraphDialogParams;

KX_BEGIN_EXPORTS

/** Each answers 0 for OK, 1 for Cancel, and -1 when the dialog could not be run. */
int32_t BGR_GRAPHDEFDLG(HWND parent, GraphDialogParams* params);
int32_t BGR_GRAPH3DDLG(HWND parent, GraphDialogParams* params);
int32_t BGR_GRAPHAXDLG(HWND parent, GraphDialogParams* params);
int32_t BGR_GRAPHGALLERYDLG(HWND parent, GraphDialogParams* params);

/** Answers 0 for OK, and -1 for Cancel as for a failure. */
int32_t BGR_GRAPHTEXTDLG(HWND parent, GraphDialogParams* params);

/** The procedures of those dialogs; the text dialog's is the hook of a font dialog. */
LRESULT KXBGRAPHDEFDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT KXBGRAPH3DDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT KXBGRAPHAXDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT KXBGRAPHGALLERYDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT KXBGRAPHTEXTDLGPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

/** The procedures of the pane that previews a graph, and of the one with the sample of a text. */
LRESULT GRAPHWINDOWPROC(HWND pane, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT BGR_TEXTSAMPLEWINDOWPROC(HWND pane, unsigned message, WPARAM wParam, LPARAM lParam);

KX_END_EXPORTS
