/*
 * Implements the calls that work on a grid through its window handle. They look up the shared
 * GridState, check the numbers they are given, then read or change it and tell the display, if
 * there is one. Rows and ids count from 1 for callers, but from 0 for the display and in the
 * containers. Ids run through the columns first and then the computed fields, whose values are not
 * stored but evaluated at each read.
 */
#include "kxgrid/grid.h"

#include <algorithm>

#include "platform/korbex/kxgrid/grid_state.h"

namespace kxgrid {
namespace {

/// The item with that number, counted from 1, or null.
template <typename Items>
auto* Numbered(Items& items, int64_t number) {
  // Zero, negative and too large numbers all give null, so callers can pass on what they were
  // given unchecked.
  return number >= 1 && number <= std::ssize(items) ? &items[number - 1] : nullptr;
}

const ComputedField* FieldOf(const Definition& definition, int id) {
  // With 3 columns, id 4 is field 1; a column's id comes out below 1 and gives null.
  return Numbered(definition.fields, id - std::ssize(definition.columns));
}

CellStatus SetCell(HWND grid, int32_t rowNumber, int columnNumber, const Value& value) {
  GridState* state = StateOf(grid);
  if (!state) return CellStatus::NoGrid;
  GridState::Row* row = Numbered(state->rows, rowNumber);
  // Looks among the columns alone, so a computed field cannot be set and answers NoSuchCell.
  const Column* column = Numbered(state->definition.columns, columnNumber);
  if (!row || !column) return CellStatus::NoSuchCell;

  *Numbered(*row, columnNumber) = ConvertOrEmpty(value, column->type);
  if (state->display) state->display->RowChanged(rowNumber - 1);
  return CellStatus::Ok;
}

Cell<std::optional<Value>> ReadCell(HWND grid, int32_t rowNumber, int id) {
  const GridState* state = StateOf(grid);
  if (!state) return {CellStatus::NoGrid};
  const GridState::Row* row = Numbered(state->rows, rowNumber);
  if (!row) return {CellStatus::NoSuchCell};
  // A row has as many cells as there are columns, so a larger id falls through to the fields.
  if (const auto* cell = Numbered(*row, id))
    return {*cell ? CellStatus::Ok : CellStatus::Unset, *cell};

  const ComputedField* field = FieldOf(state->definition, id);
  if (!field) return {CellStatus::NoSuchCell};
  return {CellStatus::Ok, field->expression.Evaluate([&](size_t column) {
            // An unset cell counts as the empty value of its column's type, since the evaluator
            // needs a value of the kind the parser saw. The status is Ok even then.
            return (*row)[column].value_or(EmptyValue(state->definition.columns[column].type));
          })};
}

// T must be what a Value of that type holds, or std::get throws. When there is no value the result
// is the empty one, with the status telling why.
template <typename T>
Cell<T> GetCell(HWND grid, int32_t row, int id, ValueType type) {
  const auto [status, value] = ReadCell(grid, row, id);
  return {status, std::get<T>(value ? ConvertOrEmpty(*value, type) : EmptyValue(type))};
}

}  // namespace

CellStatus SetCellText(HWND grid, int32_t row, int column, std::string_view text) {
  return SetCell(grid, row, column, std::string(text));
}

CellStatus SetCellNumber(HWND grid, int32_t row, int column, double number) {
  return SetCell(grid, row, column, number);
}

CellStatus SetCellDateTime(HWND grid, int32_t row, int column, const DateTimeValue& value) {
  return SetCell(grid, row, column, value);
}

Cell<std::string> GetCellText(HWND grid, int32_t row, int column) {
  return GetCell<std::string>(grid, row, column, ValueType::Text);
}

Cell<double> GetCellNumber(HWND grid, int32_t row, int column) {
  return GetCell<double>(grid, row, column, ValueType::Number);
}

Cell<DateTimeValue> GetCellDateTime(HWND grid, int32_t row, int column) {
  return GetCell<DateTimeValue>(grid, row, column, ValueType::DateTime);
}

// Answers an id, or 0 when there is no such name or no grid. A column hides a computed field of
// the same name.
int FindField(HWND grid, std::string_view name) {
  const GridState* state = StateOf(grid);
  if (!state) return 0;
  const Definition& definition = state->definition;
  if (const auto column = FindByName(definition.columns, name)) {
    return static_cast<int>(*column) + 1;
  }
  const std::optional<size_t> field = FindByName(definition.fields, name);
  // With 3 columns the second field has index 1 and gets id 5.
  return field ? static_cast<int>(definition.columns.size() + *field) + 1 : 0;
}

std::optional<ValueType> GetColumnType(HWND grid, int id) {
  const GridState* state = StateOf(grid);
  if (!state) return std::nullopt;
  if (const Column* column = Numbered(state->definition.columns, id)) return column->type;
  if (const ComputedField* field = FieldOf(state->definition, id)) return field->expression.type;
  return std::nullopt;
}

int32_t FirstRow(HWND grid) {
  const GridState* state = StateOf(grid);
  return state && !state->rows.empty() ? 1 : 0;
}

int32_t GridState::AppendRow() {
  if (display) display->InsertingRows(rows.size(), 1);
  // Makes one cell for each column, all unset.
  rows.emplace_back(definition.columns.size());
  if (display) display->RowsChanged();
  return static_cast<int32_t>(rows.size());
}

void GridState::EraseRows(size_t begin, size_t end) {
  // Told before the erasure, while the display can still match its row numbers to these rows.
  if (display) display->RemovingRows(begin, end - begin);
  rows.erase(rows.begin() + static_cast<ptrdiff_t>(begin),
             rows.begin() + static_cast<ptrdiff_t>(end));
  if (display) display->RowsChanged();
}

void DeleteRows(HWND grid, int32_t first, int32_t last) {
  GridState* state = StateOf(grid);
  if (!state) return;
  // Raising first to 1 before subtracting also avoids an overflow for the lowest integer. With 10
  // rows, deleting 8 to 99 gives the range [7, 10) and removes three; a last before first removes
  // none.
  const ptrdiff_t begin = std::max(first, 1) - 1;
  const ptrdiff_t end = std::min<ptrdiff_t>(last, std::ssize(state->rows));
  if (begin < end) state->EraseRows(static_cast<size_t>(begin), static_cast<size_t>(end));
}

// Changes no data: it has the display show the row afresh, and ignores a row that does not exist.
void FinishRow(HWND grid, int32_t row) {
  const GridState* state = StateOf(grid);
  if (state && state->display && Numbered(state->rows, row)) state->display->RowChanged(row - 1);
}

bool Modify(HWND grid, std::string_view settings) {
  GridState* state = StateOf(grid);
  if (!state) return false;
  // Settings are applied to a copy, so that a refused text leaves the grid's definition as it was.
  Definition changed = state->definition;
  if (!ApplySettings(changed, settings)) return false;
  state->definition = std::move(changed);
  // Comes after the assignment, as the display reads the new definition from the state.
  if (state->display) state->display->DefinitionChanged();
  return true;
}

}  // namespace kxgrid
