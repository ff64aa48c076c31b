/*
 * Puts the host's menus into the bar shared with an object active in place, shows that bar on the
 * host's frame, and undoes both. The popups are remembered on insertion, so that removal takes out
 * just those. The frame's own menu is kept from the first Install until Restore. A window property
 * on the frame points to the SharedMenu installed there, through which a second one can displace
 * it.
 */
#include "kxchart/roi/shared_menu.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "user/window.h"

namespace kxchart::roi {
namespace {

/// On a frame, the SharedMenu that is installed there.
constexpr std::string_view kInstalledProperty = "KXOLEMENU";

std::vector<MenuGroupEntry> AskForMenus(const Host& host) {
  const int count = host.Ask(kQueryMenuGroupCount, &NotifyData::count).value_or(0);
  if (count <= 0) return {};
  // The host writes its entries straight into this array, so the size must match the count it has
  // just given. A negative answer drops them all.
  std::vector<MenuGroupEntry> entries(static_cast<size_t>(count));
  if (host.Tell(kQueryMenuGroups, {.menuGroups = entries.data()}) < 0) return {};
  std::erase_if(entries, [](const MenuGroupEntry& entry) { return entry.popup == nullptr; });
  return entries;
}

}  // namespace

void SharedMenu::InsertHostMenus(const Host& host, HMENU shared, ole::OLEMENUGROUPWIDTHS& widths) {
  const bool isMdi = host.IsMdi().value_or(false);
  const std::vector<MenuGroupEntry> entries = AskForMenus(host);
  inserted_ = true;
  hostPopups_.clear();
  for (const MenuGroupEntry& entry : entries) hostPopups_.push_back(entry.popup);

  int position = 0;
  const auto insertGroup = [&](RoiMenuGroup group, size_t most) {
    int width = 0;
    for (const MenuGroupEntry& entry : entries) {
      // A group that is full skips its further entries: if the host offers two file menus, only
      // the first goes in.
      if (entry.group != group || std::cmp_equal(width, most)) continue;
      user::InsertMenu(shared, position++,
                       {std::string(kernel::FieldText(entry.text)), 0, entry.popup, entry.flags});
      ++width;
    }
    return width;
  };
  widths[ole::kFileGroup] = insertGroup(kRoiFileGroup, 1);
  widths[ole::kContainerGroup] = insertGroup(kRoiContainerGroup, entries.size());
  widths[ole::kWindowGroup] = 0;
  // Without MDI the window menu counts as part of the container group. One file, two container and
  // one window menu give the widths 1, 2, 1 with MDI and 1, 3, 0 without.
  widths[isMdi ? ole::kWindowGroup : ole::kContainerGroup] += insertGroup(kRoiWindowGroup, 1);
}

ole::HRESULT SharedMenu::RemoveHostMenus(HMENU shared) {
  if (shared == nullptr) return ole::S_OK;
  if (!std::exchange(inserted_, false)) return ole::E_FAIL;
  const std::vector<user::MenuItem> items = user::GetMenuItems(shared);
  // Runs from the end, so a removal does not shift the positions still to be visited.
  for (size_t position = items.size(); position-- > 0;) {
    if (std::ranges::count(hostPopups_, items[position].popup) > 0) {
      user::RemoveMenu(shared, static_cast<int>(position));
    }
  }
  return ole::S_OK;
}

std::optional<SharedMenu::Frame> SharedMenu::FindFrame(const Host& host) {
  const std::optional<bool> isMdi = host.IsMdi();
  const std::optional<HWND> window = isMdi ? host.FrameWindow() : std::nullopt;
  if (!window) return std::nullopt;
  Frame frame{*window};
  if (!*isMdi) return frame;
  for (const HWND child : user::GetChildWindows(*window)) {
    if (kernel::EqualsIgnoringCase(user::GetClassName(child), user::kMdiClientClass)) {
      frame.mdiClient = child;
      return frame;
    }
  }
  // An MDI host whose client window is not found counts as having no frame, so Install fails
  // before it changes anything.
  return std::nullopt;
}

void SharedMenu::Frame::Show(HMENU menu) const {
  constexpr WPARAM kReplace = 0;
  constexpr WPARAM kRefresh = 1;
  // In an MDI frame the client window manages the menu bar, so the menu is set through it.
  if (mdiClient != nullptr) {
    user::SendMessage(mdiClient, user::WM_MDISETMENU, kReplace, user::ToParam(menu));
    user::SendMessage(mdiClient, user::WM_MDISETMENU, kRefresh);
  } else {
    user::SetMenu(window, menu);
  }
  user::DrawMenuBar(window);
}

ole::HRESULT SharedMenu::Install(const Host& host, HMENU shared,
                                 const ole::MenuDescriptor* descriptor, HWND activeWindow) {
  const std::optional<Frame> frame = FindFrame(host);
  if (!frame) return ole::E_FAIL;
  // On a repeated call the frame already shows the shared bar, so asking for its menu again would
  // lose the real one.
  if (!installedOn_) {
    // Another object's menu must not be taken for the frame's own.
    auto* other = static_cast<SharedMenu*>(user::GetProp(frame->window, kInstalledProperty));
    // This also clears the other object's own record, so its later Restore does nothing and cannot
    // take this bar away.
    if (other != nullptr) other->Restore();
    installedOn_ = frame;
    installedOn_->ownMenu = user::GetMenu(frame->window);
    user::SetProp(frame->window, kInstalledProperty, this);
  }
  // Without a bar the frame keeps the menu it shows, but the descriptor is still set.
  if (shared != nullptr) installedOn_->Show(shared);
  return ole::OleSetMenuDescriptor(descriptor, installedOn_->window, activeWindow);
}

ole::HRESULT SharedMenu::Restore() {
  const std::optional<Frame> frame = std::exchange(installedOn_, std::nullopt);
  if (!frame) return ole::S_OK;
  user::RemoveProp(frame->window, kInstalledProperty);
  frame->Show(frame->ownMenu);
  // A null descriptor ends OLE's routing of menu commands for this frame.
  return ole::OleSetMenuDescriptor(nullptr, frame->window, nullptr);
}

}  // namespace kxchart::roi
