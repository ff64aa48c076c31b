#include "window_part/window_part.h"

#include <gmock/gmock.h>
#include <link.h>

#include <string>
#include <string_view>

#include "kxdata/dbi.h"

namespace window_part {
namespace {

constexpr int kRetrievalArgumentsDialog = 1201;
constexpr int kRetrievalArgumentsGrid = 101;
constexpr int kAnswer = 42;

/// Whether a file whose name holds `part` is mapped into the process.
bool IsMapped(std::string_view part) {
  struct Search {
    std::string_view part;
    bool found = false;
  } search{part};
  dl_iterate_phdr(
      [](dl_phdr_info* mapped, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        search.found = std::string_view(mapped->dlpi_name).find(search.part) != std::string::npos;
        return search.found ? 1 : 0;
      },
      &search);
  return search.found;
}

/// What a tool's procedure sees of KXDATA's dialog once it is up; it then ends the dialog.
struct Seen {
  bool hasGrid = false;
  bool toolkitMapped = false;
};

LRESULT EndAtOnce(HWND dialog, unsigned message, WPARAM, LPARAM lParam) {
  if (message != user::WM_INITDIALOG) return 0;
  const Operations& windows = Load();
  auto& seen = *user::FromParam<Seen*>(lParam);
  seen.hasGrid = windows.GetDlgItem(dialog, kRetrievalArgumentsGrid) != nullptr;
  seen.toolkitMapped = IsMapped("libQt6Widgets");
  windows.EndDialog(dialog, kAnswer);
  return 1;
}

TEST(WindowPart, IsLoadedWhenADialogIsFirstShown) {
  // Asking whether a window exists or pumping messages loads nothing.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(1)));
  EXPECT_TRUE(PumpMessages());
  EXPECT_EQ(IfLoaded(), nullptr);
  EXPECT_FALSE(IsMapped("libkxos-user"));
  EXPECT_FALSE(IsMapped("libQt6"));

  // A tool runs KXDATA's retrieval-arguments dialog with a procedure of its own.
  const HINSTANCE kxdata = kernel::ModuleAt(reinterpret_cast<const void*>(&DBI_KXC_DIALOGBOXPARAM));
  Seen seen;
  EXPECT_EQ(DBI_KXC_DIALOGBOXPARAM(kxdata, kRetrievalArgumentsDialog, nullptr, EndAtOnce,
                                   user::ToParam(&seen)),
            kAnswer);
  EXPECT_TRUE(seen.hasGrid);
  EXPECT_TRUE(seen.toolkitMapped);
  EXPECT_NE(IfLoaded(), nullptr);
  EXPECT_TRUE(kernel::IsModuleMapped("kxos-user"));
}

}  // namespace
}  // namespace window_part
