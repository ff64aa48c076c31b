/* Controls: places in a host's window that hold one embedded or linked object each. See
 * "kxchart/roi.h" for the conventions. What needs an object fails with -4105 on an empty control;
 * where user codes are listed, that failure has -1. */
#pragma once

#include "kxchart/roi/notify.h"

enum RoiContents { kRoiEmbeddedOnly = 0, kRoiLinkedOnly = 1, kRoiEmbeddedOrLinked = 2 };

/** A new control shows an icon, and an icon is never activated in place. */
enum RoiDisplayType { kRoiShowIcon = 0, kRoiShowContent = 1 };

enum RoiActivateCode {
  kRoiOpen = 0,
  kRoiShow = 1,
  kRoiHide = 2,
  kRoiUiActivate = 3,
  kRoiInPlaceActivate = 4,
  kRoiDiscardUndoState = 5,
  kRoiDoVerb = 6
};

typedef struct ControlCreateParams {
  int16_t noAutomation; /**< 0 makes a script object for the control, given the last two fields. */
  char objectName[kRoiTitleSize]; /**< These two are shown by the object's server. */
  char applicationName[kRoiTitleSize];
  NotifyCallback notify;
  void* userData;
  RunCallRecord* call;
  const RunVariableRef* variable; /**< Receives the script object. */
} ControlCreateParams;

typedef struct ControlOpenParams {
  char name[kRoiPathSize]; /**< Of a member of `storage`, or of a file. */
  HROISTORAGE storage;
  int16_t fileKind; /**< Nonzero lets an OLE 1 file be rewritten as a compound file. */
} ControlOpenParams;

typedef struct ControlInsertParams {
  HWND owner;
  int16_t link;
  char fileName[kRoiPathSize]; /**< Empty asks the user. */
  char itemName[kRoiNameSize]; /**< For a link; may be empty. */
  HROISTORAGE storage;         /**< Null keeps the object in a temporary storage. */
  char objectName[kRoiNameSize];
} ControlInsertParams;

typedef struct ControlInsertClassParams {
  char progId[kRoiNameSize];
  HROISTORAGE storage; /**< Null keeps the object in a temporary storage. */
  char objectName[kRoiNameSize];
} ControlInsertClassParams;

typedef struct ControlSaveAsParams {
  HROISTORAGE storage; /**< Null for a new file. */
  char name[kRoiPathSize];
} ControlSaveAsParams;

typedef struct ActivateParams {
  int16_t code; /**< RoiActivateCode */
  int16_t verb; /**< For kRoiDoVerb. */
  HWND parent;
  RECT rect;                /**< In tenths of a millimetre, y upwards; comes back in pixels. */
  const KxMessage* message; /**< May be null. */
} ActivateParams;

typedef struct SelectParams {
  int16_t selected;
  int16_t addVerbMenu;
  HMENU menu;
  int16_t position;          /**< An item "... &Object" that stands there is replaced. */
  uint16_t firstVerbCommand; /**< Verb n gets this command plus n. */
  int16_t addConvert;
} SelectParams;

typedef struct DrawParams {
  HDC dc;
  RECT rect; /**< In the context's logical units; comes back in its device units. */
} DrawParams;

/** The image of a compound file that holds an object. */
typedef struct BinaryBlob {
  void* bytes;
  uint32_t size;
  HGLOBAL handle;
} BinaryBlob;

KX_BEGIN_EXPORTS

RoiResult KXROI_CONTROLCREATE(const ControlCreateParams* params, HROICONTROL* control);

/** Closes the object without saving it, and ends the control. */
RoiResult KXROI_CONTROLDESTROY(HROICONTROL control);

/** Closes the object without saving it, and answers what the host answers to kNotifyClosed. */
RoiResult KXROI_CONTROLCLEAR(HROICONTROL control);

/* Each of the ways of putting an object in closes the old one first. Only these three keep the new
 * one in a storage of the host's, which must be writable. */

/** User codes: -1 the file is missing or no storage, -2 the storage is not open. */
RoiResult KXROI_CONTROLOPEN(HROICONTROL control, const ControlOpenParams* params);

/** User codes: -1 file not found, -2 item not found. A cancelled dialog gives (1, 1). */
RoiResult KXROI_CONTROLINSERT(HROICONTROL control, const ControlInsertParams* params);

/** User code -1: unknown class. */
RoiResult KXROI_CONTROLINSERTCLASS(HROICONTROL control, const ControlInsertClassParams* params);

/** User code -1: no object. */
RoiResult KXROI_CONTROLSAVE(HROICONTROL control);

/** Saves the object in a new place and carries on there; after a failure it stays where it was. */
RoiResult KXROI_CONTROLSAVEAS(HROICONTROL control, const ControlSaveAsParams* params);

/** User codes: -2 invalid verb, -3 not implemented, -4 no verbs, -5 not now. */
RoiResult KXROI_CONTROLACTIVATE(HROICONTROL control, ActivateParams* params);

/** User code -1: no object. The menu belongs to the host, with the popup that is put into it. */
RoiResult KXROI_CONTROLADDVERBSTOMENU(HROICONTROL control, const SelectParams* params);

/** Adds the verb menu if asked to. A selected object that is closed is deselected with the same
 * record, which greys that menu. User code -1: no object. */
