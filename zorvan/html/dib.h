// The pictures of a page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "gdi/bitmap.h"
#include "gdi/palette.h"

namespace zorvan {

/// The colours of the pictures and backgrounds on show. While it is empty, there is no palette.
gdi::Palette& SharedPalette();

struct DibData;

/// A picture as a device-independent image, a device bitmap made from that, or both. Copies share
/// them. Without either it has no size and no colours, and draws nothing.
class SharedDib {
 public:
  SharedDib();

  /// Captures a rectangle of the source's device bitmap. A negative corner counts as 0, and a side
  /// of 0 means the source's; the size is cut to what the source has.
  SharedDib(HDC dc, const SharedDib& source, gdi::Point corner, gdi::Size size);

  SharedDib(const SharedDib&) = default;
  SharedDib& operator=(const SharedDib&) = default;
  virtual ~SharedDib() = default;

  /// These fail, unless a derived class knows a file format.
  virtual bool Read(std::istream&) { return false; }
  virtual bool Load(const std::filesystem::path&) { return false; }
  virtual bool Save(const std::filesystem::path&) const { return false; }

  /// As many as the image's depth allows; 0 above 8 bits a pixel.
  virtual int GetColorCount() const;

  int32_t GetWidth() const;
  int32_t GetHeight() const;

  /// Leaves the picture to the other copies.
  void Reset();

  /// Adds the image's distinct colours to SharedPalette(), as far as they fit.
  void MakePalette();

  /// Makes the device bitmap anew from the image, if there is one. The picture owns the result.
  HBITMAP MakeBitmap();

  /// Makes the image from the device bitmap, if there is only that.
  void BitmapToDib();

  /// Copies the part at `from` to `to`. A side of 0 means the picture's own.
  void Draw(HDC dc, gdi::Point from, gdi::Point to, gdi::Size size = {},
            gdi::RasterOp op = gdi::RasterOp::SrcCopy);

  /// Covers `area` with whole tiles, on a grid that has a corner `offset` before the area's.
  void DrawTiled(HDC dc, gdi::Point offset, const gdi::Rect& area, gdi::Size tile = {},
                 gdi::RasterOp op = gdi::RasterOp::SrcCopy);

  /// Writes the image as a BMP file.
  bool WriteBmp(std::ostream& out) const;

 protected:
  /// Takes a whole BMP file as the image, unless it is damaged.
  bool Adopt(std::string bmpFile);

  const DibData& data() const { return *m_data; }

 private:
  HBITMAP PrepareToDraw();
  gdi::Size OrOwnSize(gdi::Size size) const;

  std::shared_ptr<DibData> m_data;
};

/// A picture that is read from and saved as BMP files. A failed read leaves it empty.
class DibImage final : public SharedDib {
 public:
  bool Read(std::istream& in) override;
  bool Load(const std::filesystem::path& path) override;
  bool Save(const std::filesystem::path& path) const override;

  /// Takes over a whole BMP file, such as the converters return.
  bool LoadFromMemory(std::string bmpFile);

  /// As many as its colour table has.
  int GetColorCount() const override;
};

}  // namespace zorvan
