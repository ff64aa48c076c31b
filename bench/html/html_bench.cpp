/*
 * Times reading, laying out and painting generated pages, and measures the heap they take, with
 * QTextDocument as the yardstick for layout. The page makers build text, table, image or
 * nested-table HTML, and the benchmarks hand it to a Browser that owns an off-screen bitmap, its
 * fonts and one page. Open replaces that page and must come before Paint, which draws whatever
 * Open last laid out. The reports at the end refer to the benchmarks by their registered names, so
 * a renamed benchmark or a changed argument has to be changed there too.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QTextDocument>

#include "bench/support/ratio.h"
#include "gdi/shapes.h"
#include "platform/os/gdi/qt/bridge.h"
#include "tests/support/bmp_file.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/layout.h"
#include "zorvan/html/paint.h"
#include "zorvan/html/reader.h"

namespace zorvan {
namespace {

constexpr gdi::Size kWindow{800, 600};
constexpr int kKilobyte = 1024;

// Adds whole pieces until the length reaches the target, so the result may exceed it by less than
// one piece. Zero kilobytes give an empty string. The piece must not be empty, or the loop would
// never end.
std::string FillWith(std::string_view piece, int64_t kilobytes) {
  std::string html;
  while (std::ssize(html) < kilobytes * kKilobyte) html += piece;
  return html;
}

std::string TextPage(int64_t kilobytes) {
  return FillWith(
      "<h2>A heading of several words</h2>\n"
      "<p>The river leaves the hills at the old mill and winds through meadows, past the\n"
      "<a href=\"village.htm\">village</a> and under two <b>stone bridges</b>, until it meets the\n"
      "tide. Walkers can follow it all the way, though the path floods in most winters.</p>\n"
      "<ul><li>The mill, now a museum<li>The <a href=\"ferry.htm#times\">ferry</a><li>The "
      "weir</ul>\n",
      kilobytes);
}

// All rows belong to a single table, so its layout has to deal with the whole page at once. The
// enclosing tags come on top of the size asked for.
std::string TablePage(int64_t kilobytes) {
  return "<table border>" +
         FillWith("<tr><td>1995</td><td>Some words</td><td align=right>12.50</td></tr>\n",
                  kilobytes) +
         "</table>";
}

std::string ImagePage(int64_t kilobytes) { return FillWith("<img src=dot.bmp>\n", kilobytes); }

// The argument is a depth, not a size. Each turn puts the page so far into the second cell of a
// new table, so a depth of 2 gives one table inside another, and 0 gives an empty page.
std::string NestedPage(int64_t depth) {
  std::string html;
  for (int i = 0; i < depth; ++i) {
    html = "<table border><tr><td>a few words beside it<td>" + html + "</table>";
  }
  return html;
}

/// A page in a window of real pixels and fonts.
class Browser {
 public:
  Browser() {
    // A GDI memory context starts with a bitmap of one pixel, so the window-sized one must be
    // selected before anything is drawn.
    gdi::SelectObject(dc_.get(), pixels_.get());
    view_.m_drawArea = gdi::Rect::At({}, kWindow);
    view_.m_normalFont = MakeFont("Times New Roman", 14);
    view_.m_fixedFont = MakeFont("fixedsys", 14);
    for (auto& font : view_.m_headerFonts) font = MakeFont("Times New Roman", 21);
    picture_->LoadFromMemory(support::BmpFile::Plain({60, 60}, gdi::kGray).Bytes());
  }

  /// Reads and lays out; returns the page's height.
  int32_t Open(std::string_view html) {
    // The same page object serves every call, so the elements of the previous page are released
    // before new ones are read.
    page_.FreeDocumentElements();
    ParseHtmlFile(html, page_);
    // Every image gets the one picture loaded in the constructor. This comes before layout, so
    // that the picture is in place for both layout and painting.
    for (HtmlImage& image : page_.m_images) image.bitmap = picture_;
    return LayoutFlow(dc_.get(), page_.m_elements, kWindow.width, &page_.m_lineTable, view_).height;
  }

  void Paint() {
    constexpr gdi::Rect kClip = gdi::Rect::At({}, kWindow);
    view_.m_fullPaint = true;
    gdi::FillRect(dc_.get(), kClip, kDefaultBackground);
    LayoutAndPaint(dc_.get(), page_, view_, kClip);
  }

 private:
  static gdi::Owned<HFONT> MakeFont(std::string_view face, int pixels) {
    // In GDI a negative font height means the height of the characters, a positive one that of the
    // whole cell.
    return gdi::Owned(gdi::CreateFontIndirect(gdi::MakeLogFont(face, -pixels)));
  }

  // Declared before the context, so that the context is destroyed first: GDI does not delete a
  // bitmap that is still selected into one.
  gdi::Owned<HBITMAP> pixels_{gdi::CreateCompatibleBitmap(nullptr, kWindow)};
  gdi::Owned<HDC> dc_{gdi::CreateCompatibleDC(nullptr)};
  std::shared_ptr<DibImage> picture_ = std::make_shared<DibImage>();
  HtmlPage page_;
  PageView view_;
};

double BytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void Layout(benchmark::State& state, std::string (*makePage)(int64_t)) {
  const std::string html = makePage(state.range());
  Browser browser;
  // One untimed run comes first, so each timed one replaces an earlier page of the same content
  // and pays for freeing it.
  browser.Open(html);
  for (auto _ : state) browser.Open(html);
}

void QtLayout(benchmark::State& state) {
  gdi::qt::EnsureApplication();
  const std::string html = TextPage(state.range());
  for (auto _ : state) {
    QTextDocument document;
    // Without this the document would also keep an undo history.
    document.setUndoRedoEnabled(false);
    document.setHtml(QString::fromLatin1(html));
    document.setTextWidth(kWindow.width);
    // QTextDocument puts off layout until a result is needed. Asking for the size forces it, and
    // DoNotOptimize keeps the call from being dropped.
    benchmark::DoNotOptimize(document.size());
  }
}

void Show(benchmark::State& state, std::string (*makePage)(int64_t)) {
  const std::string html = makePage(state.range());
  Browser browser;
  // Taken once the HTML text and the browser exist, so neither counts. The difference at the end
  // is what the last page still holds after being painted.
  const double before = BytesInUse();
  for (auto _ : state) {
    browser.Open(html);
    browser.Paint();
  }
  state.counters["bytes"] = BytesInUse() - before;
}

/// The yardstick of memory: a page's own size.
void Source(benchmark::State& state) {
  // For 1000 this is at least 1,024,000 bytes. Table and image pages of the same argument differ
  // from it by less than a repeated piece and the table tags, so one yardstick does for all three.
  for (auto _ : state) {
    state.counters["bytes"] = static_cast<double>(TextPage(state.range()).size());
  }
}

BENCHMARK_CAPTURE(Layout, Text, TextPage)->Arg(1000);
BENCHMARK_CAPTURE(Layout, Nested, NestedPage)->Arg(5)->Arg(20);
BENCHMARK(QtLayout)->Arg(1000);
BENCHMARK_CAPTURE(Show, Text, TextPage)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(Show, Table, TablePage)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(Show, Images, ImagePage)->Arg(100)->Arg(1000);
BENCHMARK(Source)->Arg(1000)->Iterations(1);

// The lambda runs while the constant is initialized, before main. Each kind must match the second
// argument of a BENCHMARK_CAPTURE: "Text" leads to "Show/Text/1000" and "Show/Text/100".
const bool kReported = [] {
  bench::Report(
      {"read and lay out 1 MB / QTextDocument", "Layout/Text/1000", "QtLayout/1000", 0.1});
  for (const std::string kind : {"Text", "Table", "Images"}) {
    const std::string show = "Show/" + kind;
    bench::Report({kind + ": show 1 MB / 100 KB", show + "/1000", show + "/100", 25});
    bench::Report(
        {kind + ": memory / size of the page", show + "/1000", "Source/1000", 25, "bytes"});
  }
  // Going from 5 to 20 levels is a factor of 4, or 16 if the cost is quadratic. Work that doubled
  // with each level would grow by 2 to the 15th, or 32,768, far beyond 50.
  return bench::Report(
      {"tables nested 20 deep / 5 deep", "Layout/Nested/20", "Layout/Nested/5", 50});
}();

}  // namespace
}  // namespace zorvan
