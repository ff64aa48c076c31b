// Shows a graph in a window, or writes it as a picture.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "examples/command_line/command_line.h"
#include "examples/show_graph/unread_line.h"
#include "gdi/bitmap.h"
#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/file_size_limit.h"
#include "kernel/scope.h"
#include "kernel/standard_output.h"
#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "user/message_loop.h"
#include "user/paint.h"
#include "user/window.h"

namespace {

constexpr gdi::Size kSize{800, 600};
constexpr std::string_view kWindowClass = "show_graph";

constexpr char kUsage[] =
    "Usage: show_graph [-h] [--type 0..16] [--png OUT.png] [--] [DATA.txt]\n"
    "Shows a graph of DATA.txt, or of test data, in a window: a click names the part under it, a\n"
    "double click opens the graph's dialog. Each line of DATA.txt is a series, a category and a\n"
    "value, separated by tabs.\n"
    "  --type 0..16   the kind of graph: 0 area, 1 bar, 2 3D bar, 3 solid bar, 4 stacked bar,\n"
    "                 5 stacked solid bar, 6 column (the default), 7 3D column, 8 solid column,\n"
    "                 9 stacked column, 10 stacked solid column, 11 line, 12 pie, 13 scatter,\n"
    "                 14 3D pie, 15 3D area, 16 3D line\n"
    "  --png OUT.png  writes the graph into OUT.png, 800 by 600 pixels, instead of showing it\n"
    "  --             ends the options, so that DATA.txt may begin with -\n"
    "  -h, --help     prints this text\n";

// Null in picture means a window instead of a file, and null in data means the test data.
struct Options {
  int16_t type = BGR_TYPE_COLUMN;
  const char* picture = nullptr;
  const char* data = nullptr;
  bool help = false;
  std::string wrong;  ///< What is wrong with the arguments, if anything.
};

// Turns the words after the program's name into options. Each check that fails replaces the
// message of an earlier one, so a single complaint is reported.
Options ReadOptions(std::span<char*> words) {
  const command_line::Arguments arguments =
      command_line::ReadArguments(words, {{"--png", "a value"}, {"--type", "a value"}});
  Options options{.help = arguments.help, .wrong = arguments.wrong};
  for (const auto& [option, value] : arguments.options) {
    if (option == "--png") {
      options.picture = value;
      continue;
    }
    // ReadArguments was told of two options only, so what is not --png is --type.
    const std::string_view number = value;
    const auto [end, error] = std::from_chars(number.begin(), number.end(), options.type);
    // The whole word must be a number in range. "7x" stops before its end, an empty word and "+7"
    // do not parse, 99999 does not fit into 16 bits, and 17 is past the last type.
    if (error != std::errc() || end != number.end() || options.type < BGR_TYPE_AREA ||
        options.type > BGR_TYPE_LINE_3D) {
      options.wrong = "the type is a number from 0 to 16, not " + std::string(number);
    }
  }
  if (arguments.operands.size() > 1) {
    options.wrong = std::string("one DATA.txt at most, not also ") + arguments.operands[1];
  }
  if (!arguments.operands.empty()) options.data = arguments.operands[0];
  // Comes last, so that words which could not be read at all take precedence over the checks
  // above, which may only follow from them.
  if (!arguments.wrong.empty()) options.wrong = arguments.wrong;
  return options;
}

void Label(HGRAPH graph, const char* dataFile) {
  BGR_SETAXISLABEL(graph, BGR_AXIS_SERIES, "Series");
  BGR_SETAXISLABEL(graph, BGR_AXIS_CATEGORY, "Category");
  BGR_SETAXISLABEL(graph, BGR_AXIS_VALUE, "Value");
  // The title for /tmp/sales.txt is "sales". The path is a temporary that lives until the call
  // returns, so its characters must not be kept in a variable for later use.
  BGR_SETTITLE(graph,
               dataFile == nullptr ? "Test data" : std::filesystem::path(dataFile).stem().c_str());
}

int Fail(std::string_view message, std::string_view subject = {}) {
  std::cerr << "show_graph: " << message << subject << '\n';
  return EXIT_FAILURE;
}

/// Whether the import would take `path` for a text file, by the letters after its last dot.
bool IsTextFileName(std::string_view path) {
  const size_t dot = path.rfind('.');
  // "A.TXT" passes, a name without a dot does not. A dot in a folder's name does no harm: for
  // "a.txt/b" the letters compared are "txt/b".
  return dot != std::string_view::npos && kernel::ToLower(path.substr(dot + 1)) == "txt";
}

/// The bytes of the data file, which is opened once, so that all that is said of it is of what was
/// drawn; or nothing, having said why not.
std::optional<std::string> ReadData(const char* path) {
  // Looking at the kind of file first avoids opening something like a pipe, where reading could
  // wait without end.
  std::optional<std::string> why = command_line::WhyNotRegular(path);
  if (!why && !IsTextFileName(path)) why = "not a .txt file";
  if (!why) {
    // Cleared so that a value found after a failed read comes from that read and not from an
    // earlier call.
    errno = 0;
    if (std::optional<std::string> bytes = kernel::ReadFile(path)) return bytes;
    // It went, or became a pipe, after the look.
    why = errno != 0 ? std::strerror(errno) : "not a regular file";
  }
  std::cerr << path << ": " << *why << '\n';
  return std::nullopt;
}

/// Imports the text and names on standard error, by the file's name, the first line that it leaves
/// out. False, when it has said why, unless a line was taken.
bool Import(HGRAPH graph, StorageManager storage, const char* dataFile, const std::string& text) {
  BGR_SETCATEGORYSORT(graph, BGR_SORT_NONE);
  // The request only points into the text, which therefore has to outlive the import.
  ImportRequest request{
      .source = text.c_str(), .sourceKind = BGR_IMPORT_STRING, .firstRow = 1, .firstColumn = 1};
  const int32_t imported = BGR_IMPORT(graph, &request);

  int64_t taken = 0;
  std::optional<show_graph::UnreadLine> unread;
  // Only a count or the missing-item result says enough to look for the line at fault. After any
  // other result, taken stays 0 and the general message below is printed.
  if (imported >= 0 || imported == BGR_IMPORT_NO_ITEM) {
    unread = show_graph::FindUnreadLine(graph, storage, text, imported, taken);
  }
  if (unread) {
    std::cerr << dataFile << ':' << unread->number << ": " << unread->why
              << "; the lines from here on are not shown\n";
  } else if (taken == 0) {
    std::cerr << dataFile << ": no line of a series, a category and a value\n";
  }
  // Good lines before a bad one are enough: the graph is then shown with what was taken, after the
  // warning.
  return taken > 0;
}

/// Nothing on success, else the system's text for why the picture was not written.
std::optional<std::string> WritePicture(HGRAPH graph, const char* path) {
  const gdi::Owned bitmap(gdi::CreateCompatibleBitmap(nullptr, kSize));
  const gdi::Owned dc(gdi::CreateCompatibleDC(nullptr));
  // Declared last and so undone first, as GDI does not delete a bitmap that is still selected into
  // a device context.
  const gdi::Selection selection(dc.get(), bitmap.get());
  BGR_SHOWGRAPH(graph, dc.get(), 0, 0, kSize.width, kSize.height);
  if (gdi::SavePng(bitmap.get(), path)) return std::nullopt;
  // Kept at once, because the look at the path below may change errno.
  const int why = errno;
  // A pipe or a device is refused, as it would be replaced rather than written into.
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  // The refusal is reworded only for something that exists and is neither a file nor a directory.
  // For those two, and for a path that cannot be looked at, the system's own text is the better
  // answer.
  if (why == EPERM && std::filesystem::exists(status) &&
      !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
    return "not a regular file";
  }
  return std::strerror(why);
}

// Series and items count from 1, and 0 means that the part has none. A part called "Column" with
// item 2 of a series "East" gives "Column 2: East", while the title gives its bare name.
std::string NameOfPartAt(HGRAPH graph, gdi::Point at) {
  const POINT point{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)};
  int16_t kind = BGR_PART_GRAPH;
  int32_t series = 0;
  int32_t item = 0;
  BGR_GETCLICKEDOBJECT(graph, &point, &kind, &series, &item);
  std::string name = BGR_GETCLICKEDOBJECTTYPENAME(kind);
  if (item > 0) name += " " + std::to_string(item);
  if (series > 0) name += std::string(": ") + BGR_GETSERIESNAME(graph, series);
  return name;
}

