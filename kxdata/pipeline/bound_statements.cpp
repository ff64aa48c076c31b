#include "kxdata/pipeline/bound_statements.h"

#include <algorithm>

#include "kernel/format.h"
#include "kxdata/pipeline/statement_buffers.h"
#include "kxnumber/decimal.h"

namespace kxdata {
namespace {

constexpr int32_t kLargestSizeWithNul = 32766;

DbiDataType ParameterKind(DbiDataType typeClass) {
  return Value{typeClass}.IsText() ? kDbiTypeVarchar : typeClass;
}

int32_t CapacityFor(const DpColumn& source) {
  if (source.typeClass == kDbiTypeChar) return std::clamp(source.size, 1, kTextBufferStep);
  if (source.typeClass == kDbiTypeTimestamp) return kTimestampSize;
  return IsDateType(source.typeClass) ? int32_t{sizeof(DateTimeValue)} : kNumberFieldSize;
}

int32_t MaximumLengthOf(const DpColumn& column) {
  switch (column.dataType) {
    case kDbiTypeChar:
    case kDbiTypeVarchar: return column.size - 1;
    case kDbiTypeString:
    case kDbiTypeBlob: return column.size - (column.size <= kLargestSizeWithNul ? 1 : 0);
    default: return 0;
  }
}

template <typename T>
int32_t CopyAs(Value value, void* buffer) {
  std::memcpy(buffer, value.data, sizeof(T));
  return sizeof(T);
}

}  // namespace

BoundStatements::BoundStatements(DPINFO& pipe, const StatementPlan& plan, RowValues& values,
                                 DpBoundStyle style, bool typed)
    : destination_(*pipe.destination),
      table_(*pipe.destinationTable),
      values_(values),
      pool_{destination_.storage, destination_.pool},
      style_(style),
      typed_(typed) {
  insert_.list = KxList::Create(pool_);
  insert_.text = KeepStatement(
      PoolOf(pipe), table_.insertText, table_.insertCapacity,
      plan.InsertText(plan.inserted, [&](size_t i) { return AddParameter(insert_, i, i + 1); }));
  if (pipe.type != kDpUpdate) return;

  size_t lastNumber = ColumnsOf(table_).size();
  update_.list = KxList::Create(pool_);
  update_.text = KeepStatement(
      PoolOf(pipe), table_.updateText, table_.updateCapacity,
      plan.UpdateText([&](size_t i) { return AddParameter(update_, i, i + 1); },
                      [&](size_t i) { return " = " + AddParameter(update_, i, ++lastNumber); }));
}

BoundStatements::~BoundStatements() {
  for (Statement* statement : {&insert_, &update_}) {
    for (Parameter& parameter : statement->parameters) parameter.bound.buffer = parameter.ownBuffer;
  }
  DBI_RELEASEINPUTPARMS(&destination_, &insert_.list);
  DBI_RELEASEINPUTPARMS(&destination_, &update_.list);
}

std::string BoundStatements::AddParameter(Statement& statement, size_t column, size_t number) {
  DpColumn& target = table_.columns[column];
  const DpColumn& source = values_.SourceColumn(column) ? *values_.SourceColumn(column) : target;
  const bool grows = source.typeClass == kDbiTypeChar && source.size > kTextBufferStep;
  SetFlag(target.flags, kDpGrowingBuffer, grows);

  auto& [bound, position, sizeLimit, ownBuffer] = statement.parameters.emplace_back();
  position = column;
  sizeLimit = grows ? target.size : 0;
  bound.kind = ParameterKind(source.typeClass);
  bound.capacity = CapacityFor(source);
  bound.maximumLength = MaximumLengthOf(target);
  if (typed_) bound.dbmsType = target.dbmsType;
  if (target.typeClass == kDbiTypeDecimal) {
    bound.precision = target.length;
    bound.scale = target.scale;
  }
  kernel::CopyToField(bound.placeholder, kernel::Format(":%d", number));
  // A default may be of another kind than the source's values, so any kind must fit.
  ownBuffer = bound.buffer = NewBlock(pool_, std::max(bound.capacity, kNumberFieldSize));
  statement.list->Append(&bound);
  return style_ == kDpNumberedPlaceholders ? bound.placeholder : "?";
}

bool BoundStatements::PointAtValue(Parameter& parameter) {
  // A default may lie where the next one is made, so only the row's own values are pointed at.
  const Value value = values_.Given(parameter.column);
  if (value.IsNull()) return false;
  DpBoundParam& bound = parameter.bound;
  int32_t length = 0;
  if (value.kind == kDbiTypeDouble) {
    length = sizeof(double);
  } else if (value.kind == kDbiTypeDecimal) {
    length = sizeof(DecimalValue);
  } else if (IsDateType(value.kind)) {
    length = sizeof(DateTimeValue);
  } else {
    const std::string_view text = value.Text();
    if (std::ssize(text) >= bound.capacity) return false;  // to be cut, or to grow the buffer
    length = static_cast<int32_t>(text.size());
  }
  bound.kind = ParameterKind(value.kind);
  bound.buffer = const_cast<void*>(value.data);
  bound.length = bound.indicator = length;
  return true;
}

void BoundStatements::Fill(Parameter& parameter) {
  if (PointAtValue(parameter)) return;
  DpBoundParam& bound = parameter.bound;
  bound.buffer = parameter.ownBuffer;
  const Value value = values_.GivenOrDefault(parameter.column);
  if (value.IsNull()) {
    bound.indicator = kDbiNullIndicator;
    bound.length = 0;
    return;
  }
  bound.kind = ParameterKind(value.kind);
  if (value.kind == kDbiTypeDouble) {
    bound.length = CopyAs<double>(value, bound.buffer);
  } else if (value.kind == kDbiTypeDecimal) {
    bound.length = CopyAs<DecimalValue>(value, bound.buffer);
  } else if (IsDateType(value.kind)) {
    bound.length = CopyAs<DateTimeValue>(value, bound.buffer);
  } else {
    bound.length =
        CopyGrowing(pool_, parameter.ownBuffer, bound.capacity, parameter.sizeLimit, value.Text());
    bound.buffer = parameter.ownBuffer;
  }
  bound.indicator = bound.length;
}

bool BoundStatements::Run(Statement& statement) {
  if (prepared_ != &statement) {
    Forget();
    destination_.parameter1.text = statement.text;
    Send(destination_, DbiRequest::PrepareBound);
    if (Failed(destination_)) return false;
    prepared_ = &statement;
  }
  if (statement.list->Count() != statement.parameters.size()) {
    SetError(destination_, kDbiInterfaceError, TextOf(Text::BindMismatch));
    return false;
  }

  for (Parameter& parameter : statement.parameters) Fill(parameter);
  destination_.parameter3.list = statement.list;
  Send(destination_, DbiRequest::BindRow);
  if (Failed(destination_)) return true;
  Send(destination_, DbiRequest::ExecuteBound);
  if (Failed(destination_)) Forget();
  return true;
}

}  // namespace kxdata
