// The lists of named codes that the dialogs offer in their combo boxes.
#pragma once

#include <optional>

#include "kxchart/graph/codes.h"
#include "user/controls.h"

namespace kxchart {

/// The five angles that the text dialog offers.
enum class Rotation : int16_t { None, HalfLeft, Left, HalfRight, Right };

Rotation RotationOf(int escapement);
int16_t EscapementOf(Rotation rotation);

/// The index of the item whose data is the code, or kNoItem.
int FindCode(HWND combo, LPARAM code);

/// False, with the selection left alone, when the code is not in the list.
template <typename Code>
bool SelectCode(HWND combo, Code code) {
  const int item = FindCode(combo, CodeOf(code));
  return item != user::kNoItem && user::SelectItem(combo, item) == item;
}

/// The data of the selected item, also in the lists of colours and line styles.
template <typename Code>
std::optional<Code> SelectedCode(HWND combo) {
  const std::optional<LPARAM> data = user::GetItemData(combo, user::GetSelectedItem(combo));
  return data ? std::optional(static_cast<Code>(*data)) : std::nullopt;
}

// Each fills the combo box, and selects the code when it is among those offered.

void FillSortOrders(HWND combo, SortOrder order);
void FillLegendPositions(HWND combo, LegendPosition position);
void FillTickStyles(HWND combo, TickStyle style);
void FillScaleTypes(HWND combo, ScaleType type, bool withLogarithmic);
void FillDataTypes(HWND combo, DataType type, bool withString);
void FillAlignments(HWND combo, HorizontalAlignment alignment);
void FillRotations(HWND combo, Rotation rotation);

/// Offers the units of a data type and selects its default. Strings and numbers have no choice, so
/// for them the combo box is disabled.
void FillRoundToUnits(HWND combo, DataType type);

}  // namespace kxchart
