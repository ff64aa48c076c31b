#pragma once

#include <cstdint>

#include "framework/window.h"

namespace zorvan {

/// The classes of characters. A mask accepts those with which it has a bit in common.
enum CharacterClass : uint16_t {
  kDigits = 0x1000,
  kLetters = 0x2000,
  kOtherCharacters = 0x4000,
  kDialSigns = 0x8000,  ///< '#', '*', ',' and '-'
  kEveryCharacter = 0xF000,
};

/// An edit control that refuses typed characters outside a set of classes, and whose whole number a
/// spin control can step.
class FilteredEdit : public framework::Window {
 public:
  /// What the parent is told of refused input. By answering kNoBeep it silences the warning.
  static constexpr uint16_t kBadInput = 0x8000;
  static constexpr LRESULT kNoBeep = -1;

  /// The low word of the style is the mask; its bit ES_MULTILINE makes the control multi-line.
  bool Create(uint32_t style, const gdi::Rect& rect, HWND parent, int id);

  /// Takes over the parent's control with that id. False when there is none.
  bool SubclassDlgItem(int id, HWND parent, uint16_t characterMask);

 protected:
  void OnChar(char character) override;
  void OnVScroll(const user::Scroll& request) override;
  virtual void OnBadInput();

 private:
  uint16_t mask = 0;
};

}  // namespace zorvan
