#include "kxchart/roi/variant_conversion.h"

#include <cmath>

#include "kernel/ascii.h"
#include "kernel/saturate.h"
#include "kxchart/roi/export_frame.h"
#include "kxchart/roi/roi_dispatcher.h"
#include "kxcore/date_time.h"
#include "kxnumber/decimal.h"

namespace kxchart::roi {
namespace {

using namespace ole;
using enum Facility;

/// The DATE of 1900-01-01, from which KXCORE counts its days.
constexpr int kFirstDayOf1900 = 2;

DATE ToDate(const DateTimeValue& value) {
  const double day = kxcore::HasDate(value) ? kxcore::DayNumber(value) + kFirstDayOf1900 : 0;
  if (!kxcore::HasTime(value)) return {day};
  const double seconds = kxcore::SecondOfDay(value) +
                         static_cast<double>(value.microseconds) / kxcore::kMicrosecondsPerSecond;
  return {day + std::copysign(seconds / kxcore::kSecondsPerDay, day)};
}

DateTimeValue ToDateTime(DATE date) {
  constexpr double kHalfMicrosecond = 0.0000005;
  constexpr int kSecondsPerMinute = 60;
  constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
  double day = 0;
  const double time =
      std::abs(std::modf(date.days, &day)) * kxcore::kSecondsPerDay + kHalfMicrosecond;
  auto seconds = kernel::Saturate<int>(time);
  const auto microseconds =
      kernel::Saturate<int32_t>((time - seconds) * kxcore::kMicrosecondsPerSecond);
  if (seconds == kxcore::kSecondsPerDay) {  // rounded up to midnight
    seconds = 0;
    ++day;
  }
  const DateTimeValue start = kxcore::MakeDateTime(
      kDateTimeBaseYear, kxcore::kJanuary, 1, seconds / kSecondsPerHour,
      seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute, microseconds);
  return kxcore::AddDays(start, kernel::Saturate<int32_t>(day - kFirstDayOf1900));
}

/// VT_EMPTY for a type that automation lacks.
VARTYPE VariantTypeOf(const RunValue& value) {
  return Lookup<int, VARTYPE>(value.type,
                              {{kRunTypeInt, VT_I2},
                               {kRunTypeLong, VT_I4},
                               {kRunTypeReal, VT_R4},
                               {kRunTypeDouble, VT_R8},
                               {kRunTypeDecimal, VT_R8},
                               {kRunTypeString, VT_BSTR},
                               {kRunTypeBoolean, VT_BOOL},
                               {kRunTypeDate, VT_DATE},
                               {kRunTypeTime, VT_DATE},
                               {kRunTypeDateTime, VT_DATE},
                               {kRunTypeDispatch, VT_DISPATCH}},
                              VT_EMPTY);
}

/// For the numbers and dates that a value only points to.
VARIANT FromData(uint16_t type, const void* data) {
  if (data == nullptr) return NullValue{};
  if (type == kRunTypeDouble) return *static_cast<const double*>(data);
  if (type == kRunTypeDecimal) {
    double number = 0;
    return *CONVDECTODOUBLE(&number, static_cast<const DecimalValue*>(data));
  }
  const DateTimeValue& when = *static_cast<const DateTimeValue*>(data);
  if (type == kRunTypeDate) return ToDate(kxcore::DateOnly(when));
  return ToDate(type == kRunTypeTime ? kxcore::TimeOnly(when) : when);
}

std::optional<VARIANT> FromScalar(const RunValue& value) {
  if (kxrun::IsNull(value)) return NullValue{};
  if (kxrun::IsArray(value)) return std::nullopt;
  switch (VariantTypeOf(value)) {
    case VT_I2: return value.content.intValue;
    case VT_I4: return value.content.longValue;
    case VT_R4: return value.content.realValue;
    case VT_BOOL: return VARIANT_BOOL{value.content.intValue};
    case VT_BSTR: return BSTR(kernel::View(static_cast<const char*>(kxrun::ValueData(value))));
    case VT_R8:
    case VT_DATE: return FromData(value.type, kxrun::ValueData(value));
    case VT_DISPATCH: return Ref(static_cast<IDispatch*>(value.content.pointer));
    default: return std::nullopt;
  }
}

/// Moves to the next element, the last dimension running fastest.
void Advance(std::span<int32_t> indices, std::span<const kxrun::ArrayBounds> bounds) {
  for (size_t i = indices.size(); i-- > 0;) {
    if (++indices[i] <= bounds[i].upper) return;
    indices[i] = bounds[i].lower;
  }
}

Facility FromArray(const RunValue& value, VARIANT& variant) {
  const VARTYPE type = VariantTypeOf(value);
  if (type == VT_EMPTY) return UnsupportedValue;
  const kxrun::ValueList* list = kxrun::ListOf(value);
  if (list == nullptr) return ArrayConversionFailed;

  std::vector<SAFEARRAYBOUND> bounds;
  std::vector<int32_t> indices;
  for (const auto [upper, lower] : list->bounds) {
    bounds.push_back({kernel::Saturate<uint32_t>(upper - lower + 1), lower});
    indices.push_back(lower);
  }
  const std::shared_ptr<SAFEARRAY> array = SAFEARRAY::Create(type, bounds);
  if (!array) return ArrayConversionFailed;

  for (int number = 1; number <= std::ssize(array->Elements()); ++number) {
    const RunValue* element = kxrun::ListElement(list, number);
    if (element == nullptr) return ArrayConversionFailed;
    std::optional<VARIANT> converted = FromScalar(*element);
    if (!converted) return UnsupportedValue;
    if (Failed(array->PutElement(indices, std::move(*converted)))) return ArrayConversionFailed;
    Advance(indices, list->bounds);
  }
  variant = array;
  return Ok;
}

Facility Return(kxrun::ScriptContext& context, const RunValue& value) {
  context.SetReturnValue(value);
  return Ok;
}

Facility ReturnObject(kxrun::ScriptContext& context, const Ref<IDispatch>& object,
                      uint32_t objectClass) {
  if (!object) return Return(context, kxrun::kNullValue);
  const RunObjectRef made =
      context.CreateObject(static_cast<uint16_t>(objectClass), context.ClassGroup());
  const RunValue value = kxrun::ObjectValue(kRunTypeOleObject, made);
  KXROIDISPATCHER* dispatcher = HandleIn<KXROIDISPATCHER>(context, made);
  if (dispatcher == nullptr) {
    context.Discard(value);
    return ResultObjectFailed;
  }
  dispatcher->Assign(object);
  return Return(context, value);
}

}  // namespace

Facility ObDataToVariant(const RunValue& value, VARIANT& variant) {
  if (kxrun::IsArray(value) && !kxrun::IsNull(value)) return FromArray(value, variant);
  std::optional<VARIANT> converted = FromScalar(value);
  if (!converted) return UnsupportedValue;
  variant = std::move(*converted);
  return Ok;
}

Facility VariantToObData(const VARIANT& variant, kxrun::ScriptContext& context,
                         uint32_t objectClass) {
  switch (TypeOf(variant)) {
    case VT_EMPTY:
    case VT_NULL: return Return(context, kxrun::kNullValue);
    case VT_I2: return Return(context, kxrun::ShortValue(kRunTypeInt, std::get<int16_t>(variant)));
    case VT_I4: return Return(context, kxrun::LongValue(std::get<int32_t>(variant)));
    case VT_R4: return Return(context, kxrun::RealValue(std::get<float>(variant)));
    case VT_R8: context.SetReturnDouble(std::get<double>(variant)); return Ok;
    case VT_BOOL:
      return Return(context,
                    kxrun::ShortValue(kRunTypeBoolean, std::get<VARIANT_BOOL>(variant).value));
    case VT_DATE: {
      const auto* when = context.Pool().New<DateTimeValue>(ToDateTime(std::get<DATE>(variant)));
      return Return(context, kxrun::PointerValue(kRunTypeDateTime, when));
    }
    case VT_BSTR: return ReturnText(context, std::get<BSTR>(variant)) ? Ok : ResultNotAllocated;
    case VT_DISPATCH: return ReturnObject(context, std::get<Ref<IDispatch>>(variant), objectClass);
    default: return UnsupportedResult;
  }
}

}  // namespace kxchart::roi
