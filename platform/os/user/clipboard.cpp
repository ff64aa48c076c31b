/*
 * Reads and writes text and bitmaps on the system clipboard through Qt, and numbers the registered
 * clipboard formats. A Clipboard object takes a shared flag when it is made and returns it when it
 * ends; if another object holds the flag, its methods refuse. Qt replaces the contents as a whole,
 * so setting text or a bitmap passes the other one along.
 */
#include "user/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/ascii.h"
#include "platform/os/user/line_ends.h"
#include "platform/os/user/window_table.h"

namespace user {
namespace {

constexpr uint16_t kFirstRegisteredFormat = 0xC000;

struct FormatNames {
  std::vector<std::string> names;
};

struct Desktop {
  Desktop() {
    StartToolkit();
    clipboard = QGuiApplication::clipboard();
    // Counts each change that Qt reports, whether this program made it or another.
    QObject::connect(clipboard, &QClipboard::dataChanged, [this] { ++sequence; });
  }

  /// Qt replaces the contents as a whole, so the format that stays is handed over again.
  void Offer(const std::optional<QString>& text, const QImage& image) const {
    auto data = std::make_unique<QMimeData>();
    if (text) data->setText(*text);
    if (!image.isNull()) data->setImageData(image);
    // The clipboard takes ownership of the data.
    clipboard->setMimeData(data.release());
  }

  std::optional<QString> Text() const {
    const QMimeData* data = clipboard->mimeData();
    return data != nullptr && data->hasText() ? std::optional(data->text()) : std::nullopt;
  }

  QClipboard* clipboard;
  uint32_t sequence = 0;
  bool open = false;
};

}  // namespace

uint16_t RegisterClipboardFormat(std::string_view name) {
  auto& names = Lasting<FormatNames>().names;
  auto found = std::ranges::find_if(
      names, [name](const std::string& known) { return kernel::EqualsIgnoringCase(known, name); });
  if (found == names.end()) found = names.emplace(found, name);
  // The number is the base plus the position in the list, so entries must never be removed or
  // reordered. The first name gets 0xC000 and the third 0xC002; a name that differs only in case
  // gets the old number.
  return static_cast<uint16_t>(kFirstRegisteredFormat + (found - names.begin()));
}

uint32_t GetClipboardSequenceNumber() { return Lasting<Desktop>().sequence; }

// The exchange sets the flag and tells whether it was set before, so a second object made
// meanwhile stays closed.
Clipboard::Clipboard() : open_(!std::exchange(Lasting<Desktop>().open, true)) {}

Clipboard::~Clipboard() {
  // Only the holder clears the flag; otherwise an object that failed to open would release it for
  // the one that did.
  if (open_) Lasting<Desktop>().open = false;
}

bool Clipboard::Empty() {
  if (open_) Lasting<Desktop>().Offer(std::nullopt, {});
  return open_;
}

bool Clipboard::SetText(std::string_view text) {
  const auto& desktop = Lasting<Desktop>();
  // The image is fetched as an argument, before Offer replaces the contents it comes from.
  if (open_) desktop.Offer(ToQtLines(text), desktop.clipboard->image());
  return open_;
}

bool Clipboard::SetBitmap(HBITMAP bitmap) {
  const QImage image = gdi::qt::ToImage(bitmap);
  // A bitmap that yields no image is refused, and the contents stay as they were.
  if (!open_ || image.isNull()) return false;
  const auto& desktop = Lasting<Desktop>();
  desktop.Offer(desktop.Text(), image);
  return true;
}

std::optional<std::string> Clipboard::GetText() const {
  const auto text = open_ ? Lasting<Desktop>().Text() : std::nullopt;
  return text ? std::optional(FromQtLines(*text)) : std::nullopt;
}

HBITMAP Clipboard::GetBitmap() const {
  return open_ ? gdi::qt::CreateBitmap(Lasting<Desktop>().clipboard->image()) : nullptr;
}

}  // namespace user
