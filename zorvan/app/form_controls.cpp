#include "zorvan/app/form_controls.h"

#include <utility>

#include "user/controls.h"

namespace zorvan {
namespace {

constexpr uint32_t kControlStyle = user::WS_CHILD | user::WS_TABSTOP;

uint16_t MaskOf(const HtmlInput& textField) {
  const bool isNumber = textField.type == InputType::Int || textField.type == InputType::Float;
  return isNumber ? kDigits : kEveryCharacter;
}

uint32_t ButtonKindOf(const HtmlInput& input) {
  if (input.IsPushButton()) return user::BS_PUSHBUTTON | user::BS_NOPREFIX;
  return input.type == InputType::Radio ? user::BS_AUTORADIOBUTTON : user::BS_AUTOCHECKBOX;
}

}  // namespace

std::string CaptionOf(const HtmlInput& button) {
  if (!button.value.empty()) return button.value;
  return button.type == InputType::Submit ? "Submit" : "Reset";
}

bool FormControlPools::CreateFormControls(HWND view, HtmlPage& page, const PageView& fonts) {
  bool complete = true;
  std::string radioName;
  for (HtmlForm& form : page.m_forms) {
    for (HtmlSelect& select : form.selects) complete &= CreateSelect(view, select);
    for (HtmlTextArea& area : form.textAreas) {
      complete &= CreateEdit(view, area, kEveryCharacter | user::ES_MULTILINE, area.text);
    }
    for (HtmlInput& input : form.inputs) {
      if (input.IsTextField()) complete &= CreateEdit(view, input, MaskOf(input), input.value);
      if (input.IsToggle() || input.IsPushButton()) {
        complete &= CreateButton(view, input, radioName);
      }
    }
  }
  SetFonts(fonts);
  std::vector<HWND> tabOrder = {view};
  ListInPageOrder(page.m_elements, tabOrder);
  user::SetTabOrder(tabOrder);
  return complete;
}

void FormControlPools::ListInPageOrder(const ElementList& elements,
                                       std::vector<HWND>& controls) const {
  const auto add = [&](const FormField* field) {
    if (field != nullptr && field->HasControl()) controls.push_back(Control(field->controlId));
  };
  for (const HtmlElement& element : elements) {
    add(element.Get<HtmlInput>());
    add(element.Get<HtmlTextArea>());
    add(element.Get<HtmlSelect>());
    if (const auto* table = element.Get<HtmlTable>()) {
      for (const HtmlTableCell& cell : table->cells) ListInPageOrder(cell.elements, controls);
    }
  }
}

bool FormControlPools::CreateSelect(HWND view, HtmlSelect& select) {
  const int id = kFirstComboId + static_cast<int>(combos.size());
  if (select.HasControl() || id == kEndId) return true;
  HWND combo = user::CreateWindow(
      {user::kComboBoxClass, "", kControlStyle | user::CBS_DROPDOWNLIST, {}, view, id});
  if (combo == nullptr) return false;
  combos.push_back(combo);
  select.controlId = id;
  for (const HtmlOption& option : select.options) {
    user::AddItem(combo, option.text.empty() ? " " : option.text);
  }
  user::SelectItem(combo, 0);
  ShowSelectedOption(select);
  return true;
}

bool FormControlPools::CreateEdit(HWND view, FormField& field, uint16_t mask,
                                  std::string_view text) {
  const int id = kFirstEditId + static_cast<int>(edits.size());
  if (field.HasControl() || id == kFirstButtonId) return true;
  Edit& edit = edits.emplace_back();
  if (!edit.control.Create(kControlStyle | user::WS_BORDER | mask, {}, view, id)) {
    edits.pop_back();
    return false;
  }
  edit.kind = (mask & user::ES_MULTILINE) != 0 ? EditKind::TextArea : EditKind::Field;
  field.controlId = id;
  user::SetWindowText(edit.control.handle(), text);
  return true;
}

bool FormControlPools::CreateButton(HWND view, HtmlInput& input, std::string& radioName) {
  const int id = kFirstButtonId + static_cast<int>(buttons.size());
  if (input.HasControl() || id == kFirstComboId) return true;
  uint32_t style = kControlStyle | ButtonKindOf(input);
  if (input.type == InputType::Radio && std::exchange(radioName, input.name) != input.name) {
    style |= user::WS_GROUP;
  }
  const std::string caption = input.IsPushButton() ? CaptionOf(input) : "";
  HWND button = user::CreateWindow({user::kButtonClass, caption, style, {}, view, id});
  if (button == nullptr) return false;
  buttons.push_back(button);
  input.controlId = id;
  user::SetChecked(button, input.checked);
  return true;
}

void FormControlPools::ShowSelectedOption(const HtmlSelect& select) const {
  for (size_t index = select.options.size(); index-- > 0;) {
    if (!select.options[index].selected) continue;
    user::SelectItem(Control(select.controlId), static_cast<int>(index));
    return;
  }
}

HWND FormControlPools::Control(int id) const {
  const auto indexFrom = [id](int firstId) { return static_cast<size_t>(id - firstId); };
  if (indexFrom(kFirstEditId) < edits.size()) {
    return edits[indexFrom(kFirstEditId)].control.handle();
  }
  if (indexFrom(kFirstButtonId) < buttons.size()) return buttons[indexFrom(kFirstButtonId)];
  return indexFrom(kFirstComboId) < combos.size() ? combos[indexFrom(kFirstComboId)] : nullptr;
}

void FormControlPools::Place(std::span<const ControlPlacement> placements,
                             const gdi::Rect& visibleArea) const {
  for (const auto& [id, rect] : placements) {
    HWND control = Control(id);
    if (rect.Intersects(visibleArea)) {
      user::MoveWindow(control, rect);
      user::ShowWindow(control, user::SW_SHOW);
    } else {
      // The keys go on scrolling the page, and not to whichever control comes next.
      if (user::GetFocus() == control) user::SetFocus(user::GetParent(control));
      user::ShowWindow(control, user::SW_HIDE);
    }
  }
}

void FormControlPools::SetFonts(const PageView& fonts) const {
  for (const Edit& edit : edits) {
    const auto& font = edit.kind == EditKind::TextArea ? fonts.m_fixedFont : fonts.m_normalFont;
    user::SetWindowFont(edit.control.handle(), font.get());
  }
  for (HWND button : buttons) user::SetWindowFont(button, fonts.m_normalFont.get());
  for (HWND combo : combos) user::SetWindowFont(combo, fonts.m_normalFont.get());
}

void FormControlPools::Reset(const HtmlForm& form) const {
  for (const HtmlSelect& select : form.selects) ShowSelectedOption(select);
  for (const HtmlTextArea& area : form.textAreas) {
    user::SetWindowText(Control(area.controlId), area.text);
  }
  for (const HtmlInput& input : form.inputs) {
    if (input.IsToggle()) user::SetChecked(Control(input.controlId), input.checked);
    if (input.IsTextField()) user::SetWindowText(Control(input.controlId), input.value);
  }
}

std::string FormControlPools::ReadBack(HtmlInput& textField) const {
  std::string text = user::GetWindowText(Control(textField.controlId));
  if (textField.HasControl()) {
    textField.initialValue = text.substr(0, static_cast<size_t>(textField.size));
  }
  return text;
}

std::string FormControlPools::ReadBack(HtmlTextArea& area) const {
  std::string text = user::GetWindowText(Control(area.controlId));
  area.initialText = text.substr(0, area.Capacity());
  return text;
}

const HtmlOption* FormControlPools::ReadBack(HtmlSelect& select) const {
  if (!select.HasControl()) return nullptr;
  const int index = user::GetSelectedItem(Control(select.controlId));
  const HtmlOption* chosen =
      index != user::kNoItem ? &select.options.at(static_cast<size_t>(index)) : nullptr;
  for (HtmlOption& option : select.options) option.initiallySelected = &option == chosen;
  return chosen;
}

bool FormControlPools::ReadBackCheck(HtmlInput& toggle) const {
  return toggle.checkState = user::IsChecked(Control(toggle.controlId));
}

}  // namespace zorvan
