/*
 * Turns HTML text into a laid-out page that tests can measure. The constructor sets up the view,
 * parses the page and then gives its images and form fields what layout will look for. Layout
 * fills the page's line table, and both painting and reading the lines start with a fresh layout,
 * so a test may call either one first.
 */
#include "tests/zorvan/html/shown_page.h"

#include "kernel/ascii.h"
#include "tests/support/bmp_file.h"
#include "zorvan/html/attributes.h"
#include "zorvan/html/dib.h"
#include "zorvan/html/layout.h"
#include "zorvan/html/reader.h"

namespace zorvan {
namespace {

gdi::Owned<HFONT> MakeFont(std::string_view face, int height) {
  // A negative height asks GDI for a character height rather than a cell height.
  return gdi::Owned(gdi::CreateFontIndirect(gdi::MakeLogFont(face, -height)));
}

std::shared_ptr<DibImage> MakeBitmap(std::string_view size) {
  // The width has to be read first, since what is left of `size` is then read as the height.
  const int width = ReadNumber(kernel::TakeUntil(size, 'x'));
  const int height = ReadNumber(size);
  // A null bitmap leaves the image without a picture. 1000x1000 still passes, 1000x1001 does not.
  if (width <= 0 || height <= 0 || width * height > 1'000'000) return nullptr;
  auto bitmap = std::make_shared<DibImage>();
  bitmap->LoadFromMemory(support::BmpFile::Plain({width, height}, gdi::Rgb(255, 0, 0)).Bytes());
  return bitmap;
}

}  // namespace

ShownPage::ShownPage(std::string_view html, gdi::Size window) {
  view.m_drawArea = gdi::Rect::At({}, window);
  view.m_normalFont = MakeFont("Times New Roman", 20);
  view.m_fixedFont = MakeFont("fixedsys", 16);
  for (auto& font : view.m_headerFonts) font = MakeFont("Arial", 40);

  ParseHtmlFile(html, page);
  for (HtmlImage& image : page.m_images) image.bitmap = MakeBitmap(image.src);
  // Ids run on from form to form, so no two fields of a page share one. Two inputs and a select in
  // the first form get 1, 2 and 3, and the next form starts at 4.
  int nextId = 1;
  for (HtmlForm& form : page.m_forms) {
    for (FormField& field : form.inputs) field.controlId = nextId++;
    for (FormField& field : form.textAreas) field.controlId = nextId++;
    for (FormField& field : form.selects) field.controlId = nextId++;
  }
}

gdi::Size ShownPage::Layout(HDC on) {
  // Stays set after a bare layout; only Paint() clears it again.
  view.m_fullPaint = true;
  return LayoutFlow(on, page.m_elements, view.m_drawArea.Width(), &page.m_lineTable, view);
}

ShownPage& ShownPage::Paint() {
  Layout();
  // Cleared after the layout, so that a test finds only what the painting itself drew.
  dc.Clear();
  LayoutAndPaint(dc.get(), page, view, view.m_drawArea);
  view.m_fullPaint = false;
  return *this;
}

std::vector<std::vector<int>> ShownPage::Lines() {
  Layout();
  std::vector<std::vector<int>> lines;
  for (const LinePosition& line : page.m_lineTable.lines()) {
    lines.push_back({line.lineEnd, line.lineHeight, line.belowText, line.lineTop});
  }
  return lines;
}

std::string RichPage() {
  // Tabs and line breaks in this literal are part of the page, so reindenting it changes what is
  // tested. The sizes in the image sources become bitmaps in MakeBitmap.
  return R"(<html><head><title>Rich &amp; varied</title></head><body bgcolor=#FFFFE0 link=#800000>
<h1>Heading</h1><center>Some <b>bold</b>, <em>stressed words that go on for a good while</em> and
<font size=+4>large</font> text, <a href="b.htm#end">a link that is long enough to wrap</a>.</center>
<ul><li>One<ol><li>Two, with enough words to need a second line in a narrow window<li>Three</ol>
<li><a name=four>Four</a> <kbd>keys</kbd></ul><hr><dl><dt>Term<dd>Meaning &copy; &#65;</dl>
<pre>a	b
  c</pre><blockquote><img src=30x150 align=top>top <a href=map><img src=40x60 ismap></a>
<img src=20x70 align=middle>middle <img src=none alt="no picture"></blockquote>
<table border width=80% align=center><caption align=right>Caption</caption>
<tr valign=bottom><th colspan=2>Head<td rowspan=2>Tall <img src=10x200>
<tr><td align=right>a b c<td><table border=1><tr><td>inner<td><a href=x>link</a></table></table>
<form action=go method=post><input name=a size=5 value=v><input type=radio name=r checked=1>
<select name=s><option>One<option selected>Two</select><textarea name=t rows=2 cols=9>Text
</textarea><input type=submit></form><!-- a <b> comment --><plaintext><b>	plain
</plaintext><address>The end</address>)";
}

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

}  // namespace zorvan
