#pragma once

#include <string>
#include <string_view>

#include "zorvan/app/form_controls.h"

namespace zorvan {

struct FormSubmission {
  std::string action;  ///< A complete, normalised address.
  std::string query;
};

/// Reads the form's controls back into its records, and builds what a transfer would send.
FormSubmission SubmitForm(HtmlForm& form, const FormControlPools& controls,
                          std::string_view pageAddress);

}  // namespace zorvan
