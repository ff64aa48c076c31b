// Dragging data from one window of the process to another.
#pragma once

#include "ole/data_transfer.h"

namespace ole {

enum DropEffect : uint32_t {
  DROPEFFECT_NONE = 0,
  DROPEFFECT_COPY = 1,
  DROPEFFECT_MOVE = 2,
  DROPEFFECT_LINK = 4,
};

/// `keys` has user::MouseKey bits throughout, and points are on the screen.
class IDropSource : public Interface<IID::IDropSource> {
 public:
  /// S_OK, DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
  virtual HRESULT QueryContinueDrag(bool escapePressed, uint32_t keys) = 0;

  /// S_OK when it has set the cursor, or DRAGDROP_S_USEDEFAULTCURSORS.
  virtual HRESULT GiveFeedback(uint32_t effect) = 0;
};

/// `effect` brings the effects that the source allows, and takes back the one that a drop has.
class IDropTarget : public Interface<IID::IDropTarget> {
 public:
  virtual HRESULT DragEnter(IDataObject& data, uint32_t keys, gdi::Point point,
                            uint32_t& effect) = 0;
  virtual HRESULT DragOver(uint32_t keys, gdi::Point point, uint32_t& effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject& data, uint32_t keys, gdi::Point point, uint32_t& effect) = 0;
};

/// The target serves the window and those of its children that have none. It is held until it is
/// revoked or its task ends. A window has one target at most.
HRESULT RegisterDragDrop(HWND window, IDropTarget& target);
HRESULT RevokeDragDrop(HWND window);

/// Follows the mouse, whose left button is down, and the keys until the source ends the drag.
/// Answers DRAGDROP_S_DROP, with the effect that the drop had, or DRAGDROP_S_CANCEL, which is also
/// the answer at once where nobody can see the windows (see user/unattended.h).
HRESULT DoDragDrop(IDataObject& data, IDropSource& source, uint32_t allowed, uint32_t& effect);

}  // namespace ole
