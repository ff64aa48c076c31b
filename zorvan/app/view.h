#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/view.h"
#include "zorvan/app/form_controls.h"
#include "zorvan/app/page_history.h"
#include "zorvan/app/program_state.h"
#include "zorvan/app/scroll_axis.h"
#include "zorvan/html/hit_test.h"
#include "zorvan/html/paint.h"

namespace zorvan {

class CDorvelApp;
class CDorvelDoc;

/// Shows, scrolls and prints one page, follows its links, and serves most of the commands.
class CDorvelView : public framework::View, public PageView {
 public:
  CDorvelView(CDorvelApp& app, CDorvelDoc& document);

  void PreCreateWindow(user::WindowSpec& spec) override;
  void OnInitialUpdate() override { LayOutAnew(); }
  void OnActivateView() override;

  /// Lays the page out for the window, and has all of it painted again.
  void LayOutAnew();

  /// Scrolls to where the history says that the page was left.
  void RestoreScrollPosition(const HistoryEntry& entry);

  std::optional<LinkHit> LinkAt(gdi::Point point) const;

  /// How far the page reaches below the window.
  int32_t pageHeight() const { return vertical_.extent; }

  FormControlPools m_controls;

 protected:
  bool OnCreate() override;
  void OnSize() override;
  void OnPaint() override;
  void OnVScroll(const user::Scroll& request) override;
  void OnHScroll(const user::Scroll& request) override;
  void OnKeyDown(uint16_t key, int repeatCount) override;
  void OnMouseMove(gdi::Point point) override;
  void OnLButtonDown(gdi::Point point) override;
  void OnRButtonDown(gdi::Point point) override;
  bool OnCommand(const user::Command& command) override;

  void OnBeginPrinting(HDC printer) override;
  bool OnPrint(HDC printer) override;
  void OnEndPrinting() override;

 private:
  struct PrintJob {
    PageView view{};
    std::vector<PrintedPage> sheets;
    size_t printed = 0;
  };

  void AddViewCommands();
  void MakeFonts(PageView& view, int dpi) const;
  void ChooseFont(FontRole role);
  void SetUpHomePage();
  void SetUpHotListFile();
  void Reload();

  void CreateFormControls();
  void PlaceFormControls();
  void OnFormButton(int id);

  void ScrollTo(gdi::Point position);
  void ScrollIntoRange();
  void ScrollToFragment(std::string_view fragment);

  void FollowLink(const LinkHit& link, gdi::Point point);

  CDorvelApp& app_;
  ProgramState& state_;
  CDorvelDoc& document_;
  ScrollAxis horizontal_;
  ScrollAxis vertical_;
  std::string m_pendingFragment;     ///< To scroll to once the first paint has placed the anchors.
  bool FormControlsPending = false;  ///< A control could not be made; the next paint tries again.
  std::optional<PrintJob> printJob_;
};

}  // namespace zorvan
