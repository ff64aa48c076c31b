#pragma once

#include "kxchart/graph/codes.h"
#include "user/icon.h"

namespace kxchart {

/// A sketch of a known graph type, 32 by 32.
user::Artwork GalleryIcon(GraphType type);

}  // namespace kxchart
