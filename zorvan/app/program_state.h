#pragma once

#include <string>
#include <vector>

#include "gdi/geometry.h"
#include "zorvan/app/local_files.h"
#include "zorvan/app/settings.h"

namespace zorvan {

class CDorvelDoc;

/// What the application, its frame, documents, views and dialogs share.
struct ProgramState {
  // In DOS form, without a final separator.
  std::string ProgramDirectory;  ///< The user's: settings, hot lists; the current directory.
  std::string CacheDirectory;    ///< The user's: the folder that holds the page cache.
  std::string DataDirectory;     ///< Installed: the pages, and the defaults of the user's files.

  /// The user's file of that name, and the installed one that stands in for it.
  UserFile UserFileNamed(std::string_view name) const {
    return {ProgramDirectory + '\\' + std::string(name), DataDirectory + '\\' + std::string(name)};
  }
  UserFile SettingsFile() const { return UserFileNamed(kSettingsFileName); }

  /// The file itself, or for an installed file the user's copy of it, which the browser writes and
  /// reads in its place.
  UserFile UserCopyOf(std::string_view path) const {
    return zorvan::UserCopyOf(path, DataDirectory, ProgramDirectory);
  }

  Settings settings;
  bool SettingsEdited = false;  ///< The settings file was opened in the editor during this run.

  std::string CurrentAddress;  ///< Of the page being opened or shown.
  CDorvelDoc* CurrentDocument = nullptr;
  std::string PendingFragment;   ///< '#' and the anchor that the page being opened is to show.
  bool ReloadRequested = false;  ///< The page being opened makes no history entry.

  bool Busy = false;           ///< An image pass runs, or a link is being followed.
  bool StopRequested = false;  ///< Asks the image pass to stop.
  bool AlwaysLoadImages = false;
  bool UseLocalCache = false;
  bool CleanCacheOnExit = false;

  bool LinkHoverEnabled = false;
  gdi::Point LastMousePoint;  ///< In the view's client area.

  std::string OpenSiteDefault = "http://";
  std::string RememberedSite;  ///< What the last right click picked; may be kNotASite.
  std::vector<std::string> SiteList;
};

/// Stands for a picked link that leads to no internet address.
inline constexpr std::string_view kNotASite = "@#@";

}  // namespace zorvan
