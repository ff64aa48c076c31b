#include "zorvan/app/form_submission.h"

#include "zorvan/app/address.h"

namespace zorvan {
namespace {

void AppendQuery(std::string& query, const FormField& field, std::string_view value) {
  if (field.name.empty()) return;
  if (!query.empty()) query += '&';
  query += field.name + '=' + UrlEncode(value);
}

void AppendInput(std::string& query, HtmlInput& input, const FormControlPools& controls) {
  if (input.type == InputType::Hidden) AppendQuery(query, input, input.value);
  if (input.IsToggle() && controls.ReadBackCheck(input)) {
    AppendQuery(query, input, input.value.empty() ? "on" : input.value);
  }
  if (input.IsTextField() && !controls.ReadBack(input).empty()) {
    AppendQuery(query, input, input.initialValue);
  }
}

}  // namespace

FormSubmission SubmitForm(HtmlForm& form, const FormControlPools& controls,
                          std::string_view pageAddress) {
  std::string query;
  for (HtmlSelect& select : form.selects) {
    if (const HtmlOption* chosen = controls.ReadBack(select)) {
      AppendQuery(query, select, chosen->value.empty() ? chosen->text : chosen->value);
    }
  }
  for (HtmlTextArea& area : form.textAreas) {
    if (!controls.ReadBack(area).empty()) AppendQuery(query, area, area.initialText);
  }
  for (HtmlInput& input : form.inputs) AppendInput(query, input, controls);
  return {NormalizeUrl(CompleteUrl(form.action, pageAddress)), query};
}

}  // namespace zorvan
