// The rows of one block, held column by column.
//
// A column's fetch block has one slot for each row: a 32-bit indicator, negative for null, and the
// value right behind it, unaligned. The slot of a long text holds a buffer instead, which grows
// with the values that come.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "kernel/bytes.h"
#include "kxdata/pipeline/records.h"

namespace kxdata {

/// A text column that is larger has buffers, which start with this size.
inline constexpr int32_t kTextBufferStep = 261;
inline constexpr int32_t kNumberFieldSize = 40;
inline constexpr int32_t kTimestampSize = 19;

/// A value of some type class, not necessarily aligned; without data it is null.
struct Value {
  DbiDataType kind = kDbiTypeNone;
  const void* data = nullptr;

  bool IsNull() const { return data == nullptr; }
  bool IsText() const { return kind == kDbiTypeChar || kind == kDbiTypeTimestamp; }
  std::string_view Text() const { return static_cast<const char*>(data); }

  template <typename T>
  T As() const {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
  }
};

struct LongTextSlot {
  int32_t indicator;
  int32_t size;
  void* buffer;
};

inline std::byte* SlotOf(const DpColumn& column, int32_t row) {
  return static_cast<std::byte*>(column.fetchBlock) + ptrdiff_t{row} * column.rowStride;
}

inline Value ValueAt(const DpColumn& column, int32_t row) {
  const std::byte* slot = SlotOf(column, row);
  if (kernel::Load<int32_t>(slot) < 0) return {column.typeClass};
  if (column.flags & kDpLongText) {
    return {column.typeClass, reinterpret_cast<const LongTextSlot*>(slot)->buffer};
  }
  return {column.typeClass, slot + sizeof(int32_t)};
}

/// Copies a text into a pool buffer, which first grows for it, as far as `limit`. What still does
/// not fit is cut off. Returns the length copied.
int32_t CopyGrowing(Pool pool, void*& buffer, int32_t& size, int32_t limit, std::string_view text);

/// Gives a column a fetch block for values of its type class that take `valueSize` bytes.
void MakeFetchBlock(Pool pool, DpColumn& column, int32_t valueSize, int32_t rows);

void StoreNull(DpColumn& column, int32_t row);
void StoreText(Pool pool, DpColumn& column, int32_t row, std::string_view text);
void StoreDate(DpColumn& column, int32_t row, const DateTimeValue& date);

/// Gives each column of the table a fetch block, and each described column its form and buffer.
/// False when the described columns do not fit the table's.
bool BindFetchBlocks(Pool pool, DPTABLE& table, const KxList* described);

/// Reads a running retrieval block by block.
class BlockReader {
 public:
  BlockReader(Pool pool, DbiContext& source, DPTABLE& table);

  /// Whether BindFetchBlocks has prepared both.
  bool IsBound() const;

  /// Returns the number of rows; a short block leaves its reason in the source's error code.
  int32_t Fetch();

 private:
  Pool pool_;
  DbiContext& source_;
  DPTABLE& table_;
  std::vector<DbiColumnBlock*> described_;
};

}  // namespace kxdata
