// Sends the commands of an object's menus in a shared menu bar to the object.
#include <algorithm>
#include <memory>

#include "ole/in_place.h"
#include "user/window.h"

namespace ole {
namespace {

constexpr std::string_view kRouteProperty = "OleMenuRoute";

struct Route {
  user::WindowProc frameProcedure = nullptr;
  MenuDescriptor menus;
  HWND objectWindow = nullptr;
  bool objectItemSelected = false;
};

Route* RouteOf(HWND frame) { return static_cast<Route*>(user::GetProp(frame, kRouteProperty)); }

/// Whether any item at or below `item` passes the test.
template <typename Test>
bool Holds(const user::MenuItem& item, const Test& test) {
  const auto below = [&](const user::MenuItem& child) { return Holds(child, test); };
  return test(item) || std::ranges::any_of(user::GetMenuItems(item.popup), below);
}

enum class Side : bool { Container, Object };

template <typename Test>
bool SideHolds(const MenuDescriptor& menus, Side side, const Test& test) {
  const std::vector<user::MenuItem> bar = user::GetMenuItems(menus.shared);
  auto item = bar.begin();
  for (int group = 0; group < kMenuGroupCount; ++group) {
    const Side owner = group % 2 == 0 ? Side::Container : Side::Object;
    for (int i = 0; i < menus.widths[group] && item != bar.end(); ++i, ++item) {
      if (owner == side && Holds(*item, test)) return true;
    }
  }
  return false;
}

bool IsObjectMenu(const Route& route, HMENU menu) {
  const auto opensIt = [&](const user::MenuItem& item) { return item.popup == menu; };
  return menu != nullptr && SideHolds(route.menus, Side::Object, opensIt);
}

/// Both sides may use one command number; the item that was selected last then decides.
bool IsObjectCommand(Route& route, const user::Command& command) {
  const auto givesIt = [&](const user::MenuItem& item) {
    return item.popup == nullptr && item.command == command.id;
  };
  if (command.source != nullptr || !SideHolds(route.menus, Side::Object, givesIt)) return false;
  return std::exchange(route.objectItemSelected, false) ||
         !SideHolds(route.menus, Side::Container, givesIt);
}

bool IsForObject(Route& route, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case user::WM_INITMENUPOPUP: return IsObjectMenu(route, user::FromParam<HMENU>(wParam));
    case user::WM_MENUSELECT:
      if (wParam == 0) return false;
      route.objectItemSelected = IsObjectMenu(route, user::FromParam<HMENU>(lParam));
      return route.objectItemSelected;
    case user::WM_COMMAND: return IsObjectCommand(route, user::Command::From(wParam, lParam));
    default: return false;
  }
}

void ForgetRoute(HWND frame) {
  delete static_cast<Route*>(user::RemoveProp(frame, kRouteProperty));
}

LRESULT RoutingProcedure(HWND frame, unsigned message, WPARAM wParam, LPARAM lParam) {
  Route* route = RouteOf(frame);
  if (route == nullptr) return user::DefWindowProc(frame, message, wParam, lParam);
  if (IsForObject(*route, message, wParam, lParam)) {
    return user::SendMessage(route->objectWindow, message, wParam, lParam);
  }
  const user::WindowProc frameProcedure = route->frameProcedure;
  if (message == user::WM_NCDESTROY) ForgetRoute(frame);
  return user::CallWindowProc(frameProcedure, frame, message, wParam, lParam);
}

void StopRouting(HWND frame, Route& route) {
  const user::WindowProc current = user::SetWindowProc(frame, route.frameProcedure);
  if (current == RoutingProcedure) return ForgetRoute(frame);
  // Somebody has subclassed the frame since, and goes on calling this procedure.
  user::SetWindowProc(frame, current);
  route.menus = {};
}

}  // namespace

HRESULT OleSetMenuDescriptor(const MenuDescriptor* descriptor, HWND frame, HWND activeWindow) {
  if (!user::IsWindow(frame)) return E_INVALIDARG;
  Route* route = RouteOf(frame);
  if (descriptor == nullptr) {
    if (route != nullptr) StopRouting(frame, *route);
    return S_OK;
  }
  if (route == nullptr) {
    route = new Route{user::SetWindowProc(frame, RoutingProcedure)};
    user::SetProp(frame, kRouteProperty, route);
  }
  route->menus = *descriptor;
  route->objectWindow = activeWindow;
  return S_OK;
}

}  // namespace ole
