// Editing an object inside its container's window, with menus and borders shared between them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ole/embedding.h"
#include "user/menu.h"

namespace ole {

/// The widths of the left, top, right and bottom borders.
using BORDERWIDTHS = gdi::Rect;

/// The groups of a shared menu bar, which the container and the object fill in turn.
enum MenuGroup : uint8_t {
  kFileGroup,
  kEditGroup,
  kContainerGroup,
  kObjectGroup,
  kWindowGroup,
  kHelpGroup,
  kMenuGroupCount,
};

/// How many menus each group has.
using OLEMENUGROUPWIDTHS = std::array<int, kMenuGroupCount>;

/// Tells whose menus are whose in a shared menu bar.
struct MenuDescriptor {
  HMENU shared = nullptr;
  OLEMENUGROUPWIDTHS widths{};
};

struct OLEINPLACEFRAMEINFO {
  bool isMdi = false;
  HWND frame = nullptr;
  std::span<const user::Accelerator> accelerators;
};

class IOleWindow : public Interface<IID::IOleWindow> {
 public:
  virtual HRESULT GetWindow(HWND& window) = 0;
  virtual HRESULT ContextSensitiveHelp(bool enter) = 0;
};

class IOleInPlaceObject : public Interface<IID::IOleInPlaceObject, IOleWindow> {
 public:
  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) = 0;
};

class IOleInPlaceUIWindow;

class IOleInPlaceActiveObject : public Interface<IID::IOleInPlaceActiveObject, IOleWindow> {
 public:
  /// S_OK when the message was one of the object's keys, else S_FALSE.
  virtual HRESULT TranslateAccelerator(const user::MSG& message) = 0;

  virtual HRESULT OnFrameWindowActivate(bool active) = 0;
  virtual HRESULT OnDocWindowActivate(bool active) = 0;
  virtual HRESULT ResizeBorder(const gdi::Rect& border, IOleInPlaceUIWindow& window,
                               bool isFrame) = 0;
};

/// The container's document window. Null widths stand for no border at all.
class IOleInPlaceUIWindow : public Interface<IID::IOleInPlaceUIWindow, IOleWindow> {
 public:
  virtual HRESULT GetBorder(gdi::Rect& border) = 0;
  virtual HRESULT RequestBorderSpace(const BORDERWIDTHS* widths) = 0;
  virtual HRESULT SetBorderSpace(const BORDERWIDTHS* widths) = 0;
  virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, const char* name) = 0;
};

/// The container's top-level window.
class IOleInPlaceFrame : public Interface<IID::IOleInPlaceFrame, IOleInPlaceUIWindow> {
 public:
  virtual HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS& widths) = 0;

  /// Three nulls bring the container's own menu back.
  virtual HRESULT SetMenu(HMENU shared, const MenuDescriptor* descriptor, HWND activeWindow) = 0;

  virtual HRESULT RemoveMenus(HMENU shared) = 0;
  virtual HRESULT SetStatusText(const char* text) = 0;
  virtual HRESULT EnableModeless(bool enable) = 0;
  virtual HRESULT TranslateAccelerator(const user::MSG& message, uint16_t command) = 0;
};

/// Where an object may make itself at home.
struct WindowContext {
  Ref<IOleInPlaceFrame> frame;
  Ref<IOleInPlaceUIWindow> document;
  gdi::Rect position;  ///< In the site's window, like `clip`.
  gdi::Rect clip;
  OLEINPLACEFRAMEINFO frameInfo;
};

class IOleInPlaceSite : public Interface<IID::IOleInPlaceSite, IOleWindow> {
 public:
  virtual HRESULT CanInPlaceActivate() = 0;
  virtual HRESULT OnInPlaceActivate() = 0;
  virtual HRESULT OnUIActivate() = 0;
  virtual HRESULT GetWindowContext(WindowContext& context) = 0;
  virtual HRESULT Scroll(gdi::Size extent) = 0;
  virtual HRESULT OnUIDeactivate(bool undoable) = 0;
  virtual HRESULT OnInPlaceDeactivate() = 0;
  virtual HRESULT DiscardUndoState() = 0;
  virtual HRESULT DeactivateAndUndo() = 0;
  virtual HRESULT OnPosRectChange(const gdi::Rect& position) = 0;
};

/// Has the commands of the object's menus go to `activeWindow` instead of the frame, until it is
/// called with a null descriptor.
HRESULT OleSetMenuDescriptor(const MenuDescriptor* descriptor, HWND frame, HWND activeWindow);

}  // namespace ole