RoiResult KXROI_CONTROLSELECT(HROICONTROL control, const SelectParams* params);

/** Draws the object; shaded when it is linked, or open in its server. */
RoiResult KXROI_CONTROLSHOW(HROICONTROL control, DrawParams* params);

/** Each stores 1 or 0, by what the clipboard holds and the control allows. */
RoiResult KXROI_CONTROLCANPASTE(HROICONTROL control, int16_t* can);
RoiResult KXROI_CONTROLCANPASTELINK(HROICONTROL control, int16_t* can);
RoiResult KXROI_CONTROLCANPASTESPECIAL(HROICONTROL control, int16_t* can);

/** User code -2: the copy failed. */
RoiResult KXROI_CONTROLCLIPBOARDCUT(HROICONTROL control);
RoiResult KXROI_CONTROLCLIPBOARDCOPY(HROICONTROL control);

/** User code -1: nothing to paste. A cancelled dialog gives (1, 1). */
RoiResult KXROI_CONTROLCLIPBOARDPASTE(HROICONTROL control);
RoiResult KXROI_CONTROLCLIPBOARDPASTELINK(HROICONTROL control);
RoiResult KXROI_CONTROLCLIPBOARDPASTESPECIAL(HROICONTROL control, const HWND* owner);

/** Drags the object until the left mouse button is released. (4001, 1) when the drag was cancelled;
 * (4002, 2) when the object was moved away, which empties the control. */
RoiResult KXROI_CONTROLDODRAGDROP(HROICONTROL control);
RoiResult KXROI_CONTROLSETISDROPTARGET(HROICONTROL control, int16_t isTarget);

/** RoiDisplayType */
RoiResult KXROI_CONTROLGETDISPLAYTYPE(HROICONTROL control, int16_t* type);
RoiResult KXROI_CONTROLSETDISPLAYTYPE(HROICONTROL control, int16_t type);

/** RoiContents: what the insert dialog offers, and what counts as fit for pasting. */
RoiResult KXROI_CONTROLGETCONTENTSALLOWED(HROICONTROL control, int16_t* contents);
RoiResult KXROI_CONTROLSETCONTENTSALLOWED(HROICONTROL control, int16_t contents);

/** A value that is only kept for the host. */
RoiResult KXROI_CONTROLGETLINKUPDATEOPTIONS(HROICONTROL control, int16_t* option);
RoiResult KXROI_CONTROLSETLINKUPDATEOPTIONS(HROICONTROL control, int16_t option);

/* For an object that is active in place; they do nothing for any other. */

RoiResult KXROI_CONTROLINPLACEDEACTIVATE(HROICONTROL control);
RoiResult KXROI_CONTROLINPLACEWINDOWACTIVATED(HROICONTROL control, int16_t isFrame,
                                              int16_t activated);

/** `border` is in tenths of a millimetre, y upwards, and comes back in pixels. */
RoiResult KXROI_CONTROLINPLACERESIZEBORDER(HROICONTROL control, int16_t isFrame, RECT* border);
RoiResult KXROI_CONTROLINPLACESETOBJECTRECTS(HROICONTROL control, const RECT* position,
                                             const RECT* clip);

/** 1 when the object took the key, else 0. */
int16_t KXROI_CONTROLINPLACETRANSLATEACCEL(HROICONTROL control, const KxMessage* message);

/** 1 when a point of the document window lies in the object's window, or the object has none. */
int16_t KXROI_CONTROLPOINTINIPWINDOW(HROICONTROL control, int16_t x, int16_t y);

/** The procedure that the control gives the object's window, to report its focus. */
LRESULT KXROI_OLEIPSUBCLASS(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

/* These answer raw results. */

RoiResult KXROI_CONTROLSETNOTIFY(HROICONTROL control, NotifyCallback notify, void* userData);

/** Replaces the object name of the creation record, for the objects to come. */
RoiResult KXROI_CONTROLSETDISPLAYNAME(HROICONTROL control, const char* name);

RoiResult KXROI_CONTROLHASBINARY(HROICONTROL control, int16_t* hasObject);

/** The caller frees the image with KXROI_CONTROLFREEBINARY. An empty control gives zeros. */
RoiResult KXROI_CONTROLGETBINARY(HROICONTROL control, BinaryBlob* blob);
RoiResult KXROI_CONTROLFREEBINARY(HROICONTROL control, BinaryBlob* blob);

/** Loads the object from an image behind its count; a count of 0 empties the control. */
RoiResult KXROI_CONTROLSETBINARY(HROICONTROL control, const RunBlob* blob);

/** Script entry points, on an object whose control block holds the handle. The first four return a
 * text, which is empty when there is none; the last two return and take the object as a blob. */
int16_t KXROI_CONTROLSYSGETCLASSLONGNAME(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_CONTROLSYSGETCLASSSHORTNAME(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_CONTROLSYSGETDOCFILENAME(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_CONTROLSYSGETLINKITEM(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_CONTROLSYSGETOBJECTDATA(RunCallRecord* call, int16_t argumentCount);
int16_t KXROI_CONTROLSYSSETOBJECTDATA(RunCallRecord* call, int16_t argumentCount);

KX_END_EXPORTS
