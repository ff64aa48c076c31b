/* The colours of the Korbex components, for C and C++. */
#pragma once

#include <stdint.h>

/* RGB in the low 24 bits, as in a COLORREF, and flags in the high byte. */
typedef uint32_t ColorValue;

/* The first of these flags that is set, in this order, makes a colour follow a system colour. */
#define KX_COLOR_BACKGROUND 0x80000000u
#define KX_COLOR_WINDOWTEXT 0x02000000u
#define KX_COLOR_APPWORKSPACE 0x10000000u
#define KX_COLOR_WINDOW 0x40000000u
#define KX_COLOR_BTNFACE 0x04000000u
#define KX_COLOR_SYSTEM_INDEX 0x08000000u /* The low 16 bits are the system colour's index. */

/* No colour: what lies behind shows through. */
#define KX_COLOR_TRANSPARENT 0x20000000u

#ifdef __cplusplus
namespace kxcore {

/// Gives a value that names a system colour that colour's present RGB, and keeps its flags. An
/// index outside the colour scheme is plain RGB. Link kxcore_desktop.
ColorValue ResolveSystemColor(ColorValue color);

}  // namespace kxcore
#endif
