#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "zorvan/app/filtered_edit.h"
#include "zorvan/html/form.h"
#include "zorvan/html/paint.h"

namespace zorvan {

/// What a submit or reset button says.
std::string CaptionOf(const HtmlInput& button);

/// The child controls of a view that show the fields of its page's forms. A field that finds its
/// pool full gets no control.
class FormControlPools {
 public:
  static constexpr int kFirstEditId = 10000;
  static constexpr int kFirstButtonId = 10080;
  static constexpr int kFirstComboId = 10205;
  static constexpr int kEndId = 10230;

  /// Gives a control, hidden at first, to each field that has none. False when one that had room
  /// could not be made.
  bool CreateFormControls(HWND view, HtmlPage& page, const PageView& fonts);

  /// Null for an id that is not in use.
  HWND Control(int id) const;
  bool IsButton(int id) const {
    return id >= kFirstButtonId && id < kFirstButtonId + std::ssize(buttons);
  }

  /// Moves the controls that lie within `visibleArea` to their places, and hides the others.
  void Place(std::span<const ControlPlacement> placements, const gdi::Rect& visibleArea) const;

  /// Text areas take the fixed-width font, and all other controls the normal one.
  void SetFonts(const PageView& fonts) const;

  /// Puts back what the page had in the form's fields.
  void Reset(const HtmlForm& form) const;

  /// Each returns what the field's control holds, and keeps as much of it in the record as fits.
  std::string ReadBack(HtmlInput& textField) const;
  std::string ReadBack(HtmlTextArea& area) const;
  const HtmlOption* ReadBack(HtmlSelect& select) const;
  bool ReadBackCheck(HtmlInput& toggle) const;

 private:
  enum class EditKind { Field, TextArea };

  struct Edit {
    FilteredEdit control;
    EditKind kind = EditKind::Field;
  };

  bool CreateSelect(HWND view, HtmlSelect& select);
  bool CreateEdit(HWND view, FormField& field, uint16_t mask, std::string_view text);
  bool CreateButton(HWND view, HtmlInput& input, std::string& radioName);
  void ListInPageOrder(const ElementList& elements, std::vector<HWND>& controls) const;
  void ShowSelectedOption(const HtmlSelect& select) const;

  std::deque<Edit> edits;
  std::vector<HWND> buttons;
  std::vector<HWND> combos;
};

}  // namespace zorvan
