/*
 * Reads BMP files from memory, either for their description alone or as a decoded bitmap.
 * ReadLayout checks the headers, sizes and colour table and settles where the pixel data lies;
 * both public functions start there and return nothing if it refuses the file. Decoder then turns
 * plain or run-length data into pixels, relying on those checks for its bounds. Its row and column
 * form a cursor that Put and NextRow advance in file order.
 */
#include "gdi/dib.h"

#include <cstdlib>

#include "kernel/bytes.h"
#include "platform/os/gdi/tables.h"

namespace gdi {
namespace {

constexpr std::string_view kSignature = "BM";
constexpr size_t kColorEntrySize = 4;
constexpr int kDeepestIndexed = 8;

// The values are those stored in the file, read straight into this type. Others can therefore
// occur, and IsSupported rejects them after its switch.
enum class Compression : uint32_t { None, RunLength8, RunLength4 };

/// What follows a count of 0 in run-length data; any greater value announces literal pixels.
enum class Escape : uint8_t { EndOfRow, EndOfPicture, Jump };

struct Layout {
  DibInfo info;
  Compression compression = Compression::None;
  bool topDown = false;
};

bool IsSupported(int bitsPerPixel, Compression compression) {
  switch (compression) {
    case Compression::None:
      return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 ||
             bitsPerPixel == 32;
    case Compression::RunLength8: return bitsPerPixel == 8;
    case Compression::RunLength4: return bitsPerPixel == 4;
  }
  return false;
}

/// Keeps a few bytes from claiming a huge picture: two bytes make at most 255 pixels, and only
/// jumps, which real files use sparingly, do better.
bool IsPlausibleRunLength(const DibInfo& info) {
  constexpr size_t kPixelsPerByte = 1024;
  return static_cast<size_t>(int64_t{info.size.width} * info.size.height) <=
         info.pixelBytes * kPixelsPerByte;
}

std::vector<COLORREF> ReadColorTable(std::string_view table, int bitsPerPixel, uint32_t used) {
  if (bitsPerPixel > kDeepestIndexed) return {};
  // The count is limited by the depth, by the bytes present and, unless it is 0, by the header's
  // own count. A 4-bit picture with a 40-byte table and no stated count gets 10 colours, not 16.
  size_t count = std::min(size_t{1} << bitsPerPixel, table.size() / kColorEntrySize);
  if (used != 0) count = std::min<size_t>(count, used);
  kernel::ByteReader in(table);
  std::vector<COLORREF> colors(count);
  for (COLORREF& color : colors) color = FromPixel(in.Get<uint32_t>());
  return colors;
}

std::optional<Layout> ReadLayout(std::string_view file) {
  Layout layout;
  DibInfo& info = layout.info;
  kernel::ByteReader in(file);
  if (in.GetBytes(kSignature.size()) != kSignature) return std::nullopt;
  in.Skip(sizeof(uint32_t) + 2 * sizeof(uint16_t));  // the file's size and two reserved words
  info.pixelOffset = in.Get<uint32_t>();
  const size_t headerSize = in.Get<uint32_t>();
  // Widened to 64 bits so that neither negating the lowest 32-bit height nor multiplying the two
  // sides can overflow.
  const int64_t width = in.Get<int32_t>();
  const int64_t height = in.Get<int32_t>();
  const uint16_t planes = in.Get<uint16_t>();
  info.bitsPerPixel = in.Get<uint16_t>();
  layout.compression = in.Get<Compression>();
  const size_t packedBytes = in.Get<uint32_t>();
  in.Skip(2 * sizeof(int32_t));  // the resolution
  const uint32_t colorsUsed = in.Get<uint32_t>();

  const size_t tableOffset = kBmpFileHeaderSize + headerSize;
  // The fields above were read without checks in between; this one test of the reader covers them
  // all before any is used.
  if (!in.Ok() || headerSize < kBmpInfoHeaderSize || tableOffset > info.pixelOffset ||
      info.pixelOffset > file.size() || planes != 1 ||
      !IsSupported(info.bitsPerPixel, layout.compression) || width <= 0 || height == 0 ||
      width * std::abs(height) > kMaxBitmapPixels) {
    return std::nullopt;
  }
  layout.topDown = height < 0;
  info.size = {static_cast<int32_t>(width), static_cast<int32_t>(std::abs(height))};
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16
  // bytes.
  info.stride = static_cast<size_t>((info.bitsPerPixel * width + 31) / 32 * 4);
  info.colors = ReadColorTable(file.substr(tableOffset, info.pixelOffset - tableOffset),
                               info.bitsPerPixel, colorsUsed);
  if (info.bitsPerPixel <= kDeepestIndexed && info.colors.empty()) return std::nullopt;

  const size_t available = file.size() - info.pixelOffset;
  if (layout.compression == Compression::None) {
    info.pixelBytes = info.stride * static_cast<size_t>(info.size.height);
  } else {
    // A stated size of 0 means that the data runs to the end of the file.
    info.pixelBytes = packedBytes != 0 ? packedBytes : available;
    if (!IsPlausibleRunLength(info)) return std::nullopt;
  }
  return info.pixelBytes <= available ? std::optional(layout) : std::nullopt;
}

// Keeps references to the layout, which must outlive it. Decode moves the bitmap out, so a decoder
// serves once.
class Decoder {
 public:
  explicit Decoder(const Layout& layout) : layout_(layout), info_(layout.info) {
    const auto count = static_cast<size_t>(int64_t{info_.size.width} * info_.size.height);
    // Filled with colour 0 beforehand, which is what remains wherever run-length data jumps, stops
    // early or is cut short. Without a colour table that is black.
    bitmap_ = {info_.size, false, std::vector(count, TableEntry(0))};
  }

