#pragma once

#include <string_view>

#include "zorvan/app/application.h"

namespace zorvan {

enum class OpenMode {
  Link,    ///< A clicked link, which may lead to an image too.
  Named,   ///< An address that the user typed or picked.
  Reload,  ///< As Named, but a page is read again although it is open.
};

/// Opens a local address by its extension: in an outside program, as a sound, or as a page. Any
/// other address is left alone. The result is that of opening a page.
Opened OpenUrl(CDorvelApp& app, std::string_view address, OpenMode mode);

}  // namespace zorvan
