/*
 * Shows a document's links in a list and lets the user update, open, redirect or break the
 * selected one. The container owns the links; the dialog keeps copies in rows_, in the order of
 * the list box, and builds both anew after each action on a link. A second, nested dialog edits
 * the name of a link's source. Results of updates are kept apart from the rows, by link, so that
 * they outlast the rebuilding.
 */
#include <filesystem>
#include <map>

#include "kernel/format.h"
#include "ole/embedding.h"
#include "platform/korbex/kxoledlg/dialog.h"

namespace kxoledlg {
namespace {

using namespace user::control;

constexpr user::DialogControl kLinksControls[] = {
    Label(user::kNoId, "&Links:", {7, 6, 60, 9}),
    ListBox(kLinkList, {7, 17, 236, 74}),
    Label(user::kNoId, "Source:", {7, 97, 32, 9}),
    Label(kSourceText, "", {42, 97, 276, 9}, user::SS_NOPREFIX),
    Label(user::kNoId, "Update:", {7, 112, 32, 9}),
    RadioButton(kAutomaticButton, "&Automatic", {42, 111, 56, 10}, user::WS_GROUP),
    RadioButton(kManualButton, "&Manual", {102, 111, 56, 10}),
    DefaultButton(user::IDOK, "Close", {250, 6, 68, 14}),
    Button(kUpdateButton, "&Update Now", {250, 26, 68, 14}),
    Button(kOpenButton, "&Open Source", {250, 43, 68, 14}),
    Button(kChangeSourceButton, "&Change Source...", {250, 60, 68, 14}),
    Button(kBreakButton, "&Break Link", {250, 77, 68, 14}),
};

constexpr user::DialogTemplate kLinksLayout{"Links", {0, 0, 325, 128}, kLinksControls};

constexpr user::DialogControl kSourceControls[] = {
    Label(user::kNoId, "&Source (file!item):", {7, 7, 120, 9}),
    Edit(kFileField, {7, 18, 226, 12}),
    Button(kBrowseButton, "&Browse...", {7, 38, 50, 14}),
    DefaultButton(user::IDOK, "OK", {127, 38, 50, 14}),
    Button(user::IDCANCEL, "Cancel", {183, 38, 50, 14}),
};

constexpr user::DialogTemplate kSourceLayout{"Change Source", {0, 0, 240, 59}, kSourceControls};

/// What follows the file in a source's display name.
std::string ItemsOf(const LinkSource& source) {
  // For "a.xls!B2" with a fileLength of 5 this is "!B2", with the separator, so file and items can
  // be joined again as they are. fileLength must not exceed the name's length, or substr throws;
  // an empty source gives an empty text.
  return source.displayName.substr(source.fileLength);
}

std::filesystem::path FileOf(const LinkSource& source) {
  return source.displayName.substr(0, source.fileLength);
}

/// Edits a source's display name. Browsing replaces the file and keeps the item.
class SourceDialog final : public Dialog {
 public:
  // The source is changed only on OK, so the caller may drop its copy after any other answer.
  explicit SourceDialog(LinkSource& source) : source_(source) {}

 private:
  void OnInit() override {
    user::SetDlgItemText(Window(), kFileField, TextOfPath(FileOf(source_)) + ItemsOf(source_));
  }

  void OnCommand(const user::Command& command) override {
    const std::string name = user::GetDlgItemText(Window(), kFileField);
    // Without a '!' find returns npos, the greatest size_t, and the minimum makes the whole name
    // the file. "a.xls!B2" and "a.xls" both give 5, and the items are "!B2" and nothing.
    const size_t fileLength = std::min(name.find('!'), name.size());
    if (command.id == kBrowseButton) {
      const std::optional<std::string> path = Browse();
      if (path) user::SetDlgItemText(Window(), kFileField, *path + name.substr(fileLength));
    } else if (command.id == user::IDOK && !name.empty()) {
      // Only the file part is converted. Its length is taken after that, because the conversion
      // can change the number of bytes and fileLength must fit the stored name.
      const std::string path = PathOfText(name.substr(0, fileLength));
      source_.displayName = path + name.substr(fileLength);
      source_.fileLength = path.size();
      End(Answer::Ok);
    }
  }

  LinkSource& source_;
};

class LinksDialog final : public Dialog {
 public:
  explicit LinksDialog(IOleUILinkContainer& links) : links_(links) {}

 private:
  // What the container said about a link at the last Fill; it does not follow later changes by
  // itself.
  struct Row {
    LinkId link;
    LinkSource source;
    bool automatic;
  };

  void OnInit() override { Fill(); }

  void OnCommand(const user::Command& command) override {
    if (command.id == user::IDOK) return End(Answer::Ok);
    // A change of selection needs no rebuilding. The commands below act on the selected row, and
    // Fill then reads the result back from the container.
    if (command.id == kLinkList) return ShowSelection();
    if (const Row* row = SelectedRow()) {
      Apply(command.id, *row);
      Fill();
    }
  }

