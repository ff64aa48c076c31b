// For the platform layer and test drivers only: the Qt widgets behind windows.
#pragma once

#include <QWidget>

#include "user/window.h"

namespace user::qt {

/// Makes the widget of a new window, before its WM_CREATE. The window takes it over, and gives it
/// its parent, place and visibility. It is deleted some time after WM_NCDESTROY, so it should reach
/// its window by handle and own the data that it shows.
using WidgetFactory = QWidget* (*)(HWND window, const WindowSpec& spec);

/// Registers a class whose windows are widgets that paint themselves and handle their own input.
/// Enter and Escape reach the surrounding dialog when the widget ignores them.
bool RegisterWidgetClass(const WindowClass& windowClass, WidgetFactory factory);

/// The whole window; null for a message-only one.
QWidget* WidgetOf(HWND window);

/// Its client area, which is the whole widget for a control.
QWidget* ClientWidgetOf(HWND window);

/// The window that a widget is, or is part of.
HWND WindowOf(const QWidget* widget);

}  // namespace user::qt
