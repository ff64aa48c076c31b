#pragma once

#include <memory>
#include <vector>

#include "platform/os/gdi/tables.h"

namespace gdi {

struct MetafileRecord {
  Operation operation;
  std::shared_ptr<const Bitmap> pixels{};  ///< What the source of a DrawPixels views.
};

struct Metafile {
  Size frame;
  std::vector<MetafileRecord> records;
};

}  // namespace gdi