// Draws the graph kept in the window's data and answers the mouse. It does not own the graph,
// which main destroys after the message loop has ended.
LRESULT WindowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  const auto graph = static_cast<HGRAPH>(user::GetWindowData(window));
  switch (message) {
    // The graph is scaled to the client area, so a new size calls for drawing all of it again, not
    // just the uncovered strip.
    case user::WM_SIZE: user::InvalidateWindow(window, user::Erase::No); return 0;
    case user::WM_PAINT: {
      const gdi::Rect area = user::GetClientRect(window);
      BGR_SHOWGRAPH(graph, user::PaintScope(window).dc(), 0, 0, area.Width(), area.Height());
      return 0;
    }
    case user::WM_LBUTTONDOWN:
      user::SetWindowText(window, NameOfPartAt(graph, user::PointOf(lParam)));
      return 0;
    // Sent only because the class is registered with doubleClicks. The first click of the pair
    // still arrives as WM_LBUTTONDOWN, so the title names the part before the dialog opens.
    case user::WM_LBUTTONDBLCLK: {
      GraphDialogParams params{.graph = graph, .hostContext = window};
      // Any result but 0 leaves the window as it is.
      if (BGR_GRAPHDEFDLG(window, &params) == 0) user::InvalidateWindow(window, user::Erase::No);
      return 0;
    }
    case user::WM_DESTROY: user::PostQuitMessage(0); return 0;
    default: return user::DefWindowProc(window, message, wParam, lParam);
  }
}

