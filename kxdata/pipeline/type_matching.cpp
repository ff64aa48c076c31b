// Chooses a DBMS's type for a column.

#include <algorithm>
#include <vector>

#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kxdata/pipeline/records.h"

namespace kxdata {
namespace {

using Types = std::vector<DbmsTypeEntry*>;
using TypeOrder = std::span<const DbiDataType>;

// Ordered from narrow to wide. RelativesOf takes the part from the wanted type onwards, so a
// replacement is not a narrower type.
constexpr DbiDataType kWideningOrder[] = {kDbiTypeTinyInt, kDbiTypeInt,  kDbiTypeLong,
                                          kDbiTypeWideInt, kDbiTypeReal, kDbiTypeDouble};
// In order of preference, for a number whose own type and relatives the DBMS lacks.
constexpr DbiDataType kNumericOrder[] = {
    kDbiTypeDouble,  kDbiTypeDecimal, kDbiTypeReal,  kDbiTypeWideInt, kDbiTypeLong, kDbiTypeInt,
    kDbiTypeTinyInt, kDbiTypeMoney,   kDbiTypeULong, kDbiTypeUInt,    kDbiTypeBit};
constexpr DbiDataType kDateOrder[] = {kDbiTypeDateTime, kDbiTypeDate};
constexpr DbiDataType kMoneyOrder[] = {kDbiTypeDecimal};
constexpr DbiDataType kTextOrder[] = {kDbiTypeVarchar, kDbiTypeChar, kDbiTypeString};

/// The types for which a column's own type text is tried first.
constexpr DbiDataType kMatchedByName[] = {
    kDbiTypeDouble,   kDbiTypeDecimal, kDbiTypeLong,  kDbiTypeInt,  kDbiTypeDate,   kDbiTypeTime,
    kDbiTypeDateTime, kDbiTypeTinyInt, kDbiTypeMoney, kDbiTypeReal, kDbiTypeWideInt};

bool Has(TypeOrder order, DbiDataType type) { return std::ranges::count(order, type) > 0; }

/// The closest relatives of a type.
TypeOrder RelativesOf(DbiDataType type) {
  if (IsDateType(type)) return kDateOrder;
  if (type == kDbiTypeMoney) return kMoneyOrder;
  // A type outside the widening order gives an empty range, and ClosestType moves on to the last
  // resort.
  return {std::ranges::find(kWideningOrder, type), std::end(kWideningOrder)};
}

/// `types` is not empty.
DbiDataType ClosestType(const Types& types, DbiDataType type) {
  const TypeOrder lastResort = Has(kNumericOrder, type) ? TypeOrder(kNumericOrder) : kTextOrder;
  // Tries the type itself, then its relatives, then the last resort. Within a step the order
  // decides, not the DBMS's list: for an int, a DBMS with long and decimal gives long, and one
  // with decimal and char gives decimal.
  for (const TypeOrder order : {TypeOrder(&type, 1), RelativesOf(type), lastResort}) {
    const auto found = std::ranges::find_first_of(order, types, {}, {}, &DbmsTypeEntry::dataType);
    if (found != order.end()) return *found;
  }
  // Nothing suitable is left, so the DBMS's first type has to do.
  return types.front()->dataType;
}

/// The entry of a data type that has the DBMS code; else its first, which exists.
const DbmsTypeEntry& EntryOf(const Types& types, DbiDataType type, int16_t wantedCode) {
  // A wanted code of 0 means that none is known. The fallback search succeeds because ClosestType
  // returns a data type taken from these same entries.
  const auto exact = std::ranges::find_if(types, [&](const DbmsTypeEntry* entry) {
    return entry->dataType == type && wantedCode != 0 && entry->dbmsType == wantedCode;
  });
  return **(exact != types.end() ? exact
                                 : std::ranges::find(types, type, &DbmsTypeEntry::dataType));
}

// Must run before TypeText, which decides by these two flags whether length and scale are written.
void TakeEntry(DpColumn& column, const DbmsTypeEntry& entry) {
  column.dataType = entry.dataType;
  column.typeClass = TypeClassOf(entry.dataType);
  column.dbmsType = entry.dbmsType;
  SetFlag(column.flags, kDpLengthGiven, entry.takesLength & 1);
  SetFlag(column.flags, kDpScaleGiven, entry.takesScale & 1);
}

// Length 10 and scale 2 give "decimal(10,2)" for an entry that takes both and "char(10)" for one
// that takes a length alone. Without the length flag, the scale is left out too.
std::string TypeText(const DbmsTypeEntry& entry, const DpColumn& column, bool withLength) {
  const std::string_view name = kernel::FieldText(entry.name);
  if (!withLength || !(column.flags & kDpLengthGiven)) return std::string(name);
  return kernel::Format(column.flags & kDpScaleGiven ? "%s(%i,%i)" : "%s(%i)", name, column.length,
                        column.scale);
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int16_t DP_MATCHTYPENAME(KxList* types, DpColumn* column, int16_t wholeText, int16_t withLength) {
  if (!column) return 0;
  column->typeClass = TypeClassOf(column->dataType);
  if (!types || !column->dbmsTypeText) return 0;

  const std::string_view text = column->dbmsTypeText;
  // "char(10)" is cut to "char" unless the whole text is to be compared.
  const std::string_view name = wholeText ? text : text.substr(0, text.find('('));
  for (const void* item : *types) {
    const auto& entry = *static_cast<const DbmsTypeEntry*>(item);
    // An entry without a length is compared with the full text, so "int(4)" does not match an
    // "int" that takes none.
    if (kernel::FieldText(entry.name) != (entry.takesLength & 1 ? name : text)) continue;
    TakeEntry(*column, entry);
    // Shortens the column's own text in place, from "varchar(20)" to "varchar". The cut falls
    // within the text or on its final zero.
    if (!withLength && entry.takesLength & 1) column->dbmsTypeText[name.size()] = '\0';
    return 1;
  }
  return 0;
}

int32_t DP_MATCHKXTYPE(StorageManager storage, PoolId pool, KxList* types, DpColumn* column,
                       DbiDataType dataType, int16_t withLength) {
  if (!column || !FirstOf<DbmsTypeEntry>(types)) return 0;
  return kernel::Guarded(0, [&] {
    const Types entries = Items<DbmsTypeEntry>(types);
    const DbiDataType type = ClosestType(entries, dataType);
    // The closest type decides whether the text is tried, but a match by name may then select an
    // entry of another data type. On success the column keeps its type text.
    if (Has(kMatchedByName, type) && DP_MATCHTYPENAME(types, column, false, withLength)) return 1;

    const DbmsTypeEntry& entry = EntryOf(entries, type, column->dbmsType);
    TakeEntry(*column, entry);
    // The new text is built from the entry just taken, then replaces the old one.
    Reset(column->dbmsTypeText, NewText({storage, pool}, TypeText(entry, *column, withLength)));
    return 1;
  });
}

// Each column is matched by its present data type. An empty type list leaves the columns
// unchanged.
void PDP_ADJUSTTYPES(DPINFO* pipe, KxList* types, DPTABLE* table, int16_t withLength) {
  if (!pipe || !table) return;
  for (DpColumn& column : ColumnsOf(*table)) {
    DP_MATCHKXTYPE(pipe->storage, pipe->pool, types, &column, column.dataType, withLength);
  }
}
