// Shows a graph in a window, or writes it as a picture.
#include <charconv>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "gdi/bitmap.h"
#include "kernel/scope.h"
#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "user/message_loop.h"
#include "user/paint.h"
#include "user/window.h"

namespace {

constexpr gdi::Size kSize{800, 600};
constexpr std::string_view kWindowClass = "show_graph";

struct Options {
  int16_t type = BGR_TYPE_COLUMN;
  const char* picture = nullptr;
  const char* data = nullptr;
};

std::optional<Options> ReadOptions(std::span<char*> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--png" && hasValue) {
      options.picture = arguments[++i];
    } else if (argument == "--type" && hasValue) {
      const std::string_view value = arguments[++i];
      const auto [end, error] = std::from_chars(value.begin(), value.end(), options.type);
      if (error != std::errc() || end != value.end()) return std::nullopt;
    } else if (!argument.starts_with('-') && options.data == nullptr) {
      options.data = arguments[i];
    } else {
      return std::nullopt;
    }
  }
  if (options.type < BGR_TYPE_AREA || options.type > BGR_TYPE_LINE_3D) return std::nullopt;
  return options;
}

bool Fill(HGRAPH graph, const char* dataFile) {
  BGR_SETAXISLABEL(graph, BGR_AXIS_SERIES, "Series");
  BGR_SETAXISLABEL(graph, BGR_AXIS_CATEGORY, "Category");
  BGR_SETAXISLABEL(graph, BGR_AXIS_VALUE, "Value");
  BGR_SETTITLE(graph,
               dataFile == nullptr ? "Test data" : std::filesystem::path(dataFile).stem().c_str());
  if (dataFile == nullptr) return BGR_CREATETESTDATA(graph) == 0;

  BGR_SETCATEGORYSORT(graph, BGR_SORT_NONE);
  ImportRequest request{
      .source = dataFile, .sourceKind = BGR_IMPORT_FILE, .firstRow = 1, .firstColumn = 1};
  return BGR_IMPORT(graph, &request) > 0;
}

bool WritePicture(HGRAPH graph, const char* path) {
  const gdi::Owned bitmap(gdi::CreateCompatibleBitmap(nullptr, kSize));
  const gdi::Owned dc(gdi::CreateCompatibleDC(nullptr));
  const gdi::Selection selection(dc.get(), bitmap.get());
  return BGR_SHOWGRAPH(graph, dc.get(), 0, 0, kSize.width, kSize.height) == 0 &&
         gdi::SavePng(bitmap.get(), path);
}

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

LRESULT WindowProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  const auto graph = static_cast<HGRAPH>(user::GetWindowData(window));
  switch (message) {
    case user::WM_SIZE: user::InvalidateWindow(window, user::Erase::No); return 0;
    case user::WM_PAINT: {
      const gdi::Rect area = user::GetClientRect(window);
      BGR_SHOWGRAPH(graph, user::PaintScope(window).dc(), 0, 0, area.Width(), area.Height());
      return 0;
    }
    case user::WM_LBUTTONDOWN:
      user::SetWindowText(window, NameOfPartAt(graph, user::PointOf(lParam)));
      return 0;
    case user::WM_LBUTTONDBLCLK: {
      GraphDialogParams params{.graph = graph, .hostContext = window};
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
  user::SetWindowData(window, graph);
  user::CenterWindow(window);
  user::ShowWindow(window, user::SW_SHOW);
  return user::RunMessageLoop();
}

int Fail(std::string_view message, std::string_view subject) {
  std::cerr << "show_graph: " << message << subject << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(std::span(argv, argc).subspan(1));
  if (!options) {
    std::cerr << "usage: show_graph [--type 0..16] [--png OUT.png] [DATA.txt]\n"
                 "Each line of DATA.txt is a series, a category and a value, separated by tabs.\n";
    return 2;
  }

  const kxcore::Storage storage;
  HGRAPH graph = BGR_CREATEGRAPH(nullptr, storage.Manager(), nullptr, kSize.width, kSize.height);
  const kernel::ScopeExit destroy([&] { BGR_DESTROYGRAPH(graph); });
  BGR_SETGRAPHTYPE(graph, options->type);
  if (!Fill(graph, options->data)) {
    return Fail("cannot read ", options->data ? options->data : "the test data");
  }

  if (options->picture == nullptr) return RunWindow(graph);
  return WritePicture(graph, options->picture) ? 0 : Fail("cannot write ", options->picture);
}
