/*
 * Records the operations performed on a device and plays them back, scaled, on another context. A
 * metafile context wraps a device that appends each operation to a list, and closing the context
 * moves that list into a picture with its own handle. Playback copies each record, maps the copy
 * from the frame to the target area and hands it straight to the target's device.
 */
#include "gdi/metafile.h"

#include <utility>

#include "platform/os/gdi/context.h"
#include "platform/os/gdi/metafile_record.h"

namespace gdi {
namespace {

class MetafileDevice final : public Device {
 public:
  explicit MetafileDevice(const DeviceCaps& caps) : caps_(caps) {}

  DeviceCaps Caps() const override { return caps_; }

  void Perform(const Operation& operation) override {
    MetafileRecord& record = records_.emplace_back(MetafileRecord{operation});
    if (auto* transfer = std::get_if<DrawPixels>(&record.operation)) {
      // The source view is borrowed for this call only, so the record keeps its own copy of the
      // pixels and the operation is pointed at that.
      record.pixels = std::make_shared<Bitmap>(Bitmap::CopyOf(transfer->source));
      transfer->source = record.pixels->View();
    }
  }

  Metafile Finish() { return {caps_.size, std::move(records_)}; }

 private:
  DeviceCaps caps_;
  std::vector<MetafileRecord> records_;
};

/// Moves an operation from the frame of a picture to where the picture is played.
struct Relocation {
  Transform transform;
  std::vector<Region> outerClip;

  void Scale(Stroke& stroke) const { stroke.width = transform.MapPenWidth(stroke.width); }

  void operator()(DrawLines& lines) const {
    lines.points = transform.Map(lines.points);
    Scale(lines.stroke);
  }

  void operator()(DrawPolygon& polygon) const {
    polygon.corners = transform.Map(polygon.corners);
    Scale(polygon.stroke);
  }

  void operator()(DrawEllipse& ellipse) const {
    ellipse.box = transform.Map(ellipse.box);
    Scale(ellipse.stroke);
  }

  void operator()(FillArea& fill) const {
    // The widening below would turn an empty area into a visible pixel.
    if (fill.area.IsEmpty()) return;
    // Thin rules must survive a reduction.
    fill.area = transform.Map(fill.area);
    // If both edges map to 40, the right one becomes 41.
    fill.area.right = std::max(fill.area.right, fill.area.left + 1);
    fill.area.bottom = std::max(fill.area.bottom, fill.area.top + 1);
  }

  void operator()(InvertArea& invert) const { invert.region = transform.Map(invert.region); }

  void operator()(DrawString& text) const {
    text.position = transform.Map(text.position);
    // Multiplies, because the recorded scale already counts: 2 played at half size gives 1.
    text.scaleX *= static_cast<float>(transform.scaleX);
    text.scaleY *= static_cast<float>(transform.scaleY);
  }

  void operator()(DrawPixels& transfer) const { transfer.area = transform.Map(transfer.area); }

  void operator()(SetClip& clip) const {
    for (Region& region : clip.regions) region = transform.Map(region);
    // A SetClip replaces the device's whole clip, so the player's own regions must be added again
    // to each recorded one.
    clip.regions.insert(clip.regions.end(), outerClip.begin(), outerClip.end());
  }
};

}  // namespace

HDC CreateMetafileDC(Size frame, HDC reference) {
  if (frame.width <= 0 || frame.height <= 0) return nullptr;
  DeviceCaps caps = GetDeviceCaps(reference);
  caps.size = frame;
  return CreateDeviceDC(std::make_shared<MetafileDevice>(caps));
}

HMETAFILE CloseMetafile(HDC dc) {
  auto* device = DeviceOf<MetafileDevice>(dc);
  if (!device) return nullptr;
  // Takes the records before DeleteDC, which may destroy the device.
  auto metafile = std::make_shared<const Metafile>(device->Finish());
  DeleteDC(dc);
  return Metafiles().Add(std::move(metafile));
}

bool PlayMetafile(HDC dc, HMETAFILE metafile, const Rect& bounds) {
  const Context* context = Contexts().Find(dc);
  const Metafile* picture = Metafiles().Find(metafile);
  if (!context || !picture) return false;
  const Rect area = context->ToDevice().Map(bounds);
  if (area.IsEmpty()) return true;

  const SavedState saved(dc);
  IntersectClipRegion(dc, Region(area));
  // Built after the intersection above, so that the copied clip includes the bounds.
  const Relocation relocation{Transform::Between(Rect::At({}, picture->frame), area),
                              context->state.clip};
  for (const MetafileRecord& record : picture->records) {
    // Relocation edits in place; the copy leaves the picture fit to be played again.
    Operation operation = record.operation;
    std::visit(relocation, operation);
    context->device->Perform(operation);
  }
  return true;
}

}  // namespace gdi
