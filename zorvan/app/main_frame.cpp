/*
 * Runs the browser's main window: toolbar, address box, status bar and the hint for the link under
 * the pointer. `addresses_` holds the addresses and the box their readable forms in the same
 * order, so an item's index finds its address and both must change together. The toolbar and the
 * frame share ProgramState: link hints depend on its last mouse point, which the toolbar moves off
 * the page.
 */
#include "zorvan/app/main_frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "user/controls.h"
#include "user/icon.h"
#include "zorvan/app/address.h"
#include "zorvan/app/application.h"
#include "zorvan/app/document.h"
#include "zorvan/app/local_files.h"
#include "zorvan/app/view.h"
#include "zorvan/html/dib.h"
#include "zorvan/res/commands.h"
#include "zorvan/res/pictures.h"

namespace zorvan {
namespace {

using framework::kAbout;
using framework::kFileOpen;
using framework::kHelpIndex;
using framework::kPrint;

// Stands in the button tables for a slot without a command.
constexpr int kGap = 0;
// In both tables the slots at kAddressSlot and the one after it must be gaps, because ShowButtons
// sets their widths to make room for the address box.
constexpr int kStartButtons[] = {kGoHome,  kGoBack, kGoForward, kGap,  kFileOpen, kOpenSite,
                                 kHotList, kGap,    kGap,       kGap,  kStop,     kGap,
                                 kGap,     kGap,    kPrint,     kAbout};
constexpr int kPageButtons[] = {kGoHome, kGoBack,  kGoForward, kGap, kFileOpen,
                                kReload, kHotList, kGap,       kGap, kGap,
                                kPrint,  kGap,     kHelpIndex};

constexpr gdi::Size kButtonSize{38, 38};
constexpr size_t kAddressSlot = 8;
constexpr int kAddressWidth = 262;
constexpr int kGapBehindAddress = 12;
constexpr int kAddressTop = 8;
// The height of a drop-down combo box includes its open list, so this lies far below the closed
// box.
constexpr int kAddressListBottom = 158;

constexpr gdi::Point kAbovePage{0, -20};

}  // namespace

void CHtmlToolbar::OnMouseMove(gdi::Point point) {
  // Keeps the last position over the page from still counting as a link once the pointer has moved
  // to the toolbar.
  state_.LastMousePoint = kAbovePage;
  ToolBar::OnMouseMove(point);
}

// `m_wndToolBar` takes `app.state` because it is declared, and so initialised, before `state_`.
CMainFrame::CMainFrame(CDorvelApp& app) : m_wndToolBar(app.state), app_(app), state_(app.state) {
  // Must come before AddToggle below, which is given one of the settings read here.
  state_.settings = ReadSettings(state_.SettingsFile());
  SharedPalette().Append(std::array{gdi::kGray, gdi::kLightGray});
  AddToggle(kSaveSettingsOnExit, state_.settings.SaveSettingsOnExit);
}

CMainFrame::~CMainFrame() {
  SharedPalette() = {};
  // A file that the user has edited stays as the user left it.
  if (!state_.SettingsEdited) app_.SaveSettings();
}

bool CMainFrame::OnCreate() {
  if (!MdiFrame::OnCreate() || !m_wndToolBar.Create(*this, kButtonSize)) return false;
  // The slots must be set before SlotRect is asked, since the address box takes its left and right
  // edges from the widened slot.
  ShowButtons(kStartButtons);
  const gdi::Rect slot = m_wndToolBar.SlotRect(kAddressSlot);
  m_wndAddressCombo =
      user::CreateWindow({user::kComboBoxClass,
                          "",
                          user::CBS_DROPDOWNLIST | user::WS_CHILD | user::WS_VISIBLE,
                          {slot.left, kAddressTop, slot.right, kAddressListBottom},
                          m_wndToolBar.handle(),
                          kAddressComboId});
  if (m_wndAddressCombo == nullptr || !m_wndStatusBar.Create(*this)) return false;
  SetBars(m_wndToolBar, m_wndStatusBar);
  return true;
}

void CMainFrame::OnClose() {
  // With no current document, ShowHoveredLink returns early and does not reach for a view while
  // the frame is closing.
  state_.CurrentDocument = nullptr;
  MdiFrame::OnClose();
}

void CMainFrame::ShowButtons(std::span<const int> commands) {
  std::vector<framework::ToolSlot> slots;
  for (const int command : commands) slots.push_back({command, CommandIcon(command)});
  // Needs a table of at least kAddressSlot + 2 entries, as these indexes are not checked.
  slots[kAddressSlot].gap = kAddressWidth;
  slots[kAddressSlot + 1].gap = kGapBehindAddress;
  m_wndToolBar.SetSlots(slots);
}

void CMainFrame::ShowPageButtons() { ShowButtons(kPageButtons); }

void CMainFrame::AddAddress(std::string_view address) {
  const auto index = std::ranges::find(addresses_, address) - addresses_.begin();
  if (index == std::ssize(addresses_)) {
    user::AddItem(m_wndAddressCombo, ReadableName(addresses_.emplace_back(address)));
  }
  // Remembering the selection lets OnCommand tell a choice by the user from the item that is
  // selected already.
  m_lastComboSelection = user::SelectItem(m_wndAddressCombo, static_cast<int>(index));
}

void CMainFrame::RemoveAddress(std::string_view address) {
  const auto found = std::ranges::find(addresses_, address);
  if (found == addresses_.end()) return;
  user::DeleteItem(m_wndAddressCombo, static_cast<int>(found - addresses_.begin()));
  addresses_.erase(found);
  // Items behind the deleted one move up by one, so the remembered index is read from the box
  // again.
  m_lastComboSelection = user::GetSelectedItem(m_wndAddressCombo);
}

void CMainFrame::ClearAddresses() {
  user::ClearItems(m_wndAddressCombo);
  addresses_.clear();
}

void CMainFrame::SetStatusText(std::string_view text) {
  m_wndStatusBar.SetText(ReadableName(text));
}

bool CMainFrame::OnCommand(const user::Command& command) {
  if (command.id != kAddressComboId) return MdiFrame::OnCommand(command);
  const int selected = user::GetSelectedItem(m_wndAddressCombo);
  if (command.code == user::CBN_SELCHANGE && selected != user::kNoItem &&
      selected != m_lastComboSelection) {
    // The copy keeps the argument valid even if `addresses_` changes during the call.
    app_.OpenFromHistory(std::string(addresses_.at(static_cast<size_t>(selected))));
  }
  return true;
}

bool CMainFrame::OnSetCursor(HWND hovered) {
  if (InContextHelp()) {
    user::SetCursor(app_.m_helpCursor);
    return true;
  }
  // A link sets its own cursor; otherwise the base class chooses one.
  return ShowHoveredLink(hovered) || MdiFrame::OnSetCursor(hovered);
}

bool CMainFrame::ShowHoveredLink(HWND hovered) {
  if (!state_.LinkHoverEnabled || state_.Busy || state_.CurrentDocument == nullptr) return false;
  const CDorvelView& view = *state_.CurrentDocument->m_view;
  // LastMousePoint is used only when the pointer is over the view itself, since the point may be
  // out of date over another window.
  const auto link = hovered == view.handle() ? view.LinkAt(state_.LastMousePoint) : std::nullopt;
  if (!link) {
    SetStatusText(" ");
    return false;
  }
  const bool staysOnPage = link->address.starts_with('#');
  user::SetCursor(app_.m_linkCursor);
  // A link within the page, such as `#top`, is shown as written; any other is completed from the
  // current address.
  SetStatusText("Click here to go to: " +
                (staysOnPage ? link->address : CompleteUrl(link->address, state_.CurrentAddress)));
  return true;
}

std::string_view CHtmlChildWnd::RegisteredClass() {
  // The name is a view of a literal, so it stays valid after the return.
  constexpr std::string_view kName = "myHtmlView";
  user::RegisterClass({.name = kName, .background = kDefaultBackground, .icon = DocumentIcon()});
  return kName;
}

// MdiChild::OnClose is deliberately not called, so that the request ends with the message.
void CHtmlChildWnd::OnClose() {
  framework::Application::Current()->ShowMessage(
      "Html Document window is not supposed to be closed!");
}

}  // namespace zorvan
