/*
 * Tests the state of device contexts and the path of a print job. The first group checks selected
 * objects, mapping, clipping and contexts that share one image, by reading back the pixels drawn.
 * The printer group sends pages through StartDoc, StartPage, EndPage and EndDoc, in that order,
 * and then looks at the resulting file, at what a failed job leaves behind, and at a preview that
 * must write nothing.
 */
#include <gmock/gmock.h>

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <array>
#include <cerrno>
#include <filesystem>

#include "gdi/printer.h"
#include "gdi/text.h"
#include "kernel/profile.h"
#include "platform/os/gdi/qt/bridge.h"
#include "tests/support/canvas.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program.h"
#include "tests/support/temp_folder.h"

namespace gdi {
namespace {

using support::Canvas;

TEST(Context, SelectionReturnsTheOldObjectAndIgnoresBadHandles) {
  const size_t before = LiveObjectCount();
  {
    Canvas canvas({2, 1});
    const HPEN pen = CreatePen(PenStyle::Solid, 1, kGray);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), BlackPen());
    EXPECT_EQ(SelectObject(canvas.dc(), HPEN{}), nullptr);
    // Deleting a selected pen succeeds once but takes effect later: the context still draws with
    // it, and it goes away when another pen is selected in its place.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    Line(canvas.dc(), {0, 0}, {2, 0});
    EXPECT_EQ(canvas.Count(kGray), 2);
    // Stock objects survive deletion, as the next selection shows by accepting the black pen.
    DeleteObject(BlackPen());
    EXPECT_EQ(SelectObject(canvas.dc(), BlackPen()), pen);
    // The two objects still counted belong to the canvas; the gray pen is gone.
    EXPECT_EQ(LiveObjectCount(), before + 2);
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Context, ABitmapServesOneContextUntilThatIsDeleted) {
  const Owned bitmap(CreateMonochromeBitmap({4, 4}));
  Owned first(CreateCompatibleDC(nullptr));
  const Owned second(CreateCompatibleDC(nullptr));
  EXPECT_NE(SelectObject(first.get(), bitmap.get()), nullptr);
  EXPECT_EQ(GetDeviceCaps(first.get()).colorCount, 2);
  // The bitmap is still held by the first context, so this selection fails and the second context
  // keeps the colour bitmap it had. Deleting the first context sets the bitmap free.
  EXPECT_EQ(SelectObject(second.get(), bitmap.get()), nullptr);
  EXPECT_GT(GetDeviceCaps(second.get()).colorCount, 2);
  first.reset();
  EXPECT_TRUE(Selection(second.get(), bitmap.get()));
}

TEST(Context, MappingAppliesToPointsAndDrawing) {
  Canvas canvas({40, 40});
  SetMapMode(canvas.dc(), MapMode::LoMetric);
  // The unit is a tenth of a millimetre with y pointing up: 254 units are one inch, or 96 pixels,
  // and -508 units lie two inches down, at 192.
  EXPECT_EQ(LPtoDP(canvas.dc(), {254, -508}), (Point{96, 192}));

  SetMapMode(canvas.dc(), MapMode::Anisotropic);
  SetWindowExt(canvas.dc(), {96, 96});
  SetViewportExt(canvas.dc(), {288, 192});
  SetViewportOrg(canvas.dc(), {5, 7});
  // The extents scale x by 288 / 96 = 3 and y by 192 / 96 = 2, and then the origin is added: x
  // runs from 3 * 1 + 5 = 8 to 3 * 3 + 5 = 14, y from 2 * 1 + 7 = 9 to 2 * 3 + 7 = 13.
  FillRect(canvas.dc(), {1, 1, 3, 3}, kBlack);
  EXPECT_EQ(canvas.InkBounds(), (Rect{8, 9, 14, 13}));
}

TEST(Context, ClipsIntersectAndComeBackWithTheSavedState) {
  Canvas canvas({20, 20});
  SelectClipRegion(canvas.dc(), Region(Rect{0, 0, 10, 20}));
  {
    const SavedState saved(canvas.dc());
    IntersectClipRegion(canvas.dc(), Region(std::array<Point, 3>{{{0, 0}, {20, 0}, {0, 20}}}));
    FillRect(canvas.dc(), canvas.Area(), kBlack);
  }
  // Only the first point lies in both clips. (12, 2) is in the triangle but right of the saved
  // rectangle, and (8, 18) is in the rectangle but beyond the slanted side, where x + y is 20.
  EXPECT_EQ(canvas.At(5, 5), kBlack);
  EXPECT_EQ(canvas.At(12, 2), kWhite);
  EXPECT_EQ(canvas.At(8, 18), kWhite);
  FillRect(canvas.dc(), canvas.Area(), kGray);
  // The rectangle of 10 by 20 is back once the saved state ends, without the triangle.
  EXPECT_EQ(canvas.Count(kGray), 200);
  RemoveClipRegion(canvas.dc());
  FillRect(canvas.dc(), canvas.Area(), kGray);
  EXPECT_EQ(canvas.Count(kGray), 400);
}

TEST(Context, WindowContextsShareAnImageThatMayBeReplaced) {
  const auto image = std::make_shared<QImage>(10, 10, QImage::Format_RGB32);
  image->fill(Qt::white);
  Rect changed;
  const Owned paint(qt::CreateImageDC(
      image, [&](const Rect& bounds) { changed = bounds; }, Rect{2, 2, 5, 5}));
  const Owned window(qt::CreateImageDC(image, {}));
  // This removes a clip set by drawing code, but not the bounds the context was created with. The
  // fill is therefore cut to {2, 2, 4, 5}, which is also what the callback reports.
  RemoveClipRegion(paint.get());
  FillRect(paint.get(), {0, 0, 4, 10}, kBlack);
  FillRect(window.get(), {9, 9, 10, 10}, kGray);
  EXPECT_EQ(changed, (Rect{2, 2, 4, 5}));
  EXPECT_EQ(GetPixel(window.get(), {1, 1}), kWhite);
  EXPECT_EQ(GetPixel(window.get(), {2, 2}), kBlack);
  EXPECT_EQ(GetPixel(paint.get(), {9, 9}), kGray);

  *image = image->copy(0, 0, 30, 30);
  // The shared image now holds a 30 by 30 picture, so an open context has to look up the image
  // again when it draws. With the old 10 by 10 bounds the corner pixel would stay as it was.
  FillRect(window.get(), {0, 0, 30, 30}, kGray);
  EXPECT_EQ(qt::FromColor(image->pixelColor(29, 29)), kGray);
}

TEST(Printer, PagesGoToAPdfInOrder) {
  const support::TempFolder folder;
  const Owned dc(CreatePdfDC(folder.Path("out.pdf")));
  EXPECT_EQ(GetDeviceCaps(dc.get()).dpiY, kPrinterDpi);
  EXPECT_FALSE(StartPage(dc.get()));
  ASSERT_TRUE(StartDoc(dc.get(), "Test"));
  const Owned font(CreateFontIndirect(MakeLogFont("Arial", -50)));
  SelectObject(dc.get(), font.get());
  for (const char* text : {"First page", "Second page"}) {
    ASSERT_TRUE(StartPage(dc.get()));
    TextOut(dc.get(), {300, 300}, text);
    ASSERT_TRUE(EndPage(dc.get()));
    // Text drawn while no page is open is dropped: the extracted text holds the two pages and no
    // "Between".
    TextOut(dc.get(), {300, 600}, "Between");
  }
  ASSERT_TRUE(EndDoc(dc.get()));
  EXPECT_EQ(support::RunProgram({"pdftotext", folder.Path("out.pdf"), "-"}).output,
            "First page\n\n\fSecond page\n\n\f");
}

// The file is made at the end, whole or not at all, and what was there stays when it cannot be.
TEST(Printer, APdfThatCannotBeWrittenLeavesNoPartAndSaysWhy) {
  const support::TempFolder folder;
  folder.Write("file", "");
  folder.Write("out.pdf", "old");
  // The calls stop at the first failure, and errno is read before the context is destroyed, so its
  // cleanup cannot change the reason. A result of 0 means success or a failure without a reason;
  // the file's contents tell which.
  const auto print = [](const std::string& path) {
    const Owned dc(CreatePdfDC(path));
    const bool started = StartDoc(dc.get(), "Test") && StartPage(dc.get());
    TextOut(dc.get(), {300, 300}, "Page");
    return started && EndPage(dc.get()) && EndDoc(dc.get()) ? 0 : errno;
  };
  EXPECT_EQ(print(folder.Path("missing/out.pdf")), ENOENT);
  EXPECT_EQ(print(folder.Path("file/out.pdf")), ENOTDIR);
  {
    const support::FileSizeLimit full(0);
    EXPECT_EQ(print(folder.Path("out.pdf")), 0) << "with no reason, but failing";
  }
  EXPECT_EQ(folder.Read("out.pdf"), "old");
  // Only "file" and "out.pdf" are there, so the failed jobs left no partial file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 2);
  EXPECT_EQ(print(folder.Path("out.pdf")), 0);
  EXPECT_THAT(folder.Read("out.pdf"), testing::StartsWith("%PDF"));
}

TEST(Printer, APreviewOfPagesThatGoToAFileMakesNoFile) {
  const support::TempFolder folder;
  // Qt needs its application object before a widget is made.
  qt::EnsureApplication();
  const auto printer = std::make_shared<QPrinter>();
  printer->setOutputFileName(QString::fromStdString(folder.Path("out.pdf")));
  QPrintPreviewWidget preview(printer.get());
  bool printed = false;
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter*) {
    const Owned dc(qt::CreatePrinterDC(printer));
    printed =
        StartDoc(dc.get(), "Test") && StartPage(dc.get()) && EndPage(dc.get()) && EndDoc(dc.get());
  });
  // The preview asks for its pages during this call, which runs the lambda above, so the results
  // can be checked at once.
  preview.updatePreview();
  EXPECT_TRUE(printed);
  EXPECT_EQ(preview.pageCount(), 1);
  EXPECT_FALSE(folder.Has("out.pdf"));
  EXPECT_EQ(printer->outputFileName().toStdString(), folder.Path("out.pdf"));
}

TEST(Printer, TheProfileNamesTheDefaultWhichNeedNotExist) {
  ASSERT_TRUE(kernel::WritePrivateProfileString(
      "windows", "device", "Attic Printer,driver,LPT1:", kernel::kSystemProfile));
  // The printer's name is the part of the entry before the first comma.
  EXPECT_EQ(DefaultPrinterName(), "Attic Printer");
  EXPECT_EQ(CreatePrinterDC(DefaultPrinterName()), nullptr);
}

}  // namespace
}  // namespace gdi
