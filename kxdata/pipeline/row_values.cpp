#include "kxdata/pipeline/row_values.h"

#include "kxcore/date_time.h"
#include "kxdata/pipeline/defaults.h"

namespace kxdata {

Value RowValues::Default(size_t column) {
  const DpColumn& target = pipe_.destinationTable->columns[column];
  if (!target.defaultValue) return {};
  const DbiDataType madeFor = target.defaultClass != kDbiTypeNone
                                  ? target.defaultClass
                                  : ClassOfSourceColumn(pipe_.sourceTable, column, target);
  const DbiDataType kind = IsDateType(madeFor) ? madeFor : target.typeClass;
  if (!IsDateType(kind) || View(target.initialValue) != kToday) {
    return {madeFor, target.defaultValue};
  }
  now_ = kxcore::Now();
  return {kind, &now_};
}

}  // namespace kxdata
