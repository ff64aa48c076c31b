// From files to pages.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "zorvan/html/page.h"

namespace zorvan {

/// Reads the bytes of a file, up to the first NUL, into an empty page. A file written in UTF-8 is
/// read as the Windows-1252 text that it holds (`kernel::Utf8PageToAnsi`), any other byte for
/// byte. Loads no image. Fails only when there is nothing to read; when memory runs out, the page
/// keeps what was read until then.
bool ParseHtmlFile(std::string_view bytes, HtmlPage& page);

/// Makes an empty page show one image file, or "[IMAGE]" when that cannot be loaded.
void OpenImageDocument(std::string_view dosPath, HtmlPage& page);

/// Makes an address complete and normal.
using AddressCompleter = std::function<std::string(std::string_view reference)>;

/// The image of an `img` tag: its complete address without the first seven characters and with
/// backslashes, such as `\c:\site\pic.gif`. Empty when the tag names none.
std::string GetImgSrcPath(std::string_view tagText, const AddressCompleter& complete);

}  // namespace zorvan
