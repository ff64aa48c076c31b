#pragma once

#include <functional>
#include <string>

#include "ole/data_transfer.h"

namespace ole {

/// Hears of the changes that are made to a file's object whenever that runs, whoever started it,
/// and does not keep it running.
class SourceWatch {
 public:
  SourceWatch(std::string_view path, std::function<void()> onChange);
  SourceWatch(const SourceWatch&) = delete;
  SourceWatch& operator=(const SourceWatch&) = delete;
  ~SourceWatch();

  /// Tells the watches of a file that its object has begun to run.
  static void Announce(std::string_view path, IUnknown& object);

 private:
  class Sink;

  void Listen(IUnknown& object);

  std::string path_;
  std::function<void()> onChange_;

  // Only the object holds the sink, which clears these when it goes.
  Sink* sink_ = nullptr;
  const IUnknown* watched_ = nullptr;
};

}  // namespace ole