  // Takes the row by value, because SourceDialog edits its source in place and the listed row must
  // stay as it was if that dialog is cancelled.
  void Apply(int command, Row row) {
    switch (command) {
      case kAutomaticButton: links_.SetLinkUpdateOptions(row.link, ole::OLEUPDATE_ALWAYS); break;
      case kManualButton: links_.SetLinkUpdateOptions(row.link, ole::OLEUPDATE_ONCALL); break;
      case kUpdateButton: Update(row.link); break;
      case kOpenButton:
        links_.OpenLinkSource(row.link);
        End(Answer::Ok);
        break;
      case kChangeSourceButton:
        if (SourceDialog(row.source).Run(kSourceLayout, Window()) != Answer::Ok) break;
        links_.SetLinkSource(row.link, row.source.displayName, row.source.fileLength,
                             /*validate=*/true);
        // Updating at once tries the new source and replaces the result remembered for the old
        // one, which TextOf would otherwise go on showing.
        Update(row.link);
        break;
      case kBreakButton:
        if (Say("Breaking a link disconnects it from its source. Break it?", user::MB_YESNO) ==
            user::IDYES) {
          links_.CancelLink(row.link);
        }
        break;
      default: break;
    }
  }

  void Update(LinkId link) {
    reached_[link] = Succeeded(links_.UpdateLink(link));
    if (!reached_[link]) Say("The source of the link is unavailable.");
  }

  // The pointer leads into rows_, so it is good only until the next Fill. Null means that nothing
  // is selected, for which the index is negative.
  const Row* SelectedRow() const {
    const int index = user::GetSelectedItem(Item(kLinkList));
    return index >= 0 && index < std::ssize(rows_) ? &rows_[index] : nullptr;
  }

  std::string TextOf(const Row& row) const {
    const auto tried = reached_.find(row.link);
    // The result of an update tried in this dialog outranks what the container reported; links not
    // tried yet show the latter. An automatic link to "a.xls", item "!B2", short type "Sheet",
    // reads "a.xls!B2   (Sheet, Automatic)", and after a failed update "a.xls!B2   (Sheet,
    // Unavailable)".
    const bool available = tried != reached_.end() ? tried->second : row.source.available;
    const char* mode = row.automatic ? "Automatic" : "Manual";
    const std::string file = kernel::Utf8ToAnsi(FileOf(row.source).filename().string());
    return kernel::Format("%s%s   (%s, %s)", file, ItemsOf(row.source), row.source.shortType,
                          available ? mode : "Unavailable");
  }

  void Fill() {
    const Row* shown = SelectedRow();
    // The id has to be saved before rows_ is cleared, since `shown` points into it. The id also
    // finds the link again if its position has changed.
    const LinkId selected = shown != nullptr ? shown->link : kNoLink;
    rows_.clear();
    user::ClearItems(Item(kLinkList));
    for (LinkId link = kNoLink; (link = links_.GetNextLink(link)) != kNoLink;) {
      Row row{link, {}, false};
      uint32_t option = 0;
      // A link that was just broken fails here and so drops out of the list. The loop condition
      // has already stepped to this link, so skipping it cannot stall the walk.
      if (Failed(links_.GetLinkSource(link, row.source))) continue;
      links_.GetLinkUpdateOptions(link, option);
      row.automatic = option == ole::OLEUPDATE_ALWAYS;
      rows_.push_back(row);
      const int index = user::AddItem(Item(kLinkList), TextOf(row));
      const bool preferred = selected == kNoLink ? row.source.selected : link == selected;
      // The first row is selected provisionally, and a preferred row takes over when it comes. On
      // the first filling the container's own selection is preferred, later the link that was
      // selected before; if that one is gone, the first row stays.
      if (index == 0 || preferred) user::SelectItem(Item(kLinkList), index);
    }
    ShowSelection();
  }

  void ShowSelection() const {
    const Row* row = SelectedRow();
    for (const int id : {kAutomaticButton, kManualButton, kUpdateButton, kOpenButton,
                         kChangeSourceButton, kBreakButton}) {
      Enable(id, row != nullptr);
    }
    Check(kAutomaticButton, row != nullptr && row->automatic);
    Check(kManualButton, row != nullptr && !row->automatic);
    // Without a row the empty source clears the text, and both radio buttons above are unchecked.
    const LinkSource source = row != nullptr ? row->source : LinkSource{};
    user::SetDlgItemText(Window(), kSourceText,
                         kernel::Utf8ToAnsi(FileOf(source).string()) + ItemsOf(source));
  }

  IOleUILinkContainer& links_;
  std::vector<Row> rows_;
  std::map<LinkId, bool> reached_;  ///< How the last update in this dialog went.
};

}  // namespace

void EditLinksDialog(IOleUILinkContainer& links, HWND owner) {
  LinksDialog(links).Run(kLinksLayout, owner);
}

}  // namespace kxoledlg
