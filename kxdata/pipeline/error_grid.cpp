#include "kxdata/pipeline/error_grid.h"

#include <algorithm>

#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kxgrid/definition.h"
#include "window_part/window_part.h"

namespace kxdata {
namespace {

constexpr uint16_t kGridId = 8502;
constexpr uint32_t kGridClassStyle = 0x3;
constexpr int kMessageColumn = 1;
constexpr int kFirstValueColumn = 2;
constexpr size_t kMessageLength = 256;
constexpr size_t kValueLength = 40;

constexpr std::string_view kLook =
    "gridframe(color= 12632256 units=2 processing=1 row.resize=0) "
    "header(height=187 color=536870912) summary(height=0 color=536870912) "
    "footer(height=0 color=536870912) detail(height=187 color=536870912) "
    "text(band=header alignment=2 border=6 font.height=-8 font.weight=400 font.charset=0 "
    "font.pitch=2 font.family=2 font.face=\"MS Sans Serif\" color=33554432 background.mode=2 "
    "background.color=67108864) "
    "column(band=detail alignment=0 border=0 font.height=-8 font.weight=400 font.charset=0 "
    "font.pitch=2 font.family=2 font.face=\"MS Sans Serif\" color=33554432 background.mode=1 "
    "background.color=536870912)  style(type=grid)";

std::vector<kxgrid::ColumnDescription> DescribeColumns(const DPTABLE& table) {
  std::vector<kxgrid::ColumnDescription> columns;
  const auto add = [&](size_t length, std::string_view heading) {
    columns.push_back({.name = kernel::Format("column_%d", columns.size() + 1),
                       .maxLength = length,
                       .heading = std::string(heading)});
  };
  add(kMessageLength, TextOf(Text::ErrorHeading));
  for (const DpColumn& column : ColumnsOf(table)) {
    add(IsTextType(column.dataType) && column.size > 0 ? column.size : kValueLength,
        View(column.name));
  }
  return columns;
}

void ApplySettings(HWND grid, const DPTABLE& table) {
  const window_part::Operations& windows = window_part::Load();
  windows.Modify(grid, "gridframe.SELECTED.MOUSE=NO gridframe.GRID.COLUMNMOVE=NO");
  std::string columns = "#1.Edit.DisplayOnly=yes #1.width=2500 ";
  for (int i = 0; i < table.columnCount; ++i) {
    columns += kernel::Format("#%d.width=1000 ", kFirstValueColumn + i);
  }
  windows.Modify(grid, columns);
}

std::string OnOneLine(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return text;
}

}  // namespace

ErrorGridRecord* MakeErrorGrid(DPINFO& pipe) {
  const DPTABLE& table = *pipe.destinationTable;
  const kxgrid::DefinitionPtr definition = kxgrid::DefineGrid(DescribeColumns(table), kLook);
  if (!definition) return nullptr;

  kxcore::PoolPtr<ErrorGridRecord> record(PoolOf(pipe).New<ErrorGridRecord>(
      ErrorGridRecord{.callerValue = pipe.status->callerValue,
                      .owner = pipe.owner,
                      .storage = pipe.storage,
                      .creationValue = definition.get(),
                      .pool = pipe.pool,
                      .instance = pipe.instance,
                      .parent = pipe.status->parent,
                      .style = pipe.gridStyle | kGridClassStyle | user::WS_BORDER,
                      .controlId = kGridId}));
  DP_GFCREATE(record.get());
  record->creationValue = nullptr;
  if (!record->window) return nullptr;
  ApplySettings(record->window, table);
  return record.release();
}

void AddErrorRow(HWND grid, const ErrorRow& row) {
  const window_part::Operations& windows = window_part::Load();
  const window_part::RedrawSuspension noRedraw(grid);
  const int32_t number = windows.Send(grid, kxgrid::GridMessage::InsertRow);
  windows.SetCellText(grid, number, kMessageColumn, OnOneLine(row.message));
  int column = kFirstValueColumn;
  for (const std::optional<std::string>& cell : row.cells) {
    if (cell) windows.SetCellText(grid, number, column, *cell);
    ++column;
  }
  windows.FinishRow(grid, number);
}

std::optional<ErrorRow> TakeErrorRow(HWND grid, size_t columnCount) {
  const window_part::Operations& windows = window_part::Load();
  const int32_t first = windows.FirstRow(grid);
  if (first <= 0) return std::nullopt;
  ErrorRow row{windows.GetCellText(grid, first, kMessageColumn).value};
  for (int column = kFirstValueColumn; row.cells.size() < columnCount; ++column) {
    auto [status, text] = windows.GetCellText(grid, first, column);
    row.cells.emplace_back();
    if (status == kxgrid::CellStatus::Ok) row.cells.back() = std::move(text);
  }
  windows.DeleteRows(grid, first, first);
  return row;
}

}  // namespace kxdata

int32_t DP_GFCREATE(ErrorGridRecord* record) {
  if (!record) return 0;
  kernel::Guarded([&] {
    const window_part::Operations& windows = window_part::Load();
    record->window = windows.CreateGrid(static_cast<kxgrid::Definition*>(record->creationValue),
                                        {record->style, record->x, record->y, record->width,
                                         record->height, record->parent, record->controlId});
    if (record->window) windows.ShowWindow(record->window, user::SW_SHOW);
  });
  return 0;
}

int16_t DP_GFDESTROY(HWND window) {
  return kernel::Guarded(false, [&] {
    const window_part::Operations* windows = window_part::IfLoaded();
    return windows && windows->DestroyWindow(window);
  });
}

void DP_GFCLOSEERROR(DPINFO* pipe) {
  if (!pipe || !pipe->status) return;
  const kxcore::PoolPtr<ErrorGridRecord> grid(std::exchange(pipe->status->errorGrid, nullptr));
  if (grid) DP_GFDESTROY(grid->window);
  kxdata::SetFlag(pipe->flags, kDpErrorRowsWaiting, false);
}
