// What the exports share: their checks, and the packing of their results.
#pragma once

#include <functional>
#include <string_view>

#include "kernel/guarded.h"
#include "kxchart/roi/application.h"
#include "kxchart/roi/lookup.h"
#include "kxchart/roi/task.h"
#include "kxrun/script_call.h"

namespace kxchart::roi {

inline constexpr int16_t kGeneralFailure = -9;
inline constexpr int16_t kSetUpFailure = -99;

/// The failures and outcomes that an export names particularly.
using UserCodes = Table<Facility, int16_t>;

constexpr RoiResult PackWords(int32_t high, int16_t low) {
  return static_cast<RoiResult>(static_cast<uint32_t>(high) << 16 | static_cast<uint16_t>(low));
}

inline RoiResult Pack(Facility result, UserCodes codes = {}, int16_t otherwise = kGeneralFailure) {
  if (result == Facility::Ok) return 0;
  return PackWords(static_cast<int32_t>(result), Lookup(result, codes, otherwise));
}

/// The result of giving a reference up.
constexpr RoiResult PackCount(int32_t left, int16_t userCode = kGeneralFailure) {
  return left > 0 ? PackWords(left, userCode) : 0;
}

/// Calls an operation of an object with the records that the host passed, none of which may be
/// null.
template <typename Object, typename Operation, typename... Records>
Facility Perform(Object* object, Operation operation, Records*... records) {
  if (object == nullptr) return Object::kNullHandle;
  if ((... || !records)) return Facility::NullRecord;
  return kernel::Guarded(Facility::OutOfResources,
                         [&] { return std::invoke(operation, *object, *records...); });
}

/// Sets the current task up unless it is.
inline RoiResult EnsureSetUp() { return KXAPPLICATION::Current() != nullptr ? 0 : KXROI_INIT(); }

/// The body of an export that makes an object in the current task's pool.
template <typename Object, typename... Arguments>
RoiResult CreateHandle(Object** handle, Facility noMemory, int16_t userCode,
                       const Arguments&... arguments) {
  if (handle == nullptr) return Pack(Facility::NullRecord);
  *handle = nullptr;
  if (const RoiResult failure = EnsureSetUp()) return failure;
  KXAPPLICATION& application = *KXAPPLICATION::Current();
  kernel::Guarded([&] { *handle = application.pool().New<Object>(application, arguments...); });
  return *handle != nullptr ? 0 : Pack(noMemory, {}, userCode);
}

/// The library's object in a script object's instance block, or null.
template <typename Object>
Object* HandleIn(kxrun::ScriptContext& context, RunObjectRef scriptObject) {
  const RunValue* block = context.InstanceBlock(scriptObject, Object::kInstanceSelector);
  return block == nullptr ? nullptr : static_cast<Object*>(block->content.pointer);
}

/// The body of a script entry point: `serve` gets the call's context and the object that the call
/// runs on, and answers whether it served the call.
template <typename Object, typename Serve>
int16_t ServeScript(RunCallRecord* call, Serve serve) {
  if (call == nullptr || call->context == nullptr) return 0;
  kxrun::ScriptContext& context = *call->context;
  Object* object = HandleIn<Object>(context, context.ThisObject().value_or(0));
  return object != nullptr && kernel::Guarded(false, [&] { return serve(context, *object); });
}

/// Hands the engine a copy of the text; false when there is no memory for one.
inline bool ReturnText(kxrun::ScriptContext& context, std::string_view text) {
  const char* copy = context.Pool().CopyText(text);
  if (copy != nullptr) context.SetReturnValue(kxrun::PointerValue(kRunTypeString, copy));
  return copy != nullptr;
}

/// The body of a script entry point that returns one of the object's texts.
template <typename Object, typename Getter>
int16_t ServeText(RunCallRecord* call, Getter getter) {
  return ServeScript<Object>(call, [&](kxrun::ScriptContext& context, Object& object) {
    return ReturnText(context, std::invoke(getter, object));
  });
}

}  // namespace kxchart::roi
