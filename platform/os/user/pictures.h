#pragma once

#include <QImage>
#include <QPixmap>

#include "user/icon.h"

namespace user {

QImage Render(const Artwork& artwork);

/// Null for a bad handle.
QPixmap PixmapOf(HICON icon);

}  // namespace user
