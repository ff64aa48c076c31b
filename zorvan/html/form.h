// Forms and their fields. An attribute that a tag lacks is an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "zorvan/html/element.h"

namespace zorvan {

inline constexpr int kNoControl = -1;

struct FormField {
  std::string name;

  /// The child control that shows the field, set by whoever has made one. A select or a text area
  /// without a control takes no room on the page.
  int controlId = kNoControl;

  /// Where the control belongs, in page coordinates, as of the last full paint.
  gdi::Rect rect = kNotPlaced;

  bool HasControl() const { return controlId != kNoControl; }
};

enum class InputType : uint8_t {
  Text,
  Int,
  Float,
  Date,
  Url,
  CheckBox,
  Radio,
  Range,
  Image,
  Scribble,
  Audio,
  Submit,
  Reset,
  Hidden,
};

struct HtmlInput : FormField {
  InputType type = InputType::Text;
  int size = 50;  ///< At least 1.
  int maxLength = 9999;
  std::string value;  ///< Cut to `size`. With `checked`, what a reset puts back.
  bool checked = false;
  std::string initialValue;  ///< With `checkState`, what was last read from the control.
  bool checkState = false;
  bool disabled = false;
  bool error = false;
  std::string src;
  VerticalAlign align = VerticalAlign::Bottom;

  bool IsTextField() const { return type <= InputType::Url; }
  bool IsToggle() const { return type == InputType::CheckBox || type == InputType::Radio; }
  bool IsPushButton() const { return type == InputType::Submit || type == InputType::Reset; }
};

struct HtmlTextArea : FormField {
  std::string text;         ///< As it stands in the page; what a reset puts back.
  std::string initialText;  ///< What was last read from the control, cut to Capacity().
  int rows = 5;             ///< At least 1, like `cols`.
  int cols = 40;

  size_t Capacity() const { return static_cast<size_t>(cols + 2) * static_cast<size_t>(rows) - 1; }
};

struct HtmlOption {
  std::string value;
  std::string text;
  bool selected = false;           ///< In the page; what a reset puts back.
  bool initiallySelected = false;  ///< What was last read from the control.
};

struct HtmlSelect : FormField {
  std::vector<HtmlOption> options;
  bool multiple = false;
  int size = 5;
};

enum class FormMethod : uint8_t { Get = 1, Post };

/// The fields are in lists because elements point to them.
struct HtmlForm {
  std::string action;
  FormMethod method = FormMethod::Get;
  std::list<HtmlInput> inputs;
  std::list<HtmlTextArea> textAreas;
  std::list<HtmlSelect> selects;
};

}  // namespace zorvan
