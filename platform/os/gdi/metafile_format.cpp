// The stored form of a picture: a signature, the frame, and the operations, each after its index in
// Operation. Lists and texts follow their 32-bit lengths, and optional values a flag byte.

#include "gdi/metafile.h"
#include "kernel/bytes.h"
#include "platform/os/gdi/metafile_record.h"

namespace gdi {
namespace {

// Five bytes: four letters and a 1. The view leaves out the literal's closing zero, so that is
// neither written nor compared.
constexpr std::string_view kSignature = "KXMF\1";

// The fields of each record, listed once for both directions.
void Fields(auto& io, Point& v) { io(v.x, v.y); }
void Fields(auto& io, Size& v) { io(v.width, v.height); }
void Fields(auto& io, Rect& v) { io(v.left, v.top, v.right, v.bottom); }
void Fields(auto& io, Stroke& v) { io(v.style, v.width, v.color); }
void Fields(auto& io, Fill& v) { io(v.color, v.hatch, v.gaps); }
void Fields(auto& io, TextAlign& v) { io(v.horizontal, v.vertical); }
void Fields(auto& io, DrawLines& v) { io(v.points, v.stroke); }
void Fields(auto& io, DrawPolygon& v) { io(v.corners, v.stroke, v.fill); }
void Fields(auto& io, DrawEllipse& v) { io(v.box, v.stroke, v.fill); }
void Fields(auto& io, FillArea& v) { io(v.area, v.fill); }
void Fields(auto& io, InvertArea& v) { io(v.region); }
void Fields(auto& io, DrawPixels& v) { io(v.area, v.op); }
void Fields(auto& io, SetClip& v) { io(v.regions); }
void Fields(auto& io, Bitmap& v) { io(v.size, v.pixels); }

void Fields(auto& io, DrawString& v) {
  io(v.position, v.text, v.font, v.align, v.color, v.background, v.scaleX, v.scaleY);
}

void Fields(auto& io, LOGFONT& v) {
  io(v.lfHeight, v.lfWidth, v.lfEscapement, v.lfOrientation, v.lfWeight, v.lfItalic, v.lfUnderline,
     v.lfStrikeOut, v.lfCharSet, v.lfOutPrecision, v.lfClipPrecision, v.lfQuality,
     v.lfPitchAndFamily);
  for (char& character : v.lfFaceName) io(character);
}

// Works in both directions through a local list. A Writer stores the copied corners and gets an
// equal region back; a Reader starts from the blank region's empty list, appends what it reads,
// and the region is then built from that.
void Fields(auto& io, Region& v) {
  std::vector<Point> corners(v.corners().begin(), v.corners().end());
  io(corners);
  v = Region(corners);
}

// What a device may rely on.
constexpr bool IsValid(PenStyle v) { return v <= PenStyle::Null; }
constexpr bool IsValid(Hatch v) { return v <= Hatch::DiagonalCross; }
constexpr bool IsValid(RasterOp v) { return v <= RasterOp::SrcOver; }
constexpr bool IsValid(HorizontalAlign v) { return v <= HorizontalAlign::Right; }
constexpr bool IsValid(VerticalAlign v) { return v <= VerticalAlign::Bottom; }
// A NaN fails both comparisons, and infinity fails the second. Zero has to be refused because the
// text renderer inverts a transform that contains these scales.
constexpr bool IsValid(float scale) { return scale > 0 && scale < 1e6F; }
// Plain integers have no forbidden values here. Enumerations are not std::integral, so they need
// the overloads above.
constexpr bool IsValid(std::integral auto) { return true; }

// Tells vectors and strings, which can be resized, from records, which go through Fields.
template <typename T>
concept List = requires(T list) {
  list.resize(0);
};

class Writer {
 public:
  explicit Writer(kernel::ByteWriter& out) : out_(out) {}
  // Inside the call even a temporary has a name, so it binds to the T& of Write. Const objects do
  // not fit, as Fields takes mutable references; callers therefore pass copies.
  void operator()(auto&&... values) { (Write(values), ...); }

 private:
  template <typename T>
  void Write(T& value) {
    if constexpr (kernel::Field<T>) {
      out_.Put<T>(value);
    } else if constexpr (List<T>) {
      out_.Put<uint32_t>(static_cast<uint32_t>(value.size()));
      for (auto& item : value) Write(item);
    } else {
      Fields(*this, value);
    }
  }

  // More specialised than the overload above, so it wins for optionals: one flag byte, then the
  // value only if there is one.
  template <typename T>
  void Write(std::optional<T>& value) {
    out_.Put<uint8_t>(value.has_value());
    if (value) Write(*value);
  }

