#pragma once

#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kxrun/name_map.h"
#include "kxrun/pcode_buffer.h"
#include "kxrun/types.h"

namespace kxrun {

/// Refers to an entry of a constant pool.
using ConstantRef = uint32_t;
/// A position in a data area.
using DataOffset = uint32_t;

enum class ConstantKind : uint16_t {
  Text = 0,  ///< With its terminating zero.
  Words = 1,
  Longs = 2,
  Double = 4,
  Decimal = 5,
  DateTime = 6,
  SqlStatement = 9,
  HostVariables = 10,
  Fragment = 11,
  FieldReference = 12,
  RoutineReference = 13,  ///< Of a function or an event.
  ArrayList = 14,
  Create = 18,
};

struct FieldConstant {
  ConstantRef name = kNoReference;  ///< None for a field of a system class, whose number is fixed.
  MemberIndex number = 0;
  uint16_t reserved = 0;
};
static_assert(sizeof(FieldConstant) == 8);

struct RoutineConstant {
  MemberIndex number = 0;       ///< The index of a function, or the number of an event.
  Type qualifier = Type::None;  ///< The class whose routine is wanted, in place of an override.
  ConstantRef name = kNoReference;
};
static_assert(sizeof(RoutineConstant) == 8);

struct ArrayListConstant {
  uint16_t descriptor = 0;  ///< See `Descriptor::Word`.
  Type elementType = Type::None;
};
static_assert(sizeof(ArrayListConstant) == 4);

struct CreateConstant {
  ConstantRef name = kNoReference;
  Type type = Type::None;
  uint16_t reserved = 0;
};
static_assert(sizeof(CreateConstant) == 8);

/// The bytes of a record that has neither pointers nor padding.
template <typename Record>
requires std::is_trivially_copyable_v<Record> std::string_view BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

/// The record that `bytes` begin with, or nothing when there are too few.
template <typename Record>
requires std::is_trivially_copyable_v<Record> std::optional<Record> RecordFrom(
    std::string_view bytes) {
  if (bytes.size() < sizeof(Record)) return std::nullopt;
  Record record;
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

/// The constants that the p-code of one class record refers to.
class ConstantPool {
 public:
  explicit ConstantPool(const Limits& limits) : limits_(limits) {}

  /// Adds a copy of `bytes`; nothing when the pool is full. Equal constants share one entry,
  /// except doubles and decimals, which may be overwritten.
  std::optional<ConstantRef> Add(ConstantKind kind, std::string_view bytes);
  /// Adds `text` and a terminating zero.
  std::optional<ConstantRef> AddText(std::string_view text);
  /// Adds a copy of the code, whose capacities are its length and its line count.
  std::optional<ConstantRef> AddFragment(const PcodeBuffer& code);

  /// The bytes of a constant, valid as long as the pool; empty for an unknown reference.
  std::string_view Bytes(ConstantRef reference) const;
  /// A text constant without its last byte, the zero, which still follows the view.
  std::string_view Text(ConstantRef reference) const;
  /// Null unless `reference` is that of a fragment.
  const PcodeBuffer* Fragment(ConstantRef reference) const;
  std::optional<ConstantKind> KindOf(ConstantRef reference) const;

  /// Changes a double or a decimal in place. False for other kinds or another size.
  bool Overwrite(ConstantRef reference, std::string_view bytes);

 private:
  friend class RecordCodec;

  struct Entry {
    ConstantKind kind = ConstantKind::Text;
    std::string bytes;
  };

  std::optional<ConstantRef> Append(ConstantKind kind, std::string_view bytes, size_t cost);
  const Entry* Find(ConstantRef reference) const;

  const Limits& limits_;
  size_t size_ = 0;
  std::deque<Entry> entries_;
  std::unordered_map<ConstantRef, PcodeBuffer> fragments_;
  std::unordered_multimap<std::string_view, ConstantRef> shared_;  // Views of `entries_`.
};

/// The names and small records that the declarations of one class record refer to.
class DataArea {
 public:
  explicit DataArea(const Limits& limits) : limits_(limits) {}

  /// Copies `bytes` in; nothing when the area is full.
  std::optional<DataOffset> Add(std::string_view bytes);
  /// Copies `text` and a terminating zero in.
  std::optional<DataOffset> AddText(std::string_view text);

  /// Everything from `offset` on, valid until the next addition; empty beyond the end.
  std::string_view From(DataOffset offset) const;
  /// The text at `offset`, valid until the next addition.
  std::string_view Text(DataOffset offset) const;

 private:
  friend class RecordCodec;

  const Limits& limits_;
  std::string bytes_;
};

}  // namespace kxrun
