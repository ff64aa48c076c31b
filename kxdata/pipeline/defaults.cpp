#include "kxdata/pipeline/defaults.h"

#include <string>

#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxnumber/decimal.h"

namespace kxdata {
namespace {

constexpr std::string_view kSpaces = "spaces";

void* NewDefault(Pool pool, DbiDataType typeClass, std::string_view text) {
  if (typeClass == kDbiTypeChar) return NewText(pool, text == kSpaces ? " " : text);
  if (typeClass == kDbiTypeDouble) return pool.New<double>(kernel::ReadLeadingDouble(text).value);
  if (typeClass == kDbiTypeDecimal) {
    auto* decimal = pool.New<DecimalValue>();
    CONVASCIITODECIMAL(decimal, std::string(text).data());
    return decimal;
  }
  if (!IsDateType(typeClass)) return NewText(pool, text);
  if (text == kToday) return pool.New<DateTimeValue>();
  const std::optional<DateTimeValue> date = ParseDateOfType(text, typeClass);
  return date ? pool.New<DateTimeValue>(*date) : nullptr;
}

}  // namespace

std::optional<DateTimeValue> ParseDateOfType(std::string_view text, DbiDataType type) {
  using enum kxcore::DateTextKind;
  return kxcore::ParseDateTime(text, type == kDbiTypeDate   ? Date
                                     : type == kDbiTypeTime ? Time
                                                            : DateTime);
}

DbiDataType ClassOfSourceColumn(const DPTABLE* source, size_t index, const DpColumn& column) {
  return source && index < ColumnsOf(*source).size() ? source->columns[index].typeClass
                                                     : column.typeClass;
}

void MakeDefaults(DPINFO& pipe, DPTABLE& destination, const DPTABLE* source) {
  for (size_t i = 0; i < ColumnsOf(destination).size(); ++i) {
    DpColumn& column = destination.columns[i];
    if (column.nullRule != kDbiNotNull || !column.initialValue) continue;
    column.defaultClass = ClassOfSourceColumn(source, i, column);
    column.defaultValue = NewDefault(PoolOf(pipe), column.defaultClass, column.initialValue);
  }
}

}  // namespace kxdata

using namespace kxdata;

char* DP_SETDEFAULTTEXT(DPINFO* pipe, DbiDataType dataType) {
  return Export(pipe, [&] {
    const DbiDataType typeClass = TypeClassOf(dataType);
    const bool isNumber = typeClass == kDbiTypeDouble || typeClass == kDbiTypeDecimal;
    return NewText(PoolOf(*pipe), isNumber ? "0" : IsDateType(dataType) ? kToday : kSpaces);
  });
}

void* DP_SETDEFAULTBIND(DPINFO* pipe, DbiDataType typeClass, const char* initialValue) {
  if (!initialValue) return nullptr;
  return Export(pipe, [&] { return NewDefault(PoolOf(*pipe), typeClass, initialValue); });
}
