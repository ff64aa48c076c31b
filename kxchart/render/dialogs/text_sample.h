#pragma once

#include "kxchart/graph/graph_value.h"
#include "kxchart/render/dialogs/enumerations.h"

namespace kxchart {

/// How the text dialog's controls say that a text should look.
struct TextLook {
  LOGFONT font;
  ColorValue color;
  ColorValue backColor;
  HorizontalAlignment alignment;
  Rotation rotation;
};

/// Fills a pane of that size, and writes the text into it.
void DrawTextSample(HDC dc, gdi::Size size, const TextLook& look, const FormattedText& sample);

}  // namespace kxchart
