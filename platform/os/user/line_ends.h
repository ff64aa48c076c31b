// Qt ends lines with LF; our side ends them with CR LF.
#pragma once

#include "platform/os/gdi/qt/bridge.h"

namespace user {

inline QString ToQtLines(std::string_view text) {
  return gdi::qt::ToQString(text).replace("\r\n", "\n");
}

inline std::string FromQtLines(QString text) {
  return gdi::qt::FromQString(text.replace("\r\n", "\n").replace("\n", "\r\n"));
}

}  // namespace user
