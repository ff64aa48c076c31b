// The standard dialogs of a container. All are modal, so user::modalDialogSeam can answer them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxoledlg/link_container.h"
#include "ole/data_transfer.h"

namespace kxoledlg {

enum class Answer : int { Error = -1, Ok = 1, Cancel = 2, Links = 900 };

/// The controls of all the dialogs, beside IDOK and IDCANCEL.
enum ControlId : int {
  kCreateNewButton = 100,
  kFromFileButton,
  kClassList,
  kFileField,
  kBrowseButton,
  kLinkBox,
  kIconBox,
  kResultText,
  kSourceText,
  kPasteButton,
  kPasteLinkButton,
  kFormatList,
  kLinkList,
  kAutomaticButton,
  kManualButton,
  kUpdateButton,
  kOpenButton,
  kChangeSourceButton,
  kBreakButton,
  kProgressText,
  kLinksButton = static_cast<int>(Answer::Links),
};

/// Brings the choices with which the dialog starts, and takes the user's back.
struct InsertObjectBlock {
  HWND owner = nullptr;
  bool fromFile = false;
  bool link = false;  ///< Counts for a file only.
  bool canLink = true;
  bool asIcon = false;
  bool canShowIcon = true;

  ole::CLSID classId{};
  std::string fileName{};
  std::optional<ole::METAFILEPICT> icon{};  ///< When the object is to be shown as one.
};

/// Offers the insertable classes and any file.
Answer InsertObjectDialog(InsertObjectBlock& block);

struct PasteSpecialBlock {
  HWND owner = nullptr;
  ole::Ref<ole::IDataObject> source{};

  bool link = false;
  std::optional<ole::METAFILEPICT> icon{};  ///< When the object is to be shown as one.
};

/// Offers to embed the source's object and to link to it, as far as it allows either.
Answer PasteSpecialDialog(PasteSpecialBlock& block);

/// Lets the user update, open, redirect and break links.
void EditLinksDialog(IOleUILinkContainer& links, HWND owner);

/// Updates the automatic links and shows the progress. True when all of them could be updated.
bool UpdateLinksDialog(IOleUILinkContainer& links, HWND owner, std::string_view title,
                       int linkCount);

/// Tells that some could not. Answer::Links asks for EditLinksDialog.
Answer PromptLinkSourceUnavailable(HWND owner, std::string_view title);

}  // namespace kxoledlg
