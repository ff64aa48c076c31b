// The host's part in the menu bar that it shares with an object that is active in place.
#pragma once

#include <memory_resource>
#include <optional>
#include <vector>

#include "kxchart/roi/host.h"
#include "ole/in_place.h"

namespace kxchart::roi {

class SharedMenu {
 public:
  explicit SharedMenu(std::pmr::memory_resource* memory) : hostPopups_(memory) {}

  /// Asks the host for its menus and puts them into the bar.
  void InsertHostMenus(const Host& host, HMENU shared, ole::OLEMENUGROUPWIDTHS& widths);

  /// Takes them out again, alive. Fails when none were asked for.
  ole::HRESULT RemoveHostMenus(HMENU shared);

  /// Shows the bar on the host's frame, whose own menu is remembered the first time. Another
  /// object's bar there gives way.
  ole::HRESULT Install(const Host& host, HMENU shared, const ole::MenuDescriptor* descriptor,
                       HWND activeWindow);

  /// Gives the frame its own menu back, without needing the host. Does nothing unless installed.
  ole::HRESULT Restore();

  bool IsInstalled() const { return installedOn_.has_value(); }

 private:
  struct Frame {
    HWND window = nullptr;
    HWND mdiClient = nullptr;  ///< Null for a plain frame.
    HMENU ownMenu = nullptr;

    void Show(HMENU menu) const;
  };

  static std::optional<Frame> FindFrame(const Host& host);

  std::pmr::vector<HMENU> hostPopups_;
  bool inserted_ = false;
  std::optional<Frame> installedOn_;
};

}  // namespace kxchart::roi
