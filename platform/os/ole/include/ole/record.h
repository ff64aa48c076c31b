// Fields that the stored records of this layer and of servers share.
#pragma once

#include <algorithm>
#include <string_view>

#include "kernel/bytes.h"
#include "ole/picture.h"

namespace ole {

/// A run of bytes behind its 32-bit count.
inline void PutCounted(kernel::ByteWriter& out, std::string_view bytes) {
  out.Put<uint32_t>(static_cast<uint32_t>(bytes.size()));
  out.PutBytes(bytes);
}

inline std::string_view GetCounted(kernel::ByteReader& in) {
  return in.GetBytes(in.Get<uint32_t>());
}

inline void PutClass(kernel::ByteWriter& out, const CLSID& id) {
  for (const uint8_t byte : id.bytes) out.Put<uint8_t>(byte);
}

inline CLSID GetClass(kernel::ByteReader& in) {
  CLSID id;
  for (uint8_t& byte : id.bytes) byte = in.Get<uint8_t>();
  return id;
}

inline void PutSize(kernel::ByteWriter& out, SIZEL size) {
  out.Put<int32_t>(size.cx);
  out.Put<int32_t>(size.cy);
}

inline SIZEL GetSize(kernel::ByteReader& in) { return {in.Get<int32_t>(), in.Get<int32_t>()}; }

}  // namespace ole
