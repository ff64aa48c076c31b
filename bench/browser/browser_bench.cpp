// The whole browser, in a window that shows nowhere.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <optional>

#include "bench/support/ratio.h"
#include "kernel/format.h"
#include "tests/support/temp_folder.h"
#include "user/paint.h"
#include "zorvan/app/address.h"
#include "zorvan/app/application.h"
#include "zorvan/app/document.h"
#include "zorvan/app/view.h"

namespace zorvan {
namespace {

// The size is checked only between whole sections, so the page ends at or a little beyond the size
// asked for. The form comes first whatever the size, and the section number makes the headings and
// link targets differ.
std::string PageOfSize(size_t size) {
  std::string html =
      "<form action=a><input name=b><input type=submit><select name=c></select></form>";
  for (int section = 0; html.size() < size; ++section) {
    html += kernel::Format(
        "<h2>Section %d</h2><p>Some <b>bold</b> words, <a href=page%d.htm>a link</a> and more "
        "text to fill the line.<ul><li>one<li>two</ul>",
        section, section);
  }
  return html;
}

class Browser {
 public:
  explicit Browser(const std::string& homePage) {
    // Qt reads this variable when its application object is created, so it has to be set before
    // the browser starts.
    setenv("QT_QPA_PLATFORM", "offscreen", /*replace=*/1);
    folder.Write("homepage.htm", homePage);
    app.emplace(ProgramFolders{folder.Root(), folder.Root(), folder.Root()}, "").InitInstance();
    user::PumpMessages();
  }
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;
  // The body runs before the members are destroyed, so the process is back in its old directory
  // before the temporary folder goes.
  ~Browser() { std::filesystem::current_path(startDirectory_); }

  CDorvelView& view() const { return *app->state.CurrentDocument->m_view; }

  void Scroll(user::ScrollCode request) const {
    user::SendMessage(view().handle(), user::WM_VSCROLL, request);
    user::UpdateWindow(view().handle());
  }

  support::TempFolder folder;
  // Declared after the folder and so destroyed before it. The optional lets the constructor set
  // the environment and write the home page first.
  std::optional<CDorvelApp> app;

 private:
  // The initializer runs before the constructor's body, so this is the directory from before the
  // application started.
  std::filesystem::path startDirectory_ = std::filesystem::current_path();
};

constexpr size_t kLargePage = 5'000'000;

void ScrollOneLine(benchmark::State& state) {
  const Browser browser(PageOfSize(kLargePage));
  browser.Scroll(user::SB_BOTTOM);
  bool up = false;
  // The first step goes up, because from the bottom there is no line further down. After that the
  // directions alternate, so the view stays within a line of the end however many iterations run.
  for (auto _ : state) browser.Scroll((up = !up) ? user::SB_LINEUP : user::SB_LINEDOWN);
}
BENCHMARK(ScrollOneLine)->Iterations(400);

void PaintInFull(benchmark::State& state) {
  const Browser browser(PageOfSize(kLargePage));
  browser.Scroll(user::SB_BOTTOM);
  for (auto _ : state) {
    // Set again on each pass, so that no pass depends on the flag outlasting the paint before it.
    browser.view().m_fullPaint = true;
    user::InvalidateWindow(browser.view().handle());
    user::UpdateWindow(browser.view().handle());
  }
}
BENCHMARK(PaintInFull)->Iterations(5);

void VisitPages(benchmark::State& state) {
  const std::string html = PageOfSize(20'000);
  Browser browser(html);
  for (auto _ : state) {
    for (int page = 0; page < state.range(0); ++page) {
      const std::string path = browser.folder.Write(kernel::Format("page%d.htm", page), html);
      browser.app->OpenPage(path, FileAddress(path));
      user::PumpMessages();
    }
  }
  // Read while the browser is still alive, so it counts what the visited pages leave behind.
  // Blocks that malloc maps directly are missing from uordblks, hence the addition of hblkhd.
  const struct mallinfo2 heap = mallinfo2();
  state.counters["heap"] = static_cast<double>(heap.uordblks + heap.hblkhd);
}
BENCHMARK(VisitPages)->Arg(50)->Arg(1000)->Iterations(1);

const bool kScrollReported =
    bench::Report({"scrolling a line at the end of a 5 MB page / its full paint", "ScrollOneLine",
                   "PaintInFull", 0.2});
const bool kMemoryReported = bench::Report(
    {"memory after 1,000 pages / after 50", "VisitPages/1000", "VisitPages/50", 1.1, "heap"});

}  // namespace
}  // namespace zorvan
