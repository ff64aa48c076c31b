#pragma once

#include <string>
#include <string_view>

#include "zorvan/app/form_controls.h"
#include "zorvan/html/page.h"

namespace zorvan {

/// The page as plain text with CR LF line ends, under its address, in the encoding that the page
/// came in: Windows-1252, or UTF-8 for a page that was read from UTF-8. Its fields show what their
/// controls hold now, which is also read back into their records. Tables and date fields are left
/// out.
std::string ExportText(HtmlPage& page, std::string_view address, const FormControlPools& controls);

}  // namespace zorvan
