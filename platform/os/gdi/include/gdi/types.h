/* The drawing records that appear in the libraries' C interfaces. */
#pragma once

#include <assert.h>
#include <stdint.h>

#include "kernel/types.h"

enum { kFaceNameSize = 32 };

/** The description of a font. Stored in files, so its bytes are fixed. */
typedef struct LOGFONT {
  int16_t lfHeight;      /**< Above 0: of the line cell; below 0: of the em; 0: a default. */
  int16_t lfWidth;       /**< Average character width, or 0 for the face's own. */
  int16_t lfEscapement;  /**< Angle of the base line, counter-clockwise, in tenths of a degree. */
  int16_t lfOrientation; /**< Carried along: characters always turn with their line. */
  int16_t lfWeight;      /**< 400 is normal, 700 bold, 0 either. */
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;       /**< Chooses a substitute when the face is not installed. */
  char lfFaceName[kFaceNameSize]; /**< Need not be terminated when it fills the field. */
} LOGFONT;

static_assert(sizeof(LOGFONT) == 50, "LOGFONT is a stored record");