int RunWindow(HGRAPH graph) {
  user::RegisterClass({.name = kWindowClass, .procedure = WindowProcedure, .doubleClicks = true});
  const HWND window =
      user::CreateWindow({.className = kWindowClass,
                          .text = "Click a part of the graph to name it; double-click to edit",
                          .style = user::WS_OVERLAPPEDWINDOW,
                          .rect = gdi::Rect::At({}, kSize)});
  // The window is created without WS_VISIBLE and shown only below, so that the graph is in place
  // before the first WM_PAINT asks for it.
  user::SetWindowData(window, graph);
  user::CenterWindow(window);
  user::ShowWindow(window, user::SW_SHOW);
  return user::RunMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  kernel::CheckStandardOutputAtExit("show_graph");
  kernel::FailWritesBeyondFileSizeLimit();
  const Options options = ReadOptions(std::span(argv, argc).subspan(1));
  // Checked before the help, so -h beside a faulty argument gets the complaint.
  if (!options.wrong.empty()) {
    return command_line::RefuseArguments("show_graph", options.wrong, kUsage);
  }
  if (options.help) return command_line::ShowUsage(kUsage);
  std::string text;
  if (options.data) {
    // Read before the graph exists, so an unreadable file ends the program without any window or
    // picture.
    const std::optional<std::string> bytes = ReadData(options.data);
    if (!bytes) return EXIT_FAILURE;
    // The import's reader knows only CR LF as the end of a row, as the filter for ".txt" files
    // gives it.
    text = kernel::WithCarriageReturns(*bytes);
  }

  // The graph works with this storage's manager. Being declared first, the storage is destroyed
  // last, after the guard below has destroyed the graph.
  const kxcore::Storage storage;
  HGRAPH graph = BGR_CREATEGRAPH(nullptr, storage.Manager(), nullptr, kSize.width, kSize.height);
  // Covers each of the returns below, including the early ones after a failed import.
  const kernel::ScopeExit destroy([&] { BGR_DESTROYGRAPH(graph); });
  BGR_SETGRAPHTYPE(graph, options.type);
  Label(graph, options.data);
  if (options.data == nullptr && BGR_CREATETESTDATA(graph) != 0) {
    return Fail("cannot make the test data");
  }
  // Import has already said what was wrong, so only the exit status is left to give.
  if (options.data != nullptr && !Import(graph, storage.Manager(), options.data, text)) {
    return EXIT_FAILURE;
  }

  // The window's exit status is that of the message loop, which ends when WM_DESTROY posts 0.
  if (options.picture == nullptr) return RunWindow(graph);
  if (const std::optional<std::string> why = WritePicture(graph, options.picture)) {
    std::cerr << options.picture << ": " << *why << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
