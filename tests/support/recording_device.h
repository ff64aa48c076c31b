#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/device.h"
#include "tests/support/geometry_printers.h"

namespace support {

/// A context on a device that has fixed metrics, needs no fonts and records what is drawn.
///
/// A font whose height is h or -h is h high, with a descent of h / 4 and no leading. Every
/// character is h / 2 wide, and one more in bold.
class RecordingDC {
 public:
  explicit RecordingDC(const gdi::DeviceCaps& caps = {})
      : device_(std::make_shared<Recorder>(caps)), dc_(gdi::CreateDeviceDC(device_)) {}

  HDC get() const { return dc_.get(); }

  /// Everything drawn so far. The pixels of a DrawPixels are not kept, only their size.
  const std::vector<gdi::Operation>& Operations() const { return device_->operations; }
  void Clear() { device_->operations.clear(); }

  /// The operations of one kind, in order.
  template <typename Kind>
  std::vector<Kind> All() const {
    std::vector<Kind> found;
    for (const gdi::Operation& operation : Operations()) {
      if (const auto* match = std::get_if<Kind>(&operation)) found.push_back(*match);
    }
    return found;
  }

  /// The first drawing of exactly this text; throws when there is none.
  gdi::DrawString Text(std::string_view text) const;

 private:
  struct Recorder final : gdi::Device {
    explicit Recorder(const gdi::DeviceCaps& deviceCaps) : caps(deviceCaps) {}

    gdi::DeviceCaps Caps() const override { return caps; }
    void Perform(const gdi::Operation& operation) override;
    std::shared_ptr<const gdi::FontMetrics> Measure(const LOGFONT& font) const override;

    gdi::DeviceCaps caps;
    std::vector<gdi::Operation> operations;
  };

  std::shared_ptr<Recorder> device_;
  gdi::Owned<HDC> dc_;
};

}  // namespace support
