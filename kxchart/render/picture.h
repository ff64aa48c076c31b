#pragma once

#include "kxchart/render/layout.h"
#include "kxchart/render/scene.h"

namespace kxchart {

/// A graph as it was last painted: its layout, its scene and its cached bitmap.
class Picture final : public GraphPicture {
 public:
  /// The graph's picture, made on first use.
  static Picture& Of(Graph& graph);

  explicit Picture(Graph& graph) : graph_(graph) {}

  /// Paints into the cached bitmap, which is made compatible with `dc` when there is none.
  void UpdateBitmap(HDC dc);

  /// Gives the graph this size, paints it if it has changed, and copies it to the drawing context.
  void Show(DcPair dcs, Point corner, Size size);

  /// Gives the graph this size and paints it onto the drawing context, without the bitmap.
  void ShowDirect(DcPair dcs, Point corner, Size size);

  /// False when the clipboard does not take the bitmap.
  bool CopyToClipboard();

  void ReleaseAll() override { scene_.ReleaseAll(); }
  bool RedrawTitle() override;

  PaintContext context() { return {graph_, layout_, scene_}; }

 private:
  void Resize(Size size);
  void UpdateBitmapIfStale(HDC dc);
  void Paint(DcPair dcs);
  void SortPainters();

  Graph& graph_;
  GraphLayout layout_;
  GraphScene scene_;
  gdi::Owned<HBITMAP> bitmap_;
};

/// A context for the default printer, which the caller deletes; null when there is none.
HDC CreateDefaultPrinterDC();

}  // namespace kxchart
