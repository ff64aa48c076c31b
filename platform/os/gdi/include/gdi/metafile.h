// Recorded pictures, which can be stored and drawn again at any size.
#pragma once

#include <string>
#include <string_view>

#include "gdi/device_context.h"

namespace gdi {

/// A context that records what is drawn on it. `frame` is the picture's size in the pixels of
/// `reference` (null: the screen), whose resolution the context reports. With a printer as the
/// reference, this records a page for a preview.
HDC CreateMetafileDC(Size frame, HDC reference = nullptr);

/// Ends the context and returns its picture, which the caller deletes with DeleteObject.
HMETAFILE CloseMetafile(HDC dc);

/// Draws the picture with its frame stretched onto, and clipped to, `bounds` in logical units.
/// The state of the context is neither used, mapping and clip aside, nor changed.
bool PlayMetafile(HDC dc, HMETAFILE metafile, const Rect& bounds);

/// The picture in a portable form; empty for a bad handle.
std::string GetMetafileBits(HMETAFILE metafile);

/// The reverse; null for damaged bytes.
HMETAFILE CreateMetafileFromBits(std::string_view bits);

}  // namespace gdi