  kernel::ByteWriter& out_;
};

// Fills values in place and remembers failure. Once a value is out of range, valid_ stays false,
// so callers may read a whole group and ask Ok() once afterwards.
class Reader {
 public:
  explicit Reader(kernel::ByteReader& in) : in_(in) {}
  void operator()(auto&... values) { (Read(values), ...); }
  bool Ok() const { return valid_ && in_.Ok(); }

 private:
  template <typename T>
  void Read(T& value) {
    if constexpr (kernel::Field<T>) {
      value = in_.Get<T>();
      valid_ = valid_ && IsValid(value);
    } else if constexpr (List<T>) {
      // Grown item by item, so that a false length costs no more than the bytes behind it.
      for (auto count = in_.Get<uint32_t>(); count > 0 && Ok(); --count) {
        value.push_back({});
        Read(value.back());
      }
    } else {
      Fields(*this, value);
    }
  }

  template <typename T>
  void Read(std::optional<T>& value) {
    // Any flag but zero means that a value follows. Zero leaves the optional as it was, which is
    // empty in a blank operation.
    if (in_.Get<uint8_t>() != 0) Read(value.emplace());
  }

  kernel::ByteReader& in_;
  bool valid_ = true;
};

// Turns a number known only at run time into a variant alternative by trying each index in turn: 2
// fails against 0 and 1, then builds alternative 2 with default fields. A number past the last
// alternative gives nullopt.
template <size_t kIndex = 0>
std::optional<Operation> BlankOperation(size_t index) {
  if constexpr (kIndex == std::variant_size_v<Operation>) {
    return std::nullopt;
  } else {
    return index == kIndex ? Operation(std::in_place_index<kIndex>)
                           : BlankOperation<kIndex + 1>(index);
  }
}

std::optional<MetafileRecord> ReadRecord(Reader& read) {
  uint8_t index = 0;
  read(index);
  std::optional<Operation> operation = BlankOperation(index);
  if (!operation) return std::nullopt;
  // The reader is visited by reference, so a failure inside the operation is still known to the
  // final Ok().
  std::visit(read, *operation);
  MetafileRecord record{std::move(*operation)};
  if (auto* transfer = std::get_if<DrawPixels>(&record.operation)) {
    auto bitmap = std::make_shared<Bitmap>();
    read(*bitmap);
    const auto [width, height] = bitmap->size;
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and match an empty pixel
    // list. A negative height cannot equal a count.
    if (width <= 0 || int64_t{width} * height != std::ssize(bitmap->pixels)) return std::nullopt;
    // The view points into the shared bitmap on the heap, so it survives moves of the record as
    // long as `pixels` travels with it.
    transfer->source = bitmap->View();
    record.pixels = std::move(bitmap);
  }
  return read.Ok() ? std::optional(std::move(record)) : std::nullopt;
}

}  // namespace

std::string GetMetafileBits(HMETAFILE metafile) {
  const Metafile* picture = Metafiles().Find(metafile);
  if (!picture) return {};
  kernel::ByteWriter out;
  out.PutBytes(kSignature);
  Writer write(out);
  write(Size(picture->frame), static_cast<uint32_t>(picture->records.size()));
  // A copy, because the writer needs mutable fields and the stored picture is const.
  for (MetafileRecord record : picture->records) {
    write(static_cast<uint8_t>(record.operation.index()));
    std::visit(write, record.operation);
    // Fields leaves out the source of a DrawPixels, so its bitmap comes straight after the
    // operation, where ReadRecord expects it.
    if (record.pixels) write(Bitmap(*record.pixels));
  }
  return out.Take();
}

// All or nothing: a wrong signature, an empty frame or one bad record gives nullptr, and the table
// gets the picture only after the last record has been read.
HMETAFILE CreateMetafileFromBits(std::string_view bits) {
  kernel::ByteReader in(bits);
  if (in.GetBytes(kSignature.size()) != kSignature) return nullptr;
  Reader read(in);
  Metafile picture;
  uint32_t count = 0;
  read(picture.frame, count);
  if (!read.Ok() || picture.frame.width <= 0 || picture.frame.height <= 0) return nullptr;
  for (; count > 0; --count) {
    std::optional<MetafileRecord> record = ReadRecord(read);
    if (!record) return nullptr;
    picture.records.push_back(std::move(*record));
  }
  return Metafiles().Add(std::make_shared<const Metafile>(std::move(picture)));
}

}  // namespace gdi
