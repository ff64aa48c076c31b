#pragma once

#include <memory>
#include <vector>

#include "platform/os/gdi/tables.h"
#include "platform/os/gdi/transform.h"

namespace gdi {

/// A selected object is copied, so that it outlasts its handle.
template <typename Handle, typename Object>
struct Selected {
  Handle handle;
  Object object;
};

struct ContextState {
  Selected<HPEN, Stroke> pen;
  Selected<HBRUSH, Brush> brush;
  Selected<HFONT, LOGFONT> font;
  std::shared_ptr<const FontMetrics> metrics{};  ///< Of `font`; null until first needed.
  COLORREF textColor = kBlack;
  COLORREF bkColor = kWhite;
  BkMode bkMode = BkMode::Opaque;
  DrawMode drawMode = DrawMode::Copy;
  TextAlign textAlign{};
  MapMode mapMode = MapMode::Text;
  Point viewportOrg{};
  Size windowExt{1, 1};
  Size viewportExt{1, 1};
  std::vector<Region> clip{};
};

struct Context {
  std::shared_ptr<Device> device;
  ContextState state;
  std::vector<ContextState> saved{};

  Transform ToDevice() const {
    return {1.0 * state.viewportExt.width / state.windowExt.width,
            1.0 * state.viewportExt.height / state.windowExt.height, 1.0 * state.viewportOrg.x,
            1.0 * state.viewportOrg.y};
  }

  /// The colour that shows in text cells and between hatch lines, if any does.
  std::optional<COLORREF> Background() const {
    return state.bkMode == BkMode::Opaque ? std::optional(state.bkColor & kRgbMask) : std::nullopt;
  }

  void SendClip() const { device->Perform(SetClip{state.clip}); }
};

/// The device of the context when it is of that kind, else null.
template <typename Kind>
Kind* DeviceOf(HDC dc) {
  const Context* context = Contexts().Find(dc);
  return context ? dynamic_cast<Kind*>(context->device.get()) : nullptr;
}

}  // namespace gdi
