/*
 * Gives the browser's commands the ids that its menus and accelerators send.
 */
#pragma once

#include "framework/commands.h"

namespace zorvan {

/// The browser's own commands; the rest are framework::StandardCommand.
enum BrowserCommand : int {
  kFontNormal = 32781,
  kFontPreformatted = 32782,
  // The next five count on from here to 32789, right below kOpenSite, so another entry among them
  // would collide with it.
  kFontHeader1 = 32784,
  kFontHeader2,
  kFontHeader3,
  kFontHeader4,
  kFontHeader5,
  kFontHeader6,
  kOpenSite = 32790,
  kGoHome = 32791,
  kGoBack = 32792,
  kGoForward = 32793,
  kUseLocalCache = 32798,
  kLoadImages = 32801,          ///< Internal: the second image pass.
  kCreateFormControls = 32802,  ///< Internal.
  kCleanCache = 32803,
  kHotList = 32804,
  kReload = 32806,
  kAlwaysLoadImages = 32810,
  kStop = 32818,
  kBatchDownload = 33803,
  kSaveSettingsOnExit = 33808,
  kEditSource = 33810,
  kEditSettings = 33812,
  kNextWindow = 33813,
  kSetUpHomePage = 33823,
  kSaveAsHtml = 33830,
  kCleanCacheOnExit = 33831,
  kEditHotList = 33832,
  kSetUpHotList = 33833,
  // Shares the framework's id, so both names mean one command and cannot be separate cases of a
  // switch.
  kSaveAsText = framework::kFileSaveAs,
};

inline constexpr int kAddressComboId = 32900;

}  // namespace zorvan
