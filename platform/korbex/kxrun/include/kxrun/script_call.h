// Calls from scripts into the libraries: what a host needs to make one, and what an entry point
// needs to serve it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kxcore/pool.h"
#include "kxrun/call_record.h"

namespace kxrun {

struct ArrayBounds {
  int16_t upper = 0;
  int16_t lower = 1;
};

/// The content of an array value. The subscripts or arguments of a member that is called by name
/// travel in one too, which needs no bounds.
struct ValueList {
  std::span<const RunValue> elements;  ///< The last dimension runs fastest.
  std::span<const ArrayBounds> bounds{};
};

constexpr RunValue ShortValue(RunTypeCode type, int16_t value) {
  RunValue made{kRunValueHoldsShort, static_cast<uint16_t>(type), {0}};
  made.content.intValue = value;
  return made;
}

constexpr RunValue LongValue(int32_t value) {
  RunValue made{kRunValueHoldsLong, kRunTypeLong, {0}};
  made.content.longValue = value;
  return made;
}

constexpr RunValue RealValue(float value) {
  RunValue made{kRunValueHoldsReal, kRunTypeReal, {0}};
  made.content.realValue = value;
  return made;
}

constexpr RunValue PointerValue(RunTypeCode type, const void* data) {
  return {kRunValueHoldsPointer, static_cast<uint16_t>(type), {.pointer = const_cast<void*>(data)}};
}

constexpr RunValue ObjectValue(uint16_t classCode, RunObjectRef object) {
  return {kRunValueHoldsObject, classCode, {.object = object}};
}

constexpr RunValue ArrayValue(RunTypeCode elementType, const ValueList& list) {
  RunValue made = PointerValue(elementType, &list);
  made.flags |= kRunValueArray;
  return made;
}

inline constexpr RunValue kNullValue{kRunValueHoldsShort | kRunValueNull, kRunTypeInt, {0}};

constexpr bool IsNull(const RunValue& value) { return (value.flags & kRunValueNull) != 0; }
constexpr bool IsArray(const RunValue& value) { return (value.flags & kRunValueArray) != 0; }

/// The text, double, DecimalValue, DateTimeValue or RunBlob of a value; null when it has none.
const void* ValueData(const RunValue& value);

/// The list of an array value, or null.
const ValueList* ListOf(const RunValue& value);

/// An element by its number from 1; null when there is none, or no list.
const RunValue* ListElement(const ValueList* list, int index);

inline std::string_view BlobBytes(const RunBlob& blob) {
  return {reinterpret_cast<const char*>(&blob + 1), blob.size};
}

/// A blob in a block of the pool, or null.
RunBlob* CopyBlob(kxcore::Pool pool, std::string_view bytes);

/// Each script object has a block for its library, and a control has a second one.
enum class InstanceSelector : uint16_t { Object = 0, Control = 10 };

/// The entry points that make and end the library's side of an automation object.
struct AutomationHooks {
  RunEntryPoint create = nullptr;
  RunEntryPoint destroy = nullptr;
};

inline constexpr std::string_view kAutomationClassName = "OLEOBJECT";

struct RunTimeError {
  int16_t number = 0;
  std::string name;
};

struct CallResult {
  bool served = false;
  std::optional<RunValue> value;  ///< The caller's, to be given to ScriptContext::Discard.
  std::optional<RunTimeError> error;
};

class ScriptContext {
 public:
  /// The contents of returned values are made in `pool`.
  explicit ScriptContext(kxcore::Pool pool, AutomationHooks hooks = {}, uint16_t classGroup = 0)
      : pool_(pool), hooks_(hooks), classGroup_(classGroup) {}
  ScriptContext(const ScriptContext&) = delete;
  ScriptContext& operator=(const ScriptContext&) = delete;

  /// Ends the objects that are left, so it must go before the libraries that serve them do.
  ~ScriptContext();

  kxcore::Pool Pool() const { return pool_; }
  uint16_t ClassGroup() const { return classGroup_; }
  RunCallRecord* CallRecord() { return &record_; }

  // For the host.

  /// Calls an entry point on an object, or on none. The arguments stay the caller's.
  CallResult Call(RunEntryPoint entry, RunObjectRef object, std::span<const RunValue> arguments);

  /// The value that a library function, called outside Call with CallRecord(), has returned.
  std::optional<RunValue> TakeReturnValue() { return std::exchange(frame_.result.value, {}); }

  /// Frees the content of a returned value, or lets its object go.
  void Discard(const RunValue& value);

  // Objects.

  /// A new object, with one reference for the caller. One of an automation class gets its library's
  /// side through the hook; the host fills the instance blocks of any other. 0 on failure.
  RunObjectRef CreateObject(uint16_t classCode, uint16_t classGroup);

  /// A value of the type Handle that holds the library's object. Null for an unknown object.
  RunValue* InstanceBlock(RunObjectRef object, InstanceSelector selector);

  /// 0 for an unknown object.
  uint16_t ObjectClass(RunObjectRef object) const;

  /// Hands the caller's reference to the variable, which lets its old object go.
  void AssignObject(RunVariableRef variable, const RunValue& value);

  /// Gives one reference back and answers how many are left. At 0, call ReleaseObject.
  int ReleaseCheck(RunObjectRef object);
  void ReleaseObject(RunObjectRef object);

  // For the entry point that is being called.

  /// The object of the call, with a reference that the end of the call gives back unless the entry
  /// point has.
  std::optional<RunObjectRef> ThisObject();

  /// Null when there is none.
  const RunValue* NextArgument();
  const RunValue* LastArgument() const;

  /// The length of the first list among the arguments; 0 without one.
  int16_t ListArgumentCount() const;

  /// The engine takes over what the value points to, which must be a block of Pool().
  void SetReturnValue(const RunValue& value);
  void SetReturnDouble(double value);

  void RaiseError(int16_t number, std::string_view name);

 private:
  struct Instance {
    uint16_t classCode = 0;
    int references = 1;
    RunValue block{};
    RunValue controlBlock{};
  };

  struct Frame {
    RunObjectRef object = 0;
    std::span<const RunValue> arguments{};
    size_t taken = 0;
    int lentReferences = 0;
    CallResult result{};
  };

  Instance* Find(RunObjectRef object);
  void LetGo(RunObjectRef object);
  void RunHook(RunEntryPoint hook, RunObjectRef object, std::span<const RunValue> arguments);

  kxcore::Pool pool_;
  AutomationHooks hooks_;
  uint16_t classGroup_;
  RunCallRecord record_{nullptr, this};
  std::map<RunObjectRef, Instance> objects_;
  RunObjectRef lastObject_ = 0;
  Frame frame_;
};

}  // namespace kxrun
