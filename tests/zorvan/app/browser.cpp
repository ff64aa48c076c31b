/*
 * Drives the browser application inside the test process: it writes pages and images to a
 * temporary folder, starts the application on a page, and sends clicks and menu choices to its
 * windows. Start ends the previous run first; the destructor ends the last one and then puts the
 * current directory and PATH back.
 */
#include "tests/zorvan/app/browser.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "gdi/bitmap.h"
#include "kernel/dos_path.h"
#include "kernel/format.h"
#include "platform/os/gdi/qt/bridge.h"
#include "user/paint.h"

namespace zorvan {

BrowserTest::~BrowserTest() {
  Exit();
  // A message that a test leaves untaken fails it here, so a test that expects one has to take it.
  EXPECT_THAT(messages_.Take(), testing::IsEmpty());
  std::filesystem::current_path(savedDirectory_);
  setenv("PATH", savedPath_.c_str(), 1);
}

void BrowserTest::Start(std::string_view page) {
  Exit();
  // The search for programs is confined to the test's own folder, so those of the machine are not
  // found by name and those from InstallProgram are.
  setenv("PATH", folder_.Path("programs").c_str(), 1);
  app_.emplace(folders_, page.empty() ? "" : kernel::ToDosPath(folder_.Path(page)));
  ASSERT_TRUE(app_->InitInstance());
  support::Settle();
}

void BrowserTest::StartWith(std::string_view html) {
  folder_.Write("page.htm", html);
  Start("page.htm");
}

gdi::Point BrowserTest::LinkPoint(std::string_view target) const {
  const auto& anchors = Document().m_anchors;
  const auto link = std::ranges::find_if(anchors, [target](const HtmlAnchor& anchor) {
    return anchor.href + (anchor.HasFragment() ? anchor.name : "") == target;
  });
  if (link == anchors.end()) throw std::invalid_argument("no link to " + std::string(target));
  // Anchors are kept in document coordinates. A link from 500 to 520 with m_scrollY at 400 moves
  // to 100 to 120, which puts its middle at 110.
  const gdi::Rect rect = link->rect.Moved(-View().m_scrollX, -View().m_scrollY);
  const gdi::Point middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  EXPECT_TRUE(View().m_drawArea.Contains(middle)) << target << " is out of sight";
  return middle;
}

void BrowserTest::ClickButton(int command) const {
  support::Click(app_->frame().m_wndToolBar.handle(), command);
}

bool BrowserTest::ChooseMenuItem(const std::vector<std::string>& path) const {
  return support::ChooseMenuItem(app_->mainWindow(), path);
}

user::FileRequest BrowserTest::ChooseWithFile(const std::vector<std::string>& path,
                                              std::string_view name) const {
  user::FileRequest asked;
  // answer holds the override, so it must live until the menu choice has returned. An empty name
  // answers the dialog with no file.
  const auto answer = user::fileDialogSeam.Override([&](const user::FileRequest& request) {
    asked = request;
    return name.empty() ? std::nullopt : std::optional(user::FileChoice{folder_.Path(name)});
  });
  EXPECT_TRUE(ChooseMenuItem(path));
  return asked;
}

COLORREF BrowserTest::PixelAt(gdi::Point point) const {
  return gdi::GetPixel(gdi::Owned(user::CaptureWindow(Page())).get(), point).value();
}

void BrowserTest::WriteImage(std::string_view name, COLORREF color) const {
  if (name.ends_with(".gif")) {
    // Qt writes no GIF: this one has a single pixel, of the first of two colours.
    std::string gif("GIF87a\1\0\1\0\x80\0\0RGB\0\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;", 35);
    // The letters RGB hold the place of the first colour in the table, and the three bytes of
    // color replace them. The length given above is needed because the data contains nulls.
    gif.replace(gif.find("RGB"), 3,
                {static_cast<char>(gdi::RedOf(color)), static_cast<char>(gdi::GreenOf(color)),
                 static_cast<char>(gdi::BlueOf(color))});
    folder_.Write(name, gif);
    return;
  }
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(gdi::qt::ToColor(color));
  // Write creates the file and returns its path. With no format given, Qt picks one from the
  // suffix of the name.
  ASSERT_TRUE(image.save(QString::fromStdString(folder_.Write(name, "")), nullptr, 100));
}

std::string BrowserTest::InstallProgram(std::string_view name) const {
  const std::string path = folder_.Write("programs/" + std::string(name), "");
  // A search through PATH accepts only executable files, so the empty file needs this permission.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

std::string LongPage(std::string_view title, std::string_view top, std::string_view bottom) {
  std::string page = kernel::Format("<title>%s</title>%s", title, top);
  for (int line = 0; line < 300; ++line) page += kernel::Format("<br>line %d", line);
  return page.append("<br>").append(bottom);
}

}  // namespace zorvan
