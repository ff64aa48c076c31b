/*
 * Creates device contexts and keeps their drawing state: selected objects, colours, modes,
 * coordinate mapping and clip. The setters find the context by its handle, swap in the new value
 * and return the old one, mostly through Exchange. State changes stay in the context, except that
 * a changed clip is also sent to the device. SavedState brackets a group of changes and undoes
 * them when it is destroyed.
 */
#include "gdi/device_context.h"

#include <utility>

#include "platform/os/gdi/context.h"

namespace gdi {
namespace {

constexpr int kLoMetricUnitsPerInch = 254;

// Reports default capabilities and discards whatever is drawn; it serves contexts that are needed
// for their state alone.
class ScreenDevice final : public Device {
 public:
  DeviceCaps Caps() const override { return {}; }
  void Perform(const Operation&) override {}
};

// For an unknown context nothing is stored and the result is a value-initialised Value.
template <typename Value>
Value Exchange(HDC dc, Value ContextState::*member, Value value) {
  Context* context = Contexts().Find(dc);
  return context ? std::exchange(context->state.*member, value) : Value{};
}

// Stores the handle with a copy of its object. An unknown handle yields null and leaves the
// current selection in place.
template <typename Handle, typename Object>
Handle Select(HDC dc, Selected<Handle, Object> ContextState::*member, Handle handle) {
  const Object* object = HandleTable<Handle, Object>::Instance().Find(handle);
  return object ? Exchange(dc, member, {handle, *object}).handle : nullptr;
}

Size SetExtent(HDC dc, Size ContextState::*member, Size extent) {
  Context* context = Contexts().Find(dc);
  if (!context) return {};
  // Extents can be set only in Anisotropic mode, and a zero is refused because ToDevice divides by
  // the window extent. A refused call returns the extent that stays in force.
  const bool accepted =
      context->state.mapMode == MapMode::Anisotropic && extent.width != 0 && extent.height != 0;
  return accepted ? std::exchange(context->state.*member, extent) : context->state.*member;
}

}  // namespace

HDC CreateDeviceDC(std::shared_ptr<Device> device) {
  if (!device) return nullptr;
  ContextState state{.pen = {BlackPen(), *Pens().Find(BlackPen())},
                     .brush = {WhiteBrush(), *Brushes().Find(WhiteBrush())},
                     .font = {SystemFont(), *Fonts().Find(SystemFont())}};
  return Contexts().Add(std::make_shared<Context>(Context{std::move(device), std::move(state)}));
}

HDC CreateScreenDC() { return CreateDeviceDC(std::make_shared<ScreenDevice>()); }

DeviceCaps GetDeviceCaps(HDC dc) {
  const Context* context = Contexts().Find(dc);
  return context ? context->device->Caps() : DeviceCaps{};
}

HPEN SelectObject(HDC dc, HPEN pen) { return Select(dc, &ContextState::pen, pen); }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return Select(dc, &ContextState::brush, brush); }

HFONT SelectObject(HDC dc, HFONT font) {
  const HFONT previous = Select(dc, &ContextState::font, font);
  // The cached metrics belong to the old font, so they are dropped for recomputation. Selecting
  // the same handle again keeps them.
  if (previous && previous != font) Exchange(dc, &ContextState::metrics, {});
  return previous;
}

SavedState::SavedState(HDC dc) : dc_(dc) {
  // The whole state is copied onto the context's own stack, so SavedState objects on one context
  // must end in the reverse order of their creation.
  if (Context* context = Contexts().Find(dc)) context->saved.push_back(context->state);
}

SavedState::~SavedState() {
  Context* context = Contexts().Find(dc_);
  if (!context) return;
  // Compared before the move below empties the saved state. The device holds its own clip and must
  // be told, but only when the clip differs.
  const bool clipChanged = context->state.clip != context->saved.back().clip;
  context->state = std::move(context->saved.back());
  context->saved.pop_back();
  if (clipChanged) context->SendClip();
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return Exchange(dc, &ContextState::textColor, color);
}

COLORREF GetTextColor(HDC dc) {
  const Context* context = Contexts().Find(dc);
  return context ? context->state.textColor : kBlack;
}

COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &ContextState::bkColor, color); }

COLORREF GetBkColor(HDC dc) {
  const Context* context = Contexts().Find(dc);
  return context ? context->state.bkColor : kBlack;
}

BkMode SetBkMode(HDC dc, BkMode mode) { return Exchange(dc, &ContextState::bkMode, mode); }
DrawMode SetDrawMode(HDC dc, DrawMode mode) { return Exchange(dc, &ContextState::drawMode, mode); }

TextAlign SetTextAlign(HDC dc, TextAlign align) {
  return Exchange(dc, &ContextState::textAlign, align);
}

MapMode SetMapMode(HDC dc, MapMode mode) {
  Context* context = Contexts().Find(dc);
  if (!context) return MapMode::Text;
  ContextState& state = context->state;
  // Anisotropic mode has no branch: it starts from the extents that the previous mode left. The
  // viewport origin is kept in each mode.
  if (mode == MapMode::Text) {
    state.windowExt = state.viewportExt = {1, 1};
  } else if (mode == MapMode::LoMetric) {
    const DeviceCaps caps = context->device->Caps();
    state.windowExt = {kLoMetricUnitsPerInch, kLoMetricUnitsPerInch};
    // The negative height makes y grow upwards. At 300 dpi, 254 units map to 300 pixels across,
    // and a y of 127 maps to 150 pixels above the origin.
    state.viewportExt = {caps.dpiX, -caps.dpiY};
  }
  return std::exchange(state.mapMode, mode);
}

Point SetViewportOrg(HDC dc, Point origin) {
  return Exchange(dc, &ContextState::viewportOrg, origin);
}

Size SetWindowExt(HDC dc, Size extent) { return SetExtent(dc, &ContextState::windowExt, extent); }

Size SetViewportExt(HDC dc, Size extent) {
  return SetExtent(dc, &ContextState::viewportExt, extent);
}

Point LPtoDP(HDC dc, Point logical) {
  const Context* context = Contexts().Find(dc);
  return context ? context->ToDevice().Map(logical) : logical;
}

void SelectClipRegion(HDC dc, const Region& region) {
  // Empties the list without telling the device, which then receives the new clip once, from
  // IntersectClipRegion.
  Exchange(dc, &ContextState::clip, {});
  IntersectClipRegion(dc, region);
}

void IntersectClipRegion(HDC dc, const Region& region) {
  Context* context = Contexts().Find(dc);
  if (!context) return;
  // The context's own mapping is not applied, so later changes of map mode or origin do not move
  // the clip.
  context->state.clip.push_back(Transform{}.Map(region));
  context->SendClip();
}

void RemoveClipRegion(HDC dc) {
  Context* context = Contexts().Find(dc);
  if (!context) return;
  context->state.clip.clear();
  context->SendClip();
}

}  // namespace gdi
