#pragma once

#include "kxchart/roi/roi_storage.h"

namespace kxchart::roi {

/// The host's handle on a stream. While it is open it holds its storage.
class KXROISTREAM final : public TaskObject {
 public:
  static constexpr Facility kNullHandle = Facility::NullStream;
  static constexpr auto kInstanceSelector = kxrun::InstanceSelector::Object;

  explicit KXROISTREAM(KXAPPLICATION& application) : TaskObject(application), name_(memory()) {}

  /// As last opened.
  std::string_view name() const { return name_; }

  bool IsOpen() const { return static_cast<bool>(stream_); }
  Facility Open(const StreamOpenParams& params);

  // For an open stream only.
  Facility Close();
  Facility Read(StreamTransfer& transfer);
  Facility Write(StreamTransfer& transfer);
  Facility Seek(const StreamSeekParams& params);
  Facility Length(uint32_t& size);

  void Abandon() override { stream_ = nullptr; }

 private:
  KXROISTORAGE::Link<KXROISTREAM> parent_{*this};
  ole::Ref<ole::IStream> stream_;
  PoolString name_;
};

}  // namespace kxchart::roi
