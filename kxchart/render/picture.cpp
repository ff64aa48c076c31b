/*
 * Paints a graph and keeps the result in a bitmap. Paint lays everything out into the scene, sorts
 * the painters by depth and draws them. Show does this only when the bitmap is missing or the
 * graph has changed, and then copies the bitmap, while ShowDirect paints straight into the given
 * context. Both resize first, which drops a bitmap of another size. RedrawTitle replaces only the
 * title, relying on the scene, layout and bitmap that earlier painting left behind.
 */
#include "kxchart/render/picture.h"

#include "gdi/bitmap.h"
#include "gdi/printer.h"
#include "kernel/scope.h"
#include "kxchart/render/axis_layout.h"
#include "kxchart/render/data_layouts.h"
#include "kxchart/render/data_range.h"
#include "kxchart/render/legend_layout.h"
#include "kxchart/render/title_layout.h"
#include "user/clipboard.h"
#include "user/icon.h"
#include "user/paint.h"

namespace kxchart {
namespace {

using DataLayout = void (*)(const PaintContext&);

/// How the data of a graph type are laid out.
struct TypeLayout {
  DataLayout series = nullptr;
  DataLayout overlays = nullptr;
  bool axesFirst = false;  ///< Among equal keys, what is laid out later lies on top.
};

// Lines serve twice: as the data of a line graph, and as what overlays areas and columns. Flat
// bars have overlays of their own, because their categories run vertically.
TypeLayout LayoutOfType(const Graph& graph) {
  const bool is3D = graph.Is3D();
  const DataLayout lines = is3D ? LayoutLine3D : LayoutLine;
  const DataLayout bars = graph.IsStacked() ? LayoutStackedBars : LayoutBars;
  const DataLayout columns = graph.IsStacked() ? LayoutStackedColumns : LayoutColumns;
  switch (graph.family()) {
    case GraphFamily::Area: return {is3D ? LayoutArea3D : LayoutArea, lines};
    case GraphFamily::Bar:
      return {is3D ? LayoutBars3D : bars, is3D ? LayoutLine3D : LayoutBarOverlays};
    case GraphFamily::Column: return {is3D ? LayoutColumns3D : columns, lines};
    case GraphFamily::Line: return {lines, nullptr, !is3D};
    case GraphFamily::Scatter: return {LayoutScatter, nullptr, true};
    case GraphFamily::Pie: return {LayoutPie};
  }
  return {};
}

void LayoutPlot(const PaintContext& context) {
  const Graph& graph = context.graph;
  const TypeLayout type = LayoutOfType(graph);
  const bool hasAxes = !graph.IsPie();
  const auto layOut = [&](DataLayout layout) {
    // A graph without series skips its data but still gets its axes.
    if (layout != nullptr && graph.SeriesCount() > 0) layout(context);
  };

  if (hasAxes) {
    LayoutAxisFrames(context);
    LayoutHorizontalAxisTitle(context);
    LayoutVerticalAxisTitle(context);
    if (graph.Is3D()) LayoutSeriesAxisTitle(context);
  }
  if (type.axesFirst) LayoutAxes(context);
  layOut(type.series);
  // Between the data and the overlays, so that among equal keys the axes cover the data and the
  // overlays cover the axes.
  if (hasAxes && !type.axesFirst) LayoutAxes(context);
  layOut(type.overlays);
}

/// A memory context that draws into a bitmap for a scope.
class BitmapCanvas {
 public:
  BitmapCanvas(HDC reference, HBITMAP bitmap)
      : dc_(gdi::CreateCompatibleDC(reference)), selection_(dc_.get(), bitmap) {}

  HDC dc() const { return dc_.get(); }

