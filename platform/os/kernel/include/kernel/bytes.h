// Little-endian file formats, field by field. Runs of bytes are held in std::string.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kernel {

static_assert(std::endian::native == std::endian::little);

template <typename T>
concept Field = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// A field at an address of any alignment.
template <Field T>
T Load(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

template <Field T>
void Store(void* address, std::type_identity_t<T> value) {
  std::memcpy(address, &value, sizeof value);
}

/// Builds a run of bytes. Each field's width is named: `out.Put<uint16_t>(count)`.
class ByteWriter {
 public:
  template <Field T>
  void Put(std::type_identity_t<T> value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  void PutBytes(std::string_view bytes) { bytes_.append(bytes); }
  void Fill(size_t count, char byte = '\0') { bytes_.append(count, byte); }

  /// Overwrites a field that was put earlier.
  template <Field T>
  void Patch(size_t offset, std::type_identity_t<T> value) {
    bytes_.replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
  }

  size_t Size() const { return bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }
  std::string Take() { return std::exchange(bytes_, {}); }

 private:
  std::string bytes_;
};

/// Reads untrusted bytes. A read past the end gives zeros or nothing and fails the reader for
/// good, so a whole record can be read first and checked once.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  template <Field T>
  T Get() {
    const std::string_view field = GetBytes(sizeof(T));
    return ok_ ? Load<T>(field.data()) : T{};
  }

  std::string_view GetBytes(size_t count) {
    if (count > Remaining()) ok_ = false;
    if (!ok_) return {};
    return bytes_.substr(std::exchange(position_, position_ + count), count);
  }

  void Skip(size_t count) { GetBytes(count); }

  bool Ok() const { return ok_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace kernel
