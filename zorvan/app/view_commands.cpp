// What the user does to a view: commands, form buttons and clicks.
#include <utility>

#include "gdi/device_context.h"
#include "kernel/ascii.h"
#include "kernel/dos_path.h"
#include "kernel/scope.h"
#include "user/icon.h"
#include "zorvan/app/address.h"
#include "zorvan/app/application.h"
#include "zorvan/app/clean_cache_dialog.h"
#include "zorvan/app/document.h"
#include "zorvan/app/form_submission.h"
#include "zorvan/app/hot_list_dialog.h"
#include "zorvan/app/image_map.h"
#include "zorvan/app/main_frame.h"
#include "zorvan/app/open_address.h"
#include "zorvan/app/view.h"
#include "zorvan/res/commands.h"
#include "zorvan/res/texts.h"

namespace zorvan {
namespace {

constexpr std::pair<int, FontRole> kFontCommands[] = {
    {kFontNormal, FontRole::Normal},   {kFontPreformatted, FontRole::FixedWidth},
    {kFontHeader1, FontRole::Header1}, {kFontHeader2, FontRole::Header2},
    {kFontHeader3, FontRole::Header3}, {kFontHeader4, FontRole::Header4},
    {kFontHeader5, FontRole::Header5}, {kFontHeader6, FontRole::Header6},
};

/// Whether a chosen file is the one that a setting names already.
bool IsSetting(std::string_view path, const std::string& setting, const ProgramState& state) {
  // The setting may be a full path or a bare name in the home directory: "start.htm" also matches
  // that file under the program directory's "home", in either case of letters.
  return kernel::EqualsIgnoringCase(path, setting) ||
         kernel::EqualsIgnoringCase(path, state.ProgramDirectory + "\\home\\" + setting);
}

}  // namespace

void CDorvelView::AddViewCommands() {
  // Most commands that open pages or dialogs wait until nothing is loading; kStop is the reverse.
  // The entries with only `.enabled` add a condition and no action.
  const auto isIdle = [this] { return !state_.Busy; };
  AddCommands({
      {kReload, [this] { Reload(); }, isIdle},
      {kHotList, [this] { HotListDialog(app_).DoModal(); }, isIdle},
      {kCleanCache, [this] { CleanCacheDialog(state_.CacheDirectory).DoModal(); }},
      {kBatchDownload, [this] { app_.ShowBatchDownloadDialog(); }, isIdle},
      {kStop, [this] { state_.StopRequested = true; }, [this] { return state_.Busy; }},
      {kSetUpHomePage, [this] { SetUpHomePage(); }, isIdle},
      {kSetUpHotList, [this] { SetUpHotListFile(); }},
      {kLoadImages, [this] { document_.RunImagePass(); }},
      {kCreateFormControls, [this] { CreateFormControls(); }},
      {.id = framework::kFileOpen, .enabled = isIdle},
      {.id = kNextWindow, .enabled = isIdle},
  });
  for (const auto& [command, role] : kFontCommands) {
    // The role is copied into the handler, which outlives this loop.
    AddCommands({{command, [this, role = role] { ChooseFont(role); }}});
  }
  AddToggle(kAlwaysLoadImages, state_.AlwaysLoadImages);
  AddToggle(kUseLocalCache, state_.UseLocalCache);
  AddToggle(kCleanCacheOnExit, state_.CleanCacheOnExit);
}

bool CDorvelView::OnCommand(const user::Command& command) {
  // Form buttons send their control ids as commands, so they are picked out before the base class
  // looks the id up.
  if (!m_controls.IsButton(command.id)) return View::OnCommand(command);
  OnFormButton(command.id);
  return true;
}

void CDorvelView::ChooseFont(FontRole role) {
  FontSetting& setting = state_.settings.Font(role);
  const auto choice = user::ChooseFont(handle(), setting.LogFont(gdi::kScreenDpi));
  // Cancelling returns before anything has changed.
  if (!choice) return;
  // The size comes in tenths and is cut to whole points: 125 becomes 12. The steps below depend on
  // their order: MakeFonts reads the adopted setting, the controls take the new fonts, the layout
  // measures with them, and the position is cut to the new extents.
  setting.Adopt(choice->font, choice->tenthsOfPoints / 10);
  MakeFonts(*this, gdi::kScreenDpi);
  m_controls.SetFonts(*this);
  LayOutAnew();
  ScrollIntoRange();
}

void CDorvelView::SetUpHomePage() {
  const auto path = app_.ChoosePageFile();
  // Choosing the file that is already set changes nothing, so a bare name is not replaced by its
  // full path.
  if (path && !IsSetting(*path, state_.settings.HomePage, state_)) app_.SetHomePage(*path);
}

void CDorvelView::SetUpHotListFile() {
  // A reference, so the assignment at the end changes the stored setting itself.
  std::string& setting = state_.settings.HotListFile;
  const auto choice = user::ChooseFile(
      {.owner = handle(),
       .purpose = user::FilePurpose::Choose,
       .title = std::string(app_.LoadString(kHotListFileTitle)),
       .initial = kernel::ResolveDosPath(HotListFileOf(state_).Readable()).value_or(""),
       .filters = {{"Hot List", "*.lst"}, AnyFileFilter()}});
  if (!choice) return;
  const std::string path = kernel::ToDosPath(choice->path);
  if (!IsSetting(path, setting, state_)) setting = path;
}

void CDorvelView::Reload() {
  const kernel::ScopedValue reloading(state_.ReloadRequested, true);
  // Passes a copy, so the address stays the same for OpenUrl even if CurrentAddress changes while
  // the page opens.
  OpenUrl(app_, std::string(state_.CurrentAddress), OpenMode::Reload);
}

void CDorvelView::CreateFormControls() {
  // A failure is kept in the flag, which makes the next OnPaint try again and lay the page out
  // anew.
  FormControlsPending = !m_controls.CreateFormControls(handle(), document_, *this);
}

void CDorvelView::PlaceFormControls() {
  m_controls.Place(PlaceControls(document_, *this), m_drawArea);
}

void CDorvelView::OnFormButton(int id) {
  for (HtmlForm& form : document_.m_forms) {
    // Control ids are matched form by form and the first match ends the search. Buttons of other
    // types do nothing here.
    const auto button = std::ranges::find(form.inputs, id, &HtmlInput::controlId);
    if (button == form.inputs.end()) continue;
    // There is no network to send the submission over.
    if (button->type == InputType::Submit) SubmitForm(form, m_controls, state_.CurrentAddress);
    if (button->type == InputType::Reset) m_controls.Reset(form);
    return;
  }
}

std::optional<LinkHit> CDorvelView::LinkAt(gdi::Point point) const {
  return HitTestAnchor(point, document_, *this);
}

void CDorvelView::OnMouseMove(gdi::Point point) { state_.LastMousePoint = point; }

void CDorvelView::OnLButtonDown(gdi::Point point) {
  // Clicks are ignored while a page is loading, so one load cannot start inside another.
  const auto link = state_.Busy ? std::nullopt : LinkAt(point);
  if (!link) return;
  const user::WaitCursor wait;
  const kernel::ScopedValue busy(state_.Busy, true);
  // Clears a stop left over from earlier, which would otherwise apply to this load.
  state_.StopRequested = false;
  if (link->address.starts_with('#')) {
    ScrollToFragment(link->address);
  } else if (IsMailAddress(link->address)) {
    app_.ShowMessage("mailto: is not supported in current release!");
  } else {
    FollowLink(*link, point);
  }
}

void CDorvelView::FollowLink(const LinkHit& link, gdi::Point point) {
  std::string address = NormalizeUrl(CompleteUrl(link.address, state_.CurrentAddress));
  const auto path = LocalPathOf(address);
  // An address without a local path is not followed.
  if (!path) return;
  // For a click within an image, the link's file is read as an image map, and the target found
  // there replaces the address.
  if (const auto withinImage = HitTestImage(point, document_, *this)) {
    const ImageMapResult result = LookupImageMap(*path, *withinImage);
    if (!result.error.empty()) app_.ShowMessage(result.error);
    address = result.target;
  }
  // A view created during OpenUrl takes the fragment in OnCreate and scrolls after its first
  // paint. When the same document stays, no view picks it up, so the scrolling is done here.
  const kernel::ScopedValue fragment(state_.PendingFragment, link.fragment);
  if (OpenUrl(app_, address, OpenMode::Link) == Opened::SameDocument) {
    ScrollToFragment(link.fragment);
  }
}

void CDorvelView::OnRButtonDown(gdi::Point point) {
  const auto link = LinkAt(point);
  std::string site;
  if (link && !IsMailAddress(link->address)) {
    site = NormalizeUrl(CompleteUrl(link->address, state_.CurrentAddress));
    // Only addresses without a local path count as sites; for the others the status text is
    // cleared.
    if (LocalPathOf(site)) site.clear();
  }
  // Three outcomes: empty when no link was hit, kNotASite for a mail or local link, and otherwise
  // the completed address.
  state_.RememberedSite = link && site.empty() ? std::string(kNotASite) : site;
  app_.frame().SetStatusText(site);
}

}  // namespace zorvan