 private:
  // Declared first because selection_ is built from it, and so destroyed last, after the selection
  // has ended.
  gdi::Owned<HDC> dc_;
  gdi::Selection<HBITMAP> selection_;
};

}  // namespace

Picture& Picture::Of(Graph& graph) {
  if (!graph.picture) graph.picture = std::make_unique<Picture>(graph);
  return static_cast<Picture&>(*graph.picture);
}

void Picture::UpdateBitmap(HDC dc) {
  if (!bitmap_) bitmap_.reset(gdi::CreateCompatibleBitmap(dc, graph_.size));
  // The canvas is a temporary that lives until the end of this statement, so its context lasts
  // through Paint but no longer. That is why RedrawTitle sets the scene's contexts anew.
  Paint({dc, BitmapCanvas(dc, bitmap_.get()).dc()});
  graph_.ClearChanged();
}

void Picture::UpdateBitmapIfStale(HDC dc) {
  if (!bitmap_ || graph_.changed()) UpdateBitmap(dc);
}

void Picture::Show(DcPair dcs, Point corner, Size size) {
  Resize(size);
  const user::WaitCursor hourglass;
  UpdateBitmapIfStale(dcs.reference);
  gdi::DrawBitmap(dcs.drawing, Rect::At(corner, layout_.size), bitmap_.get(),
                  Rect::At({}, layout_.size));
}

void Picture::ShowDirect(DcPair dcs, Point corner, Size size) {
  Resize(size);
  const Point origin = gdi::SetViewportOrg(dcs.drawing, corner);
  // Puts the caller's origin back on every way out of the scope, an exception included.
  const kernel::ScopeExit restoreOrigin([&] { gdi::SetViewportOrg(dcs.drawing, origin); });
  Paint(dcs);
}

bool Picture::CopyToClipboard() {
  UpdateBitmapIfStale(user::WindowDC(graph_.ownerWindow()).get());
  user::Clipboard clipboard;
  return bitmap_ && clipboard.Empty() && clipboard.SetBitmap(bitmap_.get());
}

bool Picture::RedrawTitle() {
  if (!bitmap_) return false;
  const BitmapCanvas canvas(user::WindowDC(graph_.ownerWindow()).get(), bitmap_.get());
  scene_.dcs = {canvas.dc(), canvas.dc()};
  scene_.RemovePainters(PartKind::Title);
  LayoutTitle(context());
  SortPainters();

  Rect box = layout_.title;
  ++box.bottom;
  // The old title is still in the bitmap and must be wiped before the new one is drawn. The box is
  // the one from the last full layout.
  graph_.tools().FillBox(scene_.dcs, box, false, graph_.colors());
  if (const GraphPainter* title = scene_.FindPainter(PartKind::Title)) {
    title->Draw(scene_.dcs, graph_.tools());
  }
  return true;
}

void Picture::Resize(Size size) {
  TextAttributes::DefaultLogFont().lfHeight =
      static_cast<int16_t>(static_cast<int16_t>(graph_.size.height) / kGraphHeightPerFontHeight);
  if (size == graph_.size) return;
  graph_.size = size;
  ScaleFontsToSize(graph_);
  // A bitmap cannot change its size, so the next update has to create a new one.
  bitmap_.reset();
  graph_.MarkChanged();
}

void Picture::Paint(DcPair dcs) {
  // Set to true only at the end, so it stays false if an exception cuts the paint short.
  graph_.painted = false;
  ScaleAxes(graph_);
  ScaleFontsToSize(graph_);
  scene_.ReleaseAll();
  scene_.dcs = dcs;
  // The grid has to be filled before the layout, since texts such as the legend's are evaluated
  // from it.
  graph_.grid().CreateExpressionGrid();
  graph_.grid().PutGraphValuesInGrid();

  const bool hasPlot = ComputeLayout(graph_, dcs, layout_);
  // The order matters: the view is built from the layout, the axes are arranged by the view, and
  // the axis fonts need its scale. Title and legend are added even if no plot fits.
  scene_.view.Build(ViewOf(graph_, layout_));
  ArrangeAxes3D(graph_, scene_.view, layout_);
  ScaleAxisFonts(graph_, scene_.view.GetScale());
  LayoutTitle(context());
  LayoutLegend(context());
  if (hasPlot) LayoutPlot(context());
  SortPainters();

  DrawingTools& tools = graph_.tools();
  tools.FillBox(dcs, Rect::At({}, layout_.size), graph_.settings().border != 0, graph_.colors());
  scene_.DrawAll(tools);
  tools.ReleaseUnused();
  graph_.painted = true;
}

void Picture::SortPainters() {
  scene_.SortPainters(graph_.IsPie() ? DepthRule::NearestEdge : DepthRule::FarthestEdge);
}

// The result is a bare handle, so releasing the context is left to the caller.
HDC CreateDefaultPrinterDC() { return gdi::CreatePrinterDC(gdi::DefaultPrinterName()); }

}  // namespace kxchart
