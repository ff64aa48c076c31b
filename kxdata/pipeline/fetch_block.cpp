#include "kxdata/pipeline/fetch_block.h"

#include <algorithm>

namespace kxdata {
namespace {

constexpr int32_t kIndicatorSize = sizeof(int32_t);
constexpr int32_t kSlotAlignment = 8;

/// Keeps the size of a slot from overflowing, whatever length a driver describes.
constexpr int32_t kMaxValueSize = 1 << 30;

LongTextSlot& LongTextAt(const DpColumn& column, int32_t row) {
  return *reinterpret_cast<LongTextSlot*>(SlotOf(column, row));
}

bool IsNumeric(DbiDataType typeClass) {
  return typeClass == kDbiTypeDouble || typeClass == kDbiTypeDecimal;
}

/// Tells the driver the form that the column's values are wanted in. Returns their size, or 0 when
/// the described column cannot give that form.
int32_t ChooseForm(const DpColumn& column, DbiColumnBlock& described) {
  const DbiDataType offered = TypeClassOf(described.dataType);
  const DbiDataType wanted = column.typeClass;
  if (IsDateType(offered) && IsDateType(wanted)) return sizeof(DateTimeValue);
  if (IsNumeric(offered) && IsNumeric(wanted)) {
    described.dataType = wanted;
    if (wanted == kDbiTypeDouble) return sizeof(double);
    if (column.flags & kDpScaleGiven) described.scale = column.scale;
    return kNumberFieldSize;
  }
  if (offered != wanted) return 0;
  if (wanted == kDbiTypeTimestamp) return kTimestampSize;
  if (wanted != kDbiTypeChar) return 0;
  described.dataType = kDbiTypeChar;
  return described.length = std::clamp(described.length, 1, kMaxValueSize);
}

}  // namespace

int32_t CopyGrowing(Pool pool, void*& buffer, int32_t& size, int32_t limit, std::string_view text) {
  if (std::ssize(text) >= size && limit > size) {
    const auto grown =
        static_cast<int32_t>(std::min<int64_t>(std::ssize(text) + kTextBufferStep, limit));
    Reset(buffer, NewBlock(pool, grown));
    size = grown;
  }
  auto* characters = static_cast<char*>(buffer);
  const size_t length = text.copy(characters, size - 1);
  characters[length] = '\0';
  return static_cast<int32_t>(length);
}

void MakeFetchBlock(Pool pool, DpColumn& column, int32_t valueSize, int32_t rows) {
  const bool isLongText = column.typeClass == kDbiTypeChar && valueSize > kTextBufferStep;
  SetFlag(column.flags, kDpLongText, isLongText);
  column.slotSize = std::min(valueSize, kMaxValueSize) + kIndicatorSize;
  const int32_t used = isLongText ? int32_t{sizeof(LongTextSlot)} : column.slotSize;
  column.rowStride = (used + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
  // The spare slot ends any text that a driver left without its NUL.
  column.fetchBlock = NewBlock(pool, static_cast<size_t>(rows + 1) * column.rowStride);
  for (int32_t row = 0; isLongText && row < rows; ++row) {
    LongTextAt(column, row) = {.size = kTextBufferStep, .buffer = NewBlock(pool, kTextBufferStep)};
  }
}

void StoreNull(DpColumn& column, int32_t row) {
  kernel::Store<int32_t>(SlotOf(column, row), kDbiNullIndicator);
}

void StoreText(Pool pool, DpColumn& column, int32_t row, std::string_view text) {
  std::byte* slot = SlotOf(column, row);
  kernel::Store<int32_t>(slot, 0);
  if (column.flags & kDpLongText) {
    LongTextSlot& longText = LongTextAt(column, row);
    CopyGrowing(pool, longText.buffer, longText.size, column.size, text);
  } else {
    kernel::CopyToField({reinterpret_cast<char*>(slot) + kIndicatorSize,
                         static_cast<size_t>(column.slotSize - kIndicatorSize)},
                        text);
  }
}

void StoreDate(DpColumn& column, int32_t row, const DateTimeValue& date) {
  std::byte* slot = SlotOf(column, row);
  kernel::Store<int32_t>(slot, 0);
  std::memcpy(slot + kIndicatorSize, &date, sizeof date);
}

bool BindFetchBlocks(Pool pool, DPTABLE& table, const KxList* described) {
  const auto blocks = Items<DbiColumnBlock>(described);
  if (blocks.size() < ColumnsOf(table).size()) return false;
  auto block = blocks.begin();
  for (DpColumn& column : ColumnsOf(table)) {
    DbiColumnBlock& bound = **block++;
    const int32_t valueSize = ChooseForm(column, bound);
    if (valueSize == 0) return false;
    MakeFetchBlock(pool, column, valueSize, table.rowsPerBlock);
    bound.indicator = static_cast<int32_t*>(
        NewBlock(pool, kIndicatorSize + std::max(valueSize, kNumberFieldSize)));
    bound.value = bound.indicator + 1;
  }
  return true;
}

BlockReader::BlockReader(Pool pool, DbiContext& source, DPTABLE& table)
    : pool_(pool),
      source_(source),
      table_(table),
      described_(Items<DbiColumnBlock>(source.columnList)) {
  described_.resize(ColumnsOf(table).size());
}

bool BlockReader::IsBound() const {
  return std::ranges::all_of(ColumnsOf(table_), &DpColumn::fetchBlock) &&
         std::ranges::all_of(described_, [](auto* block) { return block && block->indicator; });
}

int32_t BlockReader::Fetch() {
  for (int32_t row = 0; row < table_.rowsPerBlock; ++row) {
    Send(source_, DbiRequest::FetchNext);
    if (!Succeeded(source_) && source_.errorCode != kDbiWarning) return row;
    DpColumn* column = table_.columns;
    for (const DbiColumnBlock* block : described_) {
      if (!(column->flags & kDpLongText)) {
        std::memcpy(SlotOf(*column, row), block->indicator, column->slotSize);
      } else if (*block->indicator < 0) {
        StoreNull(*column, row);
      } else {
        const auto* text = static_cast<const char*>(block->value);
        StoreText(pool_, *column, row, {text, strnlen(text, block->length)});
      }
      ++column;
    }
  }
  ClearError(source_);
  return table_.rowsPerBlock;
}

}  // namespace kxdata

void DP_DESTROYBINDBUFFER(DPINFO* /*pipe*/, DPTABLE* table) {
  if (!table) return;
  for (DpColumn& column : kxdata::ColumnsOf(*table)) {
    if (!column.fetchBlock) continue;
    for (int32_t row = 0; column.flags & kDpLongText && row < table->rowsPerBlock; ++row) {
      kxcore::Free(kxdata::LongTextAt(column, row).buffer);
    }
    kxdata::SetFlag(column.flags, kDpLongText, false);
    kxdata::Reset(column.fetchBlock);
  }
}
