// The part of the layer that shows windows and dialogs, as seen by code that needs no display
// until a caller asks it for a dialog or a grid: the module libkxos-window-part.so, loaded on first
// use. Such code includes the window layer's headers for their types and constants and calls its
// functions only through Load(), so that it is linked to none of them: a host that only copies a
// table or compiles a script maps neither that part nor the toolkit beneath it.
#pragma once

#include <memory>
#include <stdexcept>

#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "kernel/module.h"
#include "kxcore/dialog.h"
#include "kxgrid/grid.h"
#include "user/controls.h"
#include "user/dialog.h"
#include "user/icon.h"
#include "user/message_loop.h"
#include "user/paint.h"
#include "user/window.h"

namespace window_part {

/// The window layer's functions that such code calls, each with the layer's own signature.
struct Operations {
  // Windows
  decltype(&user::IsWindow) IsWindow;
  decltype(&user::ShowWindow) ShowWindow;
  decltype(&user::DestroyWindow) DestroyWindow;
  decltype(&user::GetWindowRect) GetWindowRect;
  decltype(&user::MoveWindow) MoveWindow;
  decltype(&user::GetScreenSize) GetScreenSize;
  decltype(&user::SetFocus) SetFocus;
  decltype(&user::GetProp) GetProp;
  decltype(&user::SetProp) SetProp;
  decltype(&user::RemoveProp) RemoveProp;
  decltype(&user::PumpMessages) PumpMessages;
  /// Starts a user::RedrawSuspension, which ResumeRedraw ends.
  user::RedrawSuspension* (*SuspendRedraw)(HWND window);
  void (*ResumeRedraw)(user::RedrawSuspension* suspension);
  decltype(&user::LoadCursor) LoadCursor;
  decltype(&user::SetCursor) SetCursor;

  // Dialogs and their controls
  int (*DialogBoxParam)(HINSTANCE module, int templateId, HWND owner, user::WindowProc procedure,
                        LPARAM parameter);
  decltype(&user::EndDialog) EndDialog;
  decltype(&user::GetDlgItem) GetDlgItem;
  decltype(&user::AddItem) AddItem;
  decltype(&user::SelectItem) SelectItem;
  decltype(&user::GetSelectedItem) GetSelectedItem;
  decltype(&user::GetItemText) GetItemText;
  decltype(&user::FindItemByPrefix) FindItemByPrefix;
  decltype(&kxcore::SetUpDialog) SetUpDialog;
  decltype(&gdi::SetBkColor) SetBkColor;
  decltype(&gdi::LightGrayBrush) LightGrayBrush;

  // Grids
  decltype(&kxgrid::CreateGrid) CreateGrid;
  decltype(&kxgrid::Send) Send;
  decltype(&kxgrid::Modify) Modify;
  decltype(&kxgrid::FirstRow) FirstRow;
  decltype(&kxgrid::FinishRow) FinishRow;
  decltype(&kxgrid::DeleteRows) DeleteRows;
  decltype(&kxgrid::GetCellText) GetCellText;
  decltype(&kxgrid::SetCellText) SetCellText;
  decltype(&kxgrid::SetCellNumber) SetCellNumber;
};

/// The module, and its one export, by which the operations are found.
inline constexpr char kModuleName[] = "kxos-window-part";
inline constexpr char kOperationsExport[] = "WINDOW_OPERATIONS";

/// The window layer itself, which a host that shows windows of its own links.
inline constexpr char kWindowLayerName[] = "kxos-user";

/// The operations, loading the window part (and with it the toolkit) on first use; null when it
/// cannot be loaded.
__attribute__((visibility("hidden"))) inline const Operations* TryLoad() {
  // One use, held until the process ends: windows made through it may last as long.
  static const Operations* const operations = [] {
    using Export = const Operations*();
    const HINSTANCE module = kernel::Library(kModuleName).Release();
    auto* entry = reinterpret_cast<Export*>(kernel::GetProcAddress(module, kOperationsExport));
    return entry ? entry() : nullptr;
  }();
  return operations;
}

/// TryLoad, but throws std::runtime_error when the part cannot be loaded, which the export that
/// called turns into its failure (kernel::Guarded).
__attribute__((visibility("hidden"))) inline const Operations& Load() {
  const Operations* operations = TryLoad();
  if (!operations) throw std::runtime_error("the window part of the layer cannot be loaded");
  return *operations;
}

/// The operations if the window part is in the process already, by a Load() or because the host
/// links the window layer; otherwise null, and then no window exists that could be asked about.
/// Also null where the host links the window layer but the part cannot be loaded: what goes
/// through it made no window then.
__attribute__((visibility("hidden"))) inline const Operations* IfLoaded() {
  static bool isLoaded = false;
  // A pipeline asks after every block, so the modules are searched again only when one was mapped.
  static uint64_t searchedAt = 0;
  if (!isLoaded) {
    const uint64_t mappings = kernel::ModuleMappings();
    if (mappings != searchedAt) {
      searchedAt = mappings;
      isLoaded = kernel::IsModuleMapped(kModuleName) || kernel::IsModuleMapped(kWindowLayerName);
    }
  }
  return isLoaded ? TryLoad() : nullptr;
}

/// user::IsWindow, which is false without loading anything while the part is not loaded.
__attribute__((visibility("hidden"))) inline bool IsWindow(HWND window) {
  const Operations* operations = IfLoaded();
  return operations && operations->IsWindow(window);
}

/// user::PumpMessages, which has nothing to deliver while the part is not loaded.
__attribute__((visibility("hidden"))) inline bool PumpMessages() {
  const Operations* operations = IfLoaded();
  return !operations || operations->PumpMessages();
}

/// user::RedrawSuspension through the window part.
class RedrawSuspension {
 public:
  explicit RedrawSuspension(HWND window) : suspension_(Load().SuspendRedraw(window)) {}

 private:
  struct Resume {
    void operator()(user::RedrawSuspension* suspension) const { Load().ResumeRedraw(suspension); }
  };
  std::unique_ptr<user::RedrawSuspension, Resume> suspension_;
};

/// user::WaitCursor through the window part.
class WaitCursor {
 public:
  WaitCursor() : previous_(Load().SetCursor(Load().LoadCursor(user::StockCursor::Wait))) {}
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { Load().SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace window_part
