/*
 * Fills the dialogs' combo boxes with named codes and converts between angles and the offered
 * rotations. Each item carries its code as item data, and both selecting and reading go by that
 * data, so the order of a list can change without changing what is stored. The fill functions
 * share one template, which clears the box, adds the texts and selects the current code.
 */
#include "kxchart/render/dialogs/enumerations.h"

#include <initializer_list>

#include "kxchart/graph/text_attributes.h"
#include "kxchart/render/dialogs/strings.h"

namespace kxchart {
namespace {

constexpr int16_t kEighthTurn = kQuarterTurn / 2;

// In the order of Rotation.
constexpr int16_t kEscapements[] = {0, kEighthTurn, kQuarterTurn, kFullTurn - kEighthTurn,
                                    kFullTurn - kQuarterTurn};

// A selected code that is not among those offered leaves the box without a selection, for example
// Log10 when FillScaleTypes offers only Linear.
template <typename Code>
void Fill(HWND combo, StringId texts, std::initializer_list<Code> codes, Code selected) {
  user::ClearItems(combo);
  for (const Code code : codes) user::AddItem(combo, LoadText(texts, CodeOf(code)), CodeOf(code));
  SelectCode(combo, selected);
}

}  // namespace

Rotation RotationOf(int escapement) {
  // The remainder keeps the sign of the dividend in C++, so a turn is added before the second one:
  // -kEighthTurn becomes kFullTurn - kEighthTurn, which gives HalfRight.
  escapement = (escapement % kFullTurn + kFullTurn) % kFullTurn;
  if (escapement == 0) return Rotation::None;
  // Angles between the offered ones are grouped, so going back through EscapementOf may change
  // them: half a turn gives Left, and Left gives a quarter turn.
  if (escapement <= kEighthTurn) return Rotation::HalfLeft;
  if (escapement <= 2 * kQuarterTurn) return Rotation::Left;
  return escapement < kFullTurn - kEighthTurn ? Rotation::Right : Rotation::HalfRight;
}

int16_t EscapementOf(Rotation rotation) { return kEscapements[CodeOf(rotation)]; }

int FindCode(HWND combo, LPARAM code) {
  for (int item = 0; item < user::GetItemCount(combo); ++item) {
    if (user::GetItemData(combo, item) == code) return item;
  }
  return user::kNoItem;
}

void FillSortOrders(HWND combo, SortOrder order) {
  using enum SortOrder;
  Fill(combo, StringId::SortOrders, {None, Ascending, Descending}, order);
}

void FillLegendPositions(HWND combo, LegendPosition position) {
  using enum LegendPosition;
  Fill(combo, StringId::LegendPositions, {None, Bottom, Top, Left, Right}, position);
}

void FillTickStyles(HWND combo, TickStyle style) {
  using enum TickStyle;
  Fill(combo, StringId::TickStyles, {None, Outside, Inside, Straddle}, style);
}

void FillScaleTypes(HWND combo, ScaleType type, bool withLogarithmic) {
  using enum ScaleType;
  if (withLogarithmic) {
    Fill(combo, StringId::ScaleTypes, {Linear, Log10, LogE}, type);
  } else {
    Fill(combo, StringId::ScaleTypes, {Linear}, type);
  }
}

void FillDataTypes(HWND combo, DataType type, bool withString) {
  using enum DataType;
  Fill(combo, StringId::DataTypes, {String, Number, Date, Time, DateTime}, type);
  // Removed after filling; the remaining items move up, which does no harm as they are found by
  // their data.
  if (!withString) user::DeleteItem(combo, FindCode(combo, CodeOf(String)));
}

void FillAlignments(HWND combo, HorizontalAlignment alignment) {
  using enum HorizontalAlignment;
  Fill(combo, StringId::Alignments, {Center, Left, Right}, alignment);
}

void FillRotations(HWND combo, Rotation rotation) {
  using enum Rotation;
  Fill(combo, StringId::Rotations, {None, HalfLeft, Left, HalfRight, Right}, rotation);
}

void FillRoundToUnits(HWND combo, DataType type) {
  using enum RoundToUnit;
  const auto fill = [combo](std::initializer_list<RoundToUnit> units) {
    // The last unit of each list is the one selected, so the default has to stay at the end:
    // Default for dates, Units for numbers.
    Fill(combo, StringId::RoundToUnits, units, *std::rbegin(units));
  };
  switch (type) {
    case DataType::String: fill({TextDefault}); break;
    case DataType::Number: fill({Units}); break;
    case DataType::DateTime:
      fill({Years, Months, Days, Hours, Minutes, Seconds, Microseconds, Default});
      break;
    case DataType::Date: fill({Years, Months, Days, Default}); break;
    case DataType::Time: fill({Hours, Minutes, Seconds, Microseconds, Default}); break;
    default: fill({Default}); break;
  }
  user::EnableWindow(combo, type != DataType::String && type != DataType::Number);
}

}  // namespace kxchart