  Bitmap Decode(std::string_view data) && {
    if (layout_.compression == Compression::None) {
      DecodePlain(data);
    } else {
      DecodeRuns(kernel::ByteReader(data));
    }
    return std::move(bitmap_);
  }

 private:
  void DecodePlain(std::string_view data) {
    // Needs exactly stride times height bytes, as CreateDibBitmap cuts them; a partial last row
    // would make PixelIn read past the end.
    for (; !data.empty(); data.remove_prefix(info_.stride)) {
      for (int32_t i = 0; i < info_.size.width; ++i) Put(PixelIn(data, static_cast<size_t>(i)));
      NextRow();
    }
  }

  void DecodeRuns(kernel::ByteReader in) {
    const auto pixelsPerByte = static_cast<size_t>(8 / info_.bitsPerPixel);
    while (row_ < info_.size.height) {
      const size_t count = in.Get<uint8_t>();
      const std::string_view value = in.GetBytes(1);
      if (!in.Ok()) return;
      const auto escape = static_cast<Escape>(value.front());
      if (count != 0) {
        // In 4-bit data the two halves of the byte alternate: count 5 with value 0x12 gives 1, 2,
        // 1, 2, 1.
        for (size_t i = 0; i < count; ++i) Put(PixelIn(value, i % pixelsPerByte));
      } else if (escape == Escape::EndOfRow) {
        NextRow();
      } else if (escape == Escape::EndOfPicture) {
        return;
      } else if (escape == Escape::Jump) {
        column_ += in.Get<uint8_t>();
        // May land below the picture; the loop condition then ends decoding before another Put.
        row_ += in.Get<uint8_t>();
      } else {
        const auto length = static_cast<size_t>(escape);
        // Literals are padded to an even number of bytes: 5 pixels of 4 bits take 3 bytes, and the
        // Skip below passes over a fourth.
        const std::string_view literal = in.GetBytes((length + pixelsPerByte - 1) / pixelsPerByte);
        for (size_t i = 0; in.Ok() && i < length; ++i) Put(PixelIn(literal, i));
        in.Skip(literal.size() % 2);
      }
    }
  }

  uint32_t TableEntry(size_t index) const {
    return index < info_.colors.size() ? ToPixel(info_.colors[index]) : kBlackPixel;
  }

  uint32_t PixelIn(std::string_view packed, size_t index) const {
    const auto depth = static_cast<size_t>(info_.bitsPerPixel);
    // The leftmost pixel sits in the highest bits. At depth 1, index 10 is in byte 1 with a shift
    // of 5. Deeper pixels are stored blue, green, red, and a fourth byte is ignored.
    const auto* bytes = reinterpret_cast<const uint8_t*>(packed.data()) + index * depth / 8;
    if (depth > kDeepestIndexed) return ToPixel(Rgb(bytes[2], bytes[1], bytes[0]));
    const size_t shift = 8 - depth - index * depth % 8;
    return TableEntry((*bytes >> shift) & ((1U << depth) - 1));
  }

  void Put(uint32_t pixel) {
    // Unless the picture is top-down, its first stored row is the bottom one: with height 10, row
    // 0 goes to y 9.
    const int64_t y = layout_.topDown ? row_ : info_.size.height - 1 - row_;
    // Pixels beyond the right edge are dropped; without this test they would spill into a
    // neighbouring row or past the buffer.
    if (column_ < info_.size.width) {
      bitmap_.pixels[static_cast<size_t>(y * info_.size.width + column_++)] = pixel;
    }
  }

  void NextRow() {
    column_ = 0;
    ++row_;
  }

  const Layout& layout_;
  const DibInfo& info_;
  Bitmap bitmap_;
  int64_t column_ = 0;
  int64_t row_ = 0;
};

}  // namespace

std::optional<DibInfo> ReadDibInfo(std::string_view bmpFile) {
  std::optional<Layout> layout = ReadLayout(bmpFile);
  return layout ? std::optional(std::move(layout->info)) : std::nullopt;
}

HBITMAP CreateDibBitmap(std::string_view bmpFile) {
  const std::optional<Layout> layout = ReadLayout(bmpFile);
  if (!layout) return nullptr;
  const std::string_view data = bmpFile.substr(layout->info.pixelOffset, layout->info.pixelBytes);
  return Bitmaps().Add(std::make_shared<Bitmap>(Decoder(*layout).Decode(data)));
}

}  // namespace gdi
