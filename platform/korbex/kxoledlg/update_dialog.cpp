/*
 * Updates a document's automatic links while showing progress, and asks what to do when sources
 * are unavailable. The progress dialog steps through the container's links by posting itself a
 * command for each, and remembers whether an update failed.
 */
#include "kernel/format.h"
#include "ole/embedding.h"
#include "platform/korbex/kxoledlg/dialog.h"
#include "user/message_loop.h"

namespace kxoledlg {
namespace {

using namespace user::control;

constexpr user::DialogControl kProgressControls[] = {
    Label(kProgressText, "", {7, 10, 120, 9}),
    Button(user::IDCANCEL, "&Stop", {133, 7, 50, 14}),
};

constexpr user::DialogControl kPromptControls[] = {
    Label(user::kNoId,
          "Some links could not be updated, because their sources are unavailable at present.",
          {7, 7, 186, 20}),
    DefaultButton(user::IDOK, "OK", {47, 33, 50, 14}),
    Button(kLinksButton, "&Links...", {103, 33, 50, 14}),
};

/// Updates one link for each command that it posts to itself, so that Stop gets its turn.
class ProgressDialog final : public Dialog {
 public:
  ProgressDialog(IOleUILinkContainer& links, int linkCount) : links_(links), count_(linkCount) {}

  bool AnyFailed() const { return anyFailed_; }

 private:
  void OnInit() override { ScheduleNext(); }

  void OnCommand(const user::Command& command) override {
    // No control of this dialog has that id, so the step is driven by ScheduleNext alone.
    if (command.id != kUpdateButton) return;
    uint32_t option = 0;
    links_.GetLinkUpdateOptions(link_, option);
    // Links that are not automatic are counted in the progress but not updated. One failure sets
    // the flag for good; the walk still goes on.
    if (option == ole::OLEUPDATE_ALWAYS && Failed(links_.UpdateLink(link_))) anyFailed_ = true;
    ScheduleNext();
  }

  // From kNoLink this moves to the first link, so a document without links ends the dialog at
  // once. The container decides when the walk ends; count_ is only displayed.
  void ScheduleNext() {
    link_ = links_.GetNextLink(link_);
    if (link_ == kNoLink) return End(Answer::Ok);
    user::SetDlgItemText(Window(), kProgressText,
                         kernel::Format("Updating link %d of %d...", ++number_, count_));
    user::PostCommand(Window(), {kUpdateButton});
  }

  IOleUILinkContainer& links_;
  int count_;
  int number_ = 0;
  LinkId link_ = kNoLink;
  bool anyFailed_ = false;
};

class Prompt final : public Dialog {
  void OnInit() override {}
  // The pressed button's id becomes the answer, so the caller can tell kLinksButton from OK.
  void OnCommand(const user::Command& command) override { End(Answer{command.id}); }
};

}  // namespace

// True only if the walk came to its end and no update failed; a dialog that was stopped gives
// false even if all went well so far.
bool UpdateLinksDialog(IOleUILinkContainer& links, HWND owner, std::string_view title,
                       int linkCount) {
  ProgressDialog dialog(links, linkCount);
  const Answer answer = dialog.Run({title, {0, 0, 190, 28}, kProgressControls}, owner);
  return answer == Answer::Ok && !dialog.AnyFailed();
}

Answer PromptLinkSourceUnavailable(HWND owner, std::string_view title) {
  return Prompt().Run({title, {0, 0, 200, 54}, kPromptControls}, owner);
}

}  // namespace kxoledlg
