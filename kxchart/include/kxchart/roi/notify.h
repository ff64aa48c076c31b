/* What a control tells its host, and what it asks of it. */
#pragma once

#include "kxchart/roi/task.h"

#ifdef __cplusplus
namespace user {
struct MSG;
struct Accelerator;
}  // namespace user
typedef user::MSG KxMessage;
typedef user::Accelerator KxAccelerator;
#else
typedef struct KxMessage KxMessage;
typedef struct KxAccelerator KxAccelerator;
#endif

/** Each comment names the member of the data that is used, and what the answer means where it
 * means anything. A query is answered by filling the data and returning 0. */
enum NotifyCode {
  kNotifyRepaint = 0,
  kNotifyInPlaceDeactivated = 1,
  kNotifyDragEnter = 2, /**< point; negative refuses */
  kNotifyDragOver = 3,  /**< point; negative refuses */
  kNotifyDragLeave = 4,
  kNotifyDrop = 5, /**< point; negative refuses */
  kNotifyDataChanged = 6,
  kNotifyViewChanged = 7, /**< negative keeps the control from following */
  kNotifySaved = 8,
  kNotifyMonikerChanged = 9,
  kNotifyClosedByServer = 10,
  kNotifyEnableModeless = 11,       /**< flag; 0 done */
  kNotifyTranslateAccelerator = 12, /**< key; 0 translated */
  kNotifyStatusText = 13,           /**< text; 0 done */
  kNotifyContextHelp = 14,          /**< flag; 0 done */
  kNotifyInPlaceActivating = 15,
  kNotifyInPlaceDeactivating = 16,
  kNotifyDeactivateAndUndo = 17, /**< negative refuses */
  kNotifyUiActivating = 18,      /**< 0 agrees */
  kNotifyUiDeactivating = 19,    /**< flag: it can be undone */
  kNotifyScroll = 20,            /**< 0 done */
  kNotifyDiscardUndoState = 21,
  kNotifyClosed = 23, /**< becomes the result of KXROI_CONTROLCLEAR */
  kNotifyObjectInserted = 24,
  kNotifyFeedbackCopy = 25, /**< This and the next three: nonzero when the host set the cursor. */
  kNotifyFeedbackMove = 26,
  kNotifyFeedbackLink = 27,
  kNotifyFeedbackNone = 28,
  kNotifyObjectRect = 31,  /**< rect: where the control would now fit its object */
  kNotifyFocusSet = 80,    /**< window: the one that lost the focus */
  kNotifyFocusKilled = 81, /**< window: the one that gets it */

  kQueryFollowsSize = 30,         /**< flag: control and object follow each other's size */
  kQueryWindow = 50,              /**< window: the control's; its parent is the document window */
  kQueryFrameWindow = 51,         /**< window */
  kQueryPosition = 53,            /**< rect: the control's, as scrolled */
  kQueryIsMdi = 55,               /**< flag */
  kQueryAccelerators = 56,        /**< accelerators */
  kQueryFrameBorder = 57,         /**< rect */
  kQueryDocumentBorder = 58,      /**< rect */
  kQueryFrameBorderSpace = 59,    /**< rect brings four widths; 0 would grant them */
  kQueryDocumentBorderSpace = 70, /**< likewise */
  kQueryTakeFrameSpace = 71,      /**< rect brings four widths; 0 done */
  kQueryTakeDocumentSpace = 72,   /**< likewise */
  kQueryMenuGroupCount = 73,      /**< count */
  kQueryMenuGroups = 74           /**< menuGroups brings that many, zeroed; negative refuses */
};

enum RoiMenuGroup { kRoiFileGroup = 0, kRoiWindowGroup = 2, kRoiContainerGroup = 4 };

/** One of the host's menus for the bar that it shares with an object. Of the file group and of the
 * window group only the first is used. */
typedef struct MenuGroupEntry {
  HMENU popup; /**< Null for an empty entry. It stays the host's. */
  uint16_t flags;
  char text[kRoiTitleSize];
  int16_t group; /**< RoiMenuGroup */
} MenuGroupEntry;

/** Valid during the call only. Points are on the screen, rectangles in pixels. */
typedef struct NotifyRequest {
  int32_t code; /**< NotifyCode */
  union {
    uintptr_t bits[2]; /**< Spans every other member. */
    POINT point;
    RECT rect;
    int16_t flag;
    int16_t count;
    HWND window;
    const char* text; /**< May be null. */
    MenuGroupEntry* menuGroups;
    struct {
      const KxMessage* message;
      uint16_t command;
    } key;
    struct {
      const KxAccelerator* table;
      int16_t count;
    } accelerators;
  } data;
} NotifyRequest;

/** It may call the interface, but not destroy the control that notifies or end its task. */
typedef int32_t (*NotifyCallback)(NotifyRequest* request, void* userData);
