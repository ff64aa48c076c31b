/* The platform's basic types, for C and C++. */
#pragma once

#include <stdint.h>

/* Functions declared between these two have C linkage and may stand in an export list. */
#ifdef __cplusplus
#define KX_BEGIN_EXPORTS \
  extern "C" {           \
  _Pragma("GCC visibility push(default)")
#define KX_END_EXPORTS          \
  _Pragma("GCC visibility pop") \
  }
#else
#define KX_BEGIN_EXPORTS _Pragma("GCC visibility push(default)")
#define KX_END_EXPORTS _Pragma("GCC visibility pop")
#endif

/* Marks a C++ class or member that stands in an export list. */
#define KX_EXPORTED __attribute__((visibility("default")))

/* Handles are opaque: only the part of the layer that made one looks into it. Null is "none". */
typedef struct KxModule* HINSTANCE;
typedef struct KxGlobalBlock* HGLOBAL;

typedef struct KxWindow* HWND;
typedef struct KxMenu* HMENU;
typedef struct KxAccelerators* HACCEL;
typedef struct KxCursor* HCURSOR;
typedef struct KxIcon* HICON;

typedef struct KxDeviceContext* HDC;
typedef struct KxBitmap* HBITMAP;
typedef struct KxBrush* HBRUSH;
typedef struct KxFont* HFONT;
typedef struct KxMetafile* HMETAFILE;
typedef struct KxPen* HPEN;

/* A task; never 0. */
typedef uint16_t HTASK;

/* Red in the lowest byte, then green, then blue. */
typedef uint32_t COLORREF;

/* The arguments and the result of a window message; each can carry a pointer or a handle. */
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

/* Points and rectangles as they lie in records. A rectangle excludes its right and bottom edge. */
typedef struct POINT {
  int16_t x;
  int16_t y;
} POINT;

typedef struct RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
} RECT;
