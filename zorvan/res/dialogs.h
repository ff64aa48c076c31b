// The dialog templates, and the ids of their controls.
#pragma once

#include "user/dialog.h"

namespace zorvan {

// Ids must differ within a dialog, or a control could not be told from its neighbour. OK, Cancel
// and unnamed labels use ids from user.
enum DialogItem : int {
  kAboutIcon = 101,
  kSiteEdit = 112,
  kHotListBox = 115,
  kCacheListBox = 116,
  kGotoButton = 121,
  kAddButton = 122,
  kDeleteButton = 123,
  kCleanButton = 124,
  kCleanAllButton = 125,
  kSiteListBox = 220,
  kAddSiteButton = 221,
  kRemoveSiteButton = 222,
  kStartButton = 223,
};

// Without extern, a const at namespace scope would be private to each source file.
extern const user::DialogTemplate kAboutTemplate;
extern const user::DialogTemplate kOpenSiteTemplate;
extern const user::DialogTemplate kHotListTemplate;
extern const user::DialogTemplate kCleanCacheTemplate;
extern const user::DialogTemplate kBatchDownloadTemplate;

}  // namespace zorvan
