/*
 * Holds pictures as BMP bytes and draws them through device bitmaps that are made on first use.
 * Loading checks the bytes and stores them with their description; drawing first adds the colours
 * to the shared palette, then makes the bitmap, and later draws reuse both. All of this lives in
 * one shared record, so what one copy prepares serves the others. Reset gives a picture a fresh
 * record, which is how loading avoids changing its copies.
 */
#include "zorvan/html/dib.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "gdi/dib.h"
#include "kernel/bytes.h"
#include "kernel/file.h"

namespace zorvan {

struct DibData {
  std::string file;   ///< The image as a whole BMP file; empty when there is none.
  gdi::DibInfo info;  ///< Only the size, when there is no image.
  gdi::Owned<HBITMAP> bitmap;
  // Keeps later draws, by any copy, from adding the same colours again.
  bool inPalette = false;
};

namespace {

constexpr int kDeepestIndexed = 8;
// Serves as an area in pixels when deciding whether a tile is tiny, and as the longest side of a
// block.
constexpr int32_t kSmallestTile = 64;

int32_t FloorModulo(int32_t value, int32_t divisor) {
  // Never negative for a positive divisor: -3 by 10 gives -3, then 7, where plain % would stay at
  // -3.
  return (value % divisor + divisor) % divisor;
}

gdi::Owned<HBITMAP> CopyPart(HDC dc, HBITMAP source, gdi::Point corner, gdi::Size size) {
  gdi::Owned copy(gdi::CreateCompatibleBitmap(dc, size));
  const gdi::Owned memory(gdi::CreateCompatibleDC(dc));
  gdi::SelectObject(memory.get(), copy.get());
  gdi::DrawBitmap(memory.get(), gdi::Rect::At({}, size), source, gdi::Rect::At(corner, size));
  return copy;
}

// Both tile sides must be positive, or the loops would not end. The last tiles may reach past the
// area's right and bottom edges.
void CoverWithTiles(HDC dc, gdi::Point first, const gdi::Rect& area, HBITMAP bitmap, gdi::Size tile,
                    gdi::RasterOp op) {
  for (int32_t x = first.x; x < area.right; x += tile.width) {
    for (int32_t y = first.y; y < area.bottom; y += tile.height) {
      gdi::DrawBitmap(dc, gdi::Rect::At({x, y}, tile), bitmap, gdi::Rect::At({}, tile), op);
    }
  }
}

}  // namespace

gdi::Palette& SharedPalette() {
  static gdi::Palette palette;
  return palette;
}

SharedDib::SharedDib() : m_data(std::make_shared<DibData>()) {}

SharedDib::SharedDib(HDC dc, const SharedDib& source, gdi::Point corner, gdi::Size size)
    : SharedDib() {
  corner = {std::max(corner.x, 0), std::max(corner.y, 0)};
  // A side of 0 is filled in before the cut: at corner 30 of a source 100 wide it becomes 100,
  // then 70.
  size = source.OrOwnSize(size);
  size = {std::min(size.width, source.GetWidth() - corner.x),
          std::min(size.height, source.GetHeight() - corner.y)};
  if (size.width <= 0 || size.height <= 0) return;
  m_data->info.size = size;
  // Preparing is not const, so it runs on a copy. That shares the record, and the source keeps the
  // bitmap made here.
  m_data->bitmap = CopyPart(dc, SharedDib(source).PrepareToDraw(), corner, size);
}

int SharedDib::GetColorCount() const {
  const int depth = m_data->info.bitsPerPixel;
  // Four bits give 16 colours. Without an image the depth of 0 gives none.
  return depth > 0 && depth <= kDeepestIndexed ? 1 << depth : 0;
}

int32_t SharedDib::GetWidth() const { return m_data->info.size.width; }
int32_t SharedDib::GetHeight() const { return m_data->info.size.height; }

void SharedDib::Reset() { m_data = std::make_shared<DibData>(); }

void SharedDib::MakePalette() {
  std::vector<COLORREF> distinct;
  for (const COLORREF color : m_data->info.colors) {
    if (std::ranges::find(distinct, color) == distinct.end()) distinct.push_back(color);
  }
  SharedPalette().Append(distinct);
  m_data->inPalette = true;
}

HBITMAP SharedDib::MakeBitmap() {
  // Without BMP bytes, a captured bitmap is left as it is and returned.
  if (!m_data->file.empty()) m_data->bitmap.reset(gdi::CreateDibBitmap(m_data->file));
  return m_data->bitmap.get();
}

void SharedDib::BitmapToDib() {
  if (m_data->file.empty() && m_data->bitmap) Adopt(gdi::GetDib(m_data->bitmap.get()));
}

void SharedDib::Draw(HDC dc, gdi::Point from, gdi::Point to, gdi::Size size, gdi::RasterOp op) {
  size = OrOwnSize(size);
  gdi::DrawBitmap(dc, gdi::Rect::At(to, size), PrepareToDraw(), gdi::Rect::At(from, size), op);
}

void SharedDib::DrawTiled(HDC dc, gdi::Point offset, const gdi::Rect& area, gdi::Size tile,
                          gdi::RasterOp op) {
  const HBITMAP bitmap = PrepareToDraw();
  tile = OrOwnSize(tile);
  if (!bitmap || tile.width <= 0 || tile.height <= 0) return;
  // Starts at or before the area's corner: with tiles 32 wide, an offset of 70 leaves 6, so the
  // first tile begins 6 pixels to the left.
  const gdi::Point first{area.left - FloorModulo(offset.x, tile.width),
                         area.top - FloorModulo(offset.y, tile.height)};
  // Multiplied in 64 bits, since two large sides could overflow 32.
  const bool isTiny = tile.width * int64_t{tile.height} < kSmallestTile;
  if (!isTiny) return CoverWithTiles(dc, first, area, bitmap, tile, op);

  // A window holds millions of tiny tiles, so they go on in blocks.
  const gdi::Size block{kSmallestTile / tile.width * tile.width,
                        kSmallestTile / tile.height * tile.height};
  const gdi::Owned blockBitmap(gdi::CreateCompatibleBitmap(nullptr, block));
  const gdi::Owned memory(gdi::CreateCompatibleDC(dc));
  gdi::SelectObject(memory.get(), blockBitmap.get());
  // Filled by plain copying; `op` is applied once, when the blocks are drawn.
  CoverWithTiles(memory.get(), {}, gdi::Rect::At({}, block), bitmap, tile, gdi::RasterOp::SrcCopy);
  CoverWithTiles(dc, first, area, blockBitmap.get(), block, op);
}

bool SharedDib::WriteBmp(std::ostream& out) const {
  if (m_data->file.empty()) return false;
  const gdi::DibInfo& info = m_data->info;
  // The file header is written afresh and the stored one skipped. Bytes after the pixels are
  // dropped: an offset of 1078 and 10000 pixel bytes give a file of 11078.
  const size_t fileSize = info.pixelOffset + info.pixelBytes;
  kernel::ByteWriter header;
  header.PutBytes("BM");
  header.Put<uint32_t>(static_cast<uint32_t>(fileSize));
  header.Fill(2 * sizeof(uint16_t));
  header.Put<uint32_t>(static_cast<uint32_t>(info.pixelOffset));
  out << header.Bytes() << std::string_view(m_data->file).substr(0, fileSize).substr(header.Size());
  return out.flush().good();
}

bool SharedDib::Adopt(std::string bmpFile) {
  std::optional<gdi::DibInfo> info = gdi::ReadDibInfo(bmpFile);
  // Returns before anything is stored, so damaged bytes leave the record untouched.
  if (!info) return false;
  m_data->file = std::move(bmpFile);
  m_data->info = std::move(*info);
  return true;
}

HBITMAP SharedDib::PrepareToDraw() {
  if (!m_data->inPalette) MakePalette();
  return m_data->bitmap ? m_data->bitmap.get() : MakeBitmap();
}

gdi::Size SharedDib::OrOwnSize(gdi::Size size) const {
  return {size.width != 0 ? size.width : GetWidth(), size.height != 0 ? size.height : GetHeight()};
}

bool DibImage::Read(std::istream& in) {
  std::ostringstream bytes;
  // Reads from the start, wherever the stream stands. A stream that has failed yields no bytes,
  // and loading those fails.
  if (in.good() && in.seekg(0)) bytes << in.rdbuf();
  return LoadFromMemory(std::move(bytes).str());
}

bool DibImage::Load(const std::filesystem::path& path) {
  return LoadFromMemory(kernel::ReadFile(path).value_or(""));
}

bool DibImage::Save(const std::filesystem::path& path) const {
  std::ostringstream bytes;
  // The file is built in memory first, so a picture without an image never touches the one on
  // disk.
  return WriteBmp(bytes) && kernel::ReplaceFile(path, bytes.view());
}

bool DibImage::LoadFromMemory(std::string bmpFile) {
  // Detaches from the copies, which keep the old picture, and leaves this one empty if the bytes
  // are refused.
  Reset();
  return Adopt(std::move(bmpFile));
}

// Can be below the base's answer: an 8-bit image with a table of 20 colours gives 20, not 256.
int DibImage::GetColorCount() const { return static_cast<int>(data().info.colors.size()); }

}  // namespace zorvan
