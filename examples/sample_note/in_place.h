#pragma once

#include "examples/sample_note/editor.h"
#include "ole/in_place.h"

namespace sample_note {

/// A note's stay in its container's window.
class InPlaceSession {
 public:
  InPlaceSession(Note& note, ole::Ref<ole::IOleInPlaceSite> site, HWND parent,
                 ole::WindowContext context);
  ~InPlaceSession() { RemoveTools(); }

  const Editor& editor() const { return editor_; }
  ole::IOleInPlaceSite& site() const { return *site_; }

  /// Takes the focus, and a share in the container's menu bar, border and status line.
  void UiActivate(ole::IOleInPlaceActiveObject& note);
  void UiDeactivate();

  /// Lays the tool bar along the top of the frame's border.
  void PlaceToolBar(const gdi::Rect& border) const;
  void ShowToolBar(bool shown) const;

 private:
  void ShareMenus();
  void AddToolBar();
  void RemoveTools();

  ole::Ref<ole::IOleInPlaceSite> site_;
  ole::WindowContext context_;
  Editor editor_;
  bool uiActive_ = false;
  ole::MenuDescriptor menus_;
  HWND toolBar_ = nullptr;
};

}  // namespace sample_note
