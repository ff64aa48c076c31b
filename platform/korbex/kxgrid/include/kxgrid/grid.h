// The grid control. Rows and columns count from 1; the ids of computed fields follow the column
// numbers and can be read as columns are. A grid made from CompileSyntax only computes: it has no
// widget and does not start Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/types.h"
#include "kxcore/types.h"
#include "kxgrid/definition.h"

namespace kxgrid {

/// Registered as soon as this library is loaded.
inline constexpr char kWindowClass[] = "kxgf040";

/// The window text with which a dialog template asks for the grid of retrieval arguments: name and
/// type (set as its number, shown as its name) are read-only, the value is editable text.
inline constexpr char kRetrievalArgumentsGrid[] = "kxgfo040.dll(retrieval_args)";

struct GridPlacement {
  uint32_t style = 0;  ///< Window style bits; the grid ignores the low word.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;
  int id = 0;
};

/// Makes an empty grid window, which copies the definition. Null when that fails or the definition
/// has been released. The caller destroys the window.
HWND CreateGrid(const Definition* definition, const GridPlacement& placement);

/// Window messages of a grid; none takes arguments.
enum class GridMessage : uint16_t {
  InsertRow = 1312,   ///< Adds a row at the end and answers its number.
  RowsLeft = 1320,    ///< Answers the number of rows.
  RowCount = 1323,    ///< Likewise.
  RemoveRows = 1329,  ///< Removes all rows.
  /// Ends the editing of the current cell. Answers 1, or -1 and goes on editing when the entered
  /// text is not of the column's type, or longer than both its limit and the cell's old text.
  AcceptText = 1338,
};

/// Sends one of them; a window that is gone answers 0.
int32_t Send(HWND grid, GridMessage message);

/// Command notifications to the grid's parent: the user moved out of the grid by keyboard.
enum class GridNotification : uint16_t {
  TabPastEnd = 2304,
  TabBeforeStart = 2305,
  DownPastEnd = 2306,
  UpBeforeStart = 2307,
};

enum class CellStatus : int16_t {
  Ok = 0,
  NoGrid = -1,
  NoSuchCell = -2,
  Unset = -6,  ///< Nothing was stored in the cell, or the user has emptied it.
};

/// Unless the status is Ok, the value is "", 0, or has neither date nor time.
template <typename T>
struct Cell {
  CellStatus status;
  T value;
};

/// A value of another type than the column's is converted. Texts are never cut.
CellStatus SetCellText(HWND grid, int32_t row, int column, std::string_view text);
CellStatus SetCellNumber(HWND grid, int32_t row, int column, double number);
CellStatus SetCellDateTime(HWND grid, int32_t row, int column, const DateTimeValue& value);

/// A computed field is evaluated at each read and given without its format. A value of another
/// type than the one asked for is converted.
Cell<std::string> GetCellText(HWND grid, int32_t row, int column);
Cell<double> GetCellNumber(HWND grid, int32_t row, int column);
Cell<DateTimeValue> GetCellDateTime(HWND grid, int32_t row, int column);

/// The number of a column, or the id of a computed field, by its case-blind name; 0 if none.
int FindField(HWND grid, std::string_view name);

/// The type of a column, or of a computed field's result.
std::optional<ValueType> GetColumnType(HWND grid, int column);

/// 1, or 0 when the grid has no row.
int32_t FirstRow(HWND grid);

/// Deletes those of the rows that exist; later rows move up. Deleting the first takes constant
/// time.
void DeleteRows(HWND grid, int32_t first, int32_t last);

/// Says that a new row has been filled, so that it is drawn.
void FinishRow(HWND grid, int32_t row);

/// Applies settings of the form `name=value`, all or none, and answers whether it did:
///
///     FIELD.expression="..."   refused for bad syntax, an unknown name or clashing types
///     FIELD.format="..."
///     #N.width=1000            in thousandths of an inch; a column can also be named
///     #N.Edit.DisplayOnly=yes
///     gridframe.message.title='...'   the caption of the expression editor
///     gridframe.selected.mouse=no  gridframe.grid.columnmove=no
///
/// Within quotes, a tilde escapes the enclosing quote and nothing else.
bool Modify(HWND grid, std::string_view settings);

/// Runs the expression editor, a modal dialog that accepts only an expression that is valid for
/// this grid. Nothing when the user cancels.
std::optional<std::string> EditExpression(HWND grid, HWND owner, std::string_view expression);

}  // namespace kxgrid
