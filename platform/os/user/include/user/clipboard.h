// The desktop's clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/types.h"

namespace user {

enum ClipboardFormat : uint16_t { CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3 };

/// A number for a format's name: the same for the same name, ignoring case. Does not start Qt.
uint16_t RegisterClipboardFormat(std::string_view name);

/// Changes whenever anyone changes the clipboard's contents.
uint32_t GetClipboardSequenceNumber();

/// Holds the clipboard open for a scope. Only one can do so at a time; any other is false, and its
/// operations fail.
class Clipboard {
 public:
  Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard();

  explicit operator bool() const { return open_; }

  bool Empty();

  /// Each adds its format to what the clipboard holds. Line ends are CR LF on our side.
  bool SetText(std::string_view text);

  /// Copies the pixels; the caller keeps the bitmap, which may be selected into a context.
  bool SetBitmap(HBITMAP bitmap);

  std::optional<std::string> GetText() const;

  /// A new bitmap that the caller deletes, or null.
  HBITMAP GetBitmap() const;

 private:
  bool open_;
};

}  // namespace user
