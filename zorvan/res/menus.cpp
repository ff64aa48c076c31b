/*
 * Builds the main menu and supplies the keyboard shortcuts. Each menu has a function that returns
 * it as a popup item, and CreateMainMenu puts these in a row to form the bar. Building runs from
 * the inside out: a popup's own menu is complete before the item that opens it is added to its
 * parent. Menu items and shortcuts are linked only by sending the same command ids.
 */
#include "zorvan/res/menus.h"

#include <initializer_list>
#include <utility>

#include "zorvan/res/commands.h"

namespace zorvan {
namespace {

using user::MenuItem;

// The key shown after the tab in a menu text is only a label; this table is what makes it work, so
// the two have to be changed together. Some entries have no menu item, such as Alt+T and Ctrl+F4.
constexpr user::Accelerator kAccelerators[] = {
    {'O', user::kControlKey, framework::kFileOpen},
    {'L', user::kControlKey, kOpenSite},
    {'S', user::kControlKey, kSaveAsHtml},
    {'P', user::kControlKey, framework::kPrint},
    {'H', user::kControlKey, kHotList},
    {'Q', user::kControlKey, framework::kExit},
    {'T', user::kAltKey, kNextWindow},
    {user::VK_HOME, user::kAltKey, kGoHome},
    {user::VK_LEFT, user::kAltKey, kGoBack},
    {user::VK_RIGHT, user::kAltKey, kGoForward},
    {user::VK_F1, 0, framework::kHelp},
    {user::VK_F1, user::kShiftKey, framework::kContextHelp},
    {user::VK_F4, user::kControlKey, framework::kFileClose},
    {user::VK_F5, 0, kReload},
};

// Items appear in the order of the list. A new menu is made on each call.
HMENU MenuOf(std::initializer_list<MenuItem> items) {
  HMENU menu = user::CreateMenu();
  for (const MenuItem& item : items) user::AppendMenu(menu, item);
  return menu;
}

// The item has no command of its own; choosing it opens the menu built here.
MenuItem Popup(std::string text, std::initializer_list<MenuItem> items) {
  return {.text = std::move(text), .popup = MenuOf(items)};
}

MenuItem Separator() { return {.flags = user::MF_SEPARATOR}; }

// The letter after '&' picks an item from the keyboard and differs from the others in the same
// menu. Where the first letter is taken, a later one is marked: "S&ave as ASCII" stands below
// "&Save as HTML".
MenuItem FileMenu() {
  return Popup("&File", {
                            {"&Open ...\tCtrl+O", framework::kFileOpen},
                            {"Open &Remote Site ...\tCtrl+L", kOpenSite},
                            {"&Batch Download ...", kBatchDownload},
                            Separator(),
                            {"&Save as HTML ...\tCtrl+S", kSaveAsHtml},
                            {"S&ave as ASCII ...", kSaveAsText},
                            Separator(),
                            {"&Print ...\tCtrl+P", framework::kPrint},
                            {"Print Pre&view", framework::kPrintPreview},
                            {"Pr&int Setup ...", framework::kPrintSetup},
                            Separator(),
                            {"E&xit\tCtrl+Q", framework::kExit},
                        });
}

// These items have no shortcuts in kAccelerators, so their texts show none.
MenuItem EditMenu() {
  return Popup("&Edit", {
                            {"&Edit HTML Source ...", kEditSource},
                            {"Edit &Configuration File ...", kEditSettings},
                            {"E&dit Hot List File ...", kEditHotList},
                        });
}

// Both commands belong to the framework, so BrowserCommand has no entries for them.
MenuItem ViewMenu() {
  return Popup("&View", {
                            {"&Toolbar", framework::kViewToolBar},
                            {"&Status Bar", framework::kViewStatusBar},
                        });
}

// Home, Previous, Next, Reload and Hot List repeat keys from kAccelerators; Stop can be reached
// only through the menu here.
MenuItem NavigateMenu() {
  return Popup("&Navigate", {
                                {"&Home Page\tAlt+Home", kGoHome},
                                {"&Previous\tAlt+Left", kGoBack},
                                {"&Next\tAlt+Right", kGoForward},
                                Separator(),
                                {"Re&load\tF5", kReload},
                                {"&Stop", kStop},
                                Separator(),
                                {"H&ot List...\tCtrl+H", kHotList},
                            });
}

// Opens from within the Options menu, not from the bar. The digits serve as keys for the header
// levels, since the word Header is the same in all six.
MenuItem FontsMenu() {
  return Popup("Fo&nts", {
                             {"&Normal...", kFontNormal},
                             {"&Preformatted...", kFontPreformatted},
                             Separator(),
                             {"Header&1...", kFontHeader1},
                             {"Header&2...", kFontHeader2},
                             {"Header&3...", kFontHeader3},
                             {"Header&4...", kFontHeader4},
                             {"Header&5...", kFontHeader5},
                             {"Header&6...", kFontHeader6},
                         });
}

MenuItem OptionsMenu() {
  // FontsMenu returns an item like any other, which is how a submenu is nested: it is built first
  // and then takes the top place here.
  return Popup("&Options", {
                               FontsMenu(),
                               {"Setup &Homepage ...", kSetUpHomePage},
                               {"Setup Hot List &File ...", kSetUpHotList},
                               Separator(),
                               {"Always Load &Images", kAlwaysLoadImages},
                               {"&Use Local Cache", kUseLocalCache},
                               {"Clean Cache On E&xit", kCleanCacheOnExit},
                               {"&Clean Cache ...", kCleanCache},
                               Separator(),
                               {"&Save Settings On Exit", kSaveSettingsOnExit},
                           });
}

// Index sends kHelpIndex while F1 sends kHelp, so a change to the handling of one does not reach
// the other.
MenuItem HelpMenu() {
  return Popup("&Help", {
                            {"&Index", framework::kHelpIndex},
                            {"&Using Help", framework::kHelpUsing},
                            Separator(),
                            {"&About TAMRIN...", framework::kAbout},
                        });
}

}  // namespace

// The order of the calls is the order on the bar. Each call builds a whole new set of menus, as
// nothing is kept between calls.
HMENU CreateMainMenu() {
  return MenuOf({FileMenu(), EditMenu(), ViewMenu(), NavigateMenu(), OptionsMenu(), HelpMenu()});
}

// The span points at a constant table that lasts as long as the program, so callers may keep it.
std::span<const user::Accelerator> Accelerators() { return kAccelerators; }

}  // namespace zorvan
