#include "kxrun/script_call.h"

#include <algorithm>
#include <limits>

#include "kernel/saturate.h"
#include "kernel/scope.h"

namespace kxrun {
namespace {

bool KeepsDataElsewhere(uint16_t type) {
  constexpr uint16_t kTypes[] = {kRunTypeDouble, kRunTypeDecimal, kRunTypeString,  kRunTypeBlob,
                                 kRunTypeDate,   kRunTypeTime,    kRunTypeDateTime};
  return std::ranges::find(kTypes, type) != std::end(kTypes);
}

bool IsAutomationClass(uint16_t classCode) {
  return classCode == kRunTypeOleObject || classCode == kRunTypeControlObject;
}

}  // namespace

const void* ValueData(const RunValue& value) {
  const bool hasData = !IsNull(value) && !IsArray(value) && KeepsDataElsewhere(value.type);
  return hasData ? value.content.pointer : nullptr;
}

const ValueList* ListOf(const RunValue& value) {
  if (IsNull(value) || !IsArray(value)) return nullptr;
  return static_cast<const ValueList*>(value.content.pointer);
}

const RunValue* ListElement(const ValueList* list, int index) {
  if (list == nullptr || index < 1 || index > std::ssize(list->elements)) return nullptr;
  return &list->elements[static_cast<size_t>(index - 1)];
}

RunBlob* CopyBlob(kxcore::Pool pool, std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
  // The spare zero lets a script read the blob as a text.
  void* block = pool.AllocateZeroed(sizeof(RunBlob) + bytes.size() + 1);
  if (block == nullptr) return nullptr;
  auto* blob = new (block) RunBlob{static_cast<uint32_t>(bytes.size())};
  std::ranges::copy(bytes, reinterpret_cast<char*>(blob + 1));
  return blob;
}

ScriptContext::~ScriptContext() {
  while (!objects_.empty()) ReleaseObject(objects_.begin()->first);
}

CallResult ScriptContext::Call(RunEntryPoint entry, RunObjectRef object,
                               std::span<const RunValue> arguments) {
  const kernel::ScopedValue outer(frame_, Frame{object, arguments});
  const bool served = entry(&record_, kernel::Saturate<int16_t>(arguments.size())) != 0;
  for (int lent = frame_.lentReferences; lent > 0; --lent) LetGo(object);
  frame_.result.served = served;
  return std::move(frame_.result);
}

void ScriptContext::Discard(const RunValue& value) {
  if (value.flags == kRunValueHoldsObject) {
    LetGo(value.content.object);
  } else {
    kxcore::Free(ValueData(value));
  }
}

RunObjectRef ScriptContext::CreateObject(uint16_t classCode, uint16_t classGroup) {
  if (classGroup != classGroup_) return 0;
  const RunObjectRef object = ++lastObject_;
  objects_[object].classCode = classCode;
  const RunValue name = PointerValue(kRunTypeString, kAutomationClassName.data());
  RunHook(hooks_.create, object, {&name, 1});
  return object;
}

RunValue* ScriptContext::InstanceBlock(RunObjectRef object, InstanceSelector selector) {
  Instance* instance = Find(object);
  if (instance == nullptr) return nullptr;
  return selector == InstanceSelector::Control ? &instance->controlBlock : &instance->block;
}

uint16_t ScriptContext::ObjectClass(RunObjectRef object) const {
  const auto found = objects_.find(object);
  return found == objects_.end() ? 0 : found->second.classCode;
}

void ScriptContext::AssignObject(RunVariableRef variable, const RunValue& value) {
  const RunValue old = std::exchange(*variable, value);
  if (old.flags == kRunValueHoldsObject) LetGo(old.content.object);
}

int ScriptContext::ReleaseCheck(RunObjectRef object) {
  if (object == frame_.object && frame_.lentReferences > 0) --frame_.lentReferences;
  Instance* instance = Find(object);
  return instance == nullptr ? 0 : --instance->references;
}

void ScriptContext::ReleaseObject(RunObjectRef object) {
  Instance* instance = Find(object);
  if (instance == nullptr) return;
  instance->references = 1;  // keeps the hook's own use of the object from ending it again
  RunHook(hooks_.destroy, object, {});
  objects_.erase(object);
}

std::optional<RunObjectRef> ScriptContext::ThisObject() {
  Instance* instance = Find(frame_.object);
  if (instance == nullptr) return std::nullopt;
  ++instance->references;
  ++frame_.lentReferences;
  return frame_.object;
}

const RunValue* ScriptContext::NextArgument() {
  return frame_.taken < frame_.arguments.size() ? &frame_.arguments[frame_.taken++] : nullptr;
}

const RunValue* ScriptContext::LastArgument() const {
  return frame_.arguments.empty() ? nullptr : &frame_.arguments.back();
}

int16_t ScriptContext::ListArgumentCount() const {
  const auto list = std::ranges::find_if(frame_.arguments, ListOf);
  if (list == frame_.arguments.end()) return 0;
  return kernel::Saturate<int16_t>(ListOf(*list)->elements.size());
}

void ScriptContext::SetReturnValue(const RunValue& value) {
  if (const std::optional<RunValue> old = std::exchange(frame_.result.value, value)) Discard(*old);
}

void ScriptContext::SetReturnDouble(double value) {
  SetReturnValue(PointerValue(kRunTypeDouble, pool_.New<double>(value)));
}

void ScriptContext::RaiseError(int16_t number, std::string_view name) {
  frame_.result.error = RunTimeError{number, std::string(name)};
}

ScriptContext::Instance* ScriptContext::Find(RunObjectRef object) {
  const auto found = objects_.find(object);
  return found == objects_.end() ? nullptr : &found->second;
}

void ScriptContext::LetGo(RunObjectRef object) {
  if (ReleaseCheck(object) == 0) ReleaseObject(object);
}

void ScriptContext::RunHook(RunEntryPoint hook, RunObjectRef object,
                            std::span<const RunValue> arguments) {
  if (hook != nullptr && IsAutomationClass(ObjectClass(object))) Call(hook, object, arguments);
}

}  // namespace kxrun
