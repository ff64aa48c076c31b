#include "kxchart/roi/roi_dispatcher.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kxchart/roi/lookup.h"
#include "kxchart/roi/roi_control.h"
#include "kxchart/roi/type_names.h"
#include "kxchart/roi/variant_conversion.h"
#include "ole/moniker.h"
#include "ole/runtime.h"
#include "user/controls.h"

namespace kxchart::roi {
namespace {

using namespace ole;
using enum Facility;

/// How one kind of call reports the object's refusals.
struct Refusals {
  Facility wrongType;
  Facility wrongCount;
  Facility other;

  Facility Of(HRESULT result) const {
    return Lookup(result,
                  {{DISP_E_TYPEMISMATCH, wrongType},
                   {DISP_E_BADVARTYPE, wrongType},
                   {DISP_E_OVERFLOW, wrongType},
                   {DISP_E_BADPARAMCOUNT, wrongCount},
                   {DISP_E_PARAMNOTOPTIONAL, wrongCount}},
                  Failed(result) ? other : Ok);
  }
};

constexpr Refusals kGetRefusals{GetFailed, GetSubscriptError, GetFailed};
constexpr Refusals kSetRefusals{SetTypeError, SetSubscriptError, SetFailed};
constexpr Refusals kCallRefusals{CallTypeError, CallCountError, CallFailed};

bool HasContext(const RunCallRecord* call) { return call != nullptr && call->context != nullptr; }

bool HasSubscripts(const DispatchPropertyParams& params) {
  return params.subscriptCount <= 0 || params.subscripts != nullptr;
}

void AppendSubscripts(const DispatchPropertyParams& params, std::vector<VARIANT>& arguments) {
  for (int i = 0; i < params.subscriptCount; ++i) arguments.emplace_back(params.subscripts[i]);
}

/// The last argument comes first.
bool ConvertArguments(const DispatchCallParams& params, std::vector<VARIANT>& arguments) {
  const kxrun::ValueList* list =
      params.arguments != nullptr ? kxrun::ListOf(*params.arguments) : nullptr;
  for (int number = params.argumentCount; number >= 1; --number) {
    const RunValue* value = kxrun::ListElement(list, number);
    if (value == nullptr || Failed(ObDataToVariant(*value, arguments.emplace_back()))) return false;
  }
  return true;
}

Facility BindToFile(std::string_view displayName, Ref<IUnknown>& object) {
  const std::optional<Moniker> name = Moniker::ParseDisplayName(displayName);
  if (!name) return BadFileName;
  return Failed(name->BindToObject(object)) ? BindFailed : Ok;
}

Facility LoadIntoNew(const CLSID& id, std::string_view file, Ref<IUnknown>& object) {
  if (Failed(CoCreateInstance(id, object))) return OpenCreateFailed;
  const Ref<IPersistFile> persist = Query<IPersistFile>(object);
  if (!persist) return NoPersistFile;
  return Failed(persist->Load(file)) ? PersistLoadFailed : Ok;
}

Facility FindObject(std::string_view progId, std::string_view file, Ref<IUnknown>& object) {
  if (progId.empty()) return file.empty() ? OpenCreateFailed : BindToFile(file, object);
  const std::optional<CLSID> id = CLSIDFromProgID(progId);
  if (!id) return OpenClassNotFound;
  if (!file.empty()) return LoadIntoNew(*id, file, object);
  object = GetActiveObject(*id);
  return object ? Ok : NoActiveObject;
}

bool IsListed(INVOKEKIND function, int16_t kind) {
  return kind == kRoiListAll || (kind == kRoiListMethods && function == INVOKE_FUNC) ||
         (kind == kRoiListProperties && function == INVOKE_PROPERTYGET);
}

std::string Signature(const FUNCDESC& function) {
  constexpr size_t kMaxLength = 255;
  std::string text = function.name;
  for (size_t i = 0; i < function.parameters.size(); ++i) {
    text += (i == 0 ? "(" : ",") + VTTypeAsString(function.parameters[i]);
  }
  if (!function.parameters.empty()) text += ')';
  return text.substr(0, kMaxLength);
}

}  // namespace

Facility KXROIDISPATCHER::Clear() {
  if (owner_ != nullptr) return AttachedToControl;
  ReleaseObject();
  return Ok;
}

Facility KXROIDISPATCHER::OpenNew(const char* progId) {
  if (owner_ != nullptr) return AttachedToControl;
  const std::optional<CLSID> id = CLSIDFromProgID(kernel::View(progId));
  if (!id) return NewClassNotFound;
  ReleaseObject();
  Ref<IUnknown> made;
  if (Failed(CoCreateInstance(*id, made))) return NewCreateFailed;
  object_ = Query<IDispatch>(made);
  return object_ ? Ok : NewNotDispatchable;
}

Facility KXROIDISPATCHER::Open(const DispatchOpenParams& params) {
  if (const Facility cleared = Clear(); Failed(cleared)) return cleared;
  Ref<IUnknown> found;
  const Facility result =
      FindObject(kernel::View(params.progId), kernel::View(params.fileName), found);
  if (Failed(result)) return result;
  object_ = Query<IDispatch>(found);
  return object_ ? Ok : OpenNotDispatchable;
}

Facility KXROIDISPATCHER::EnumMethods(const MemberListParams& params) const {
  if (params.window == nullptr) return NullListBox;
  Ref<ITypeInfo> info;
  TYPEATTR attributes;
  if (Failed(object_->GetTypeInfo(info))) return NoTypeInfo;
  if (Failed(info->GetTypeAttr(attributes))) return NoTypeAttributes;

  user::ClearItems(params.window);
  FUNCDESC function;
  for (size_t i = 0; i < attributes.functionCount && Succeeded(info->GetFuncDesc(i, function));
       ++i) {
    if (IsListed(function.kind, params.kind)) user::AddItem(params.window, Signature(function));
  }
  if (!IsListed(INVOKE_PROPERTYGET, params.kind)) return Ok;
  BSTR variable;
  for (size_t i = 0; i < attributes.variableCount && Succeeded(info->GetVarName(i, variable));
       ++i) {
    user::AddItem(params.window, variable);
  }
  return Ok;
}

bool KXROIDISPATCHER::Connect() {
  if (!object_ && owner_ != nullptr) owner_->UpdateDispatcher();
  return HasObject();
}

Facility KXROIDISPATCHER::FindMember(const char* name, Facility noName, Facility unknown,
                                     Member& member) const {
  member.object = object_;
  if (name == nullptr) return noName;
  return Failed(member.object->GetIDOfName(name, member.id)) ? unknown : Ok;
}

Facility KXROIDISPATCHER::GetProperty(const DispatchPropertyParams& params) {
  Member property;
  const Facility found = FindMember(params.name, NullGetName, UnknownGetName, property);
  if (Failed(found)) return found;
  if (!HasContext(params.call) || !HasSubscripts(params)) return NullRecord;

  std::vector<VARIANT> arguments;
  AppendSubscripts(params, arguments);
  VARIANT result;
  const HRESULT called =
      property.object->Invoke({property.id, INVOKE_FUNC | INVOKE_PROPERTYGET, arguments, &result});
  if (Failed(called)) return kGetRefusals.Of(called);
  return VariantToObData(result, *params.call->context, params.objectClass);
}

Facility KXROIDISPATCHER::SetProperty(const DispatchPropertyParams& params) {
  Member property;
  const Facility found = FindMember(params.name, NullSetName, UnknownSetName, property);
  if (Failed(found)) return found;
  if (params.value == nullptr || !HasSubscripts(params)) return NullRecord;

  std::vector<VARIANT> arguments(1);
  const Facility converted = ObDataToVariant(*params.value, arguments.front());
  if (Failed(converted)) return converted;
  AppendSubscripts(params, arguments);
  return kSetRefusals.Of(property.object->Invoke({property.id, INVOKE_PROPERTYPUT, arguments}));
}

Facility KXROIDISPATCHER::CallMethod(const DispatchCallParams& params) {
  Member method;
  const Facility found = FindMember(params.name, NullMethodName, UnknownMethod, method);
  if (Failed(found)) return found;
  if (!HasContext(params.call)) return NullRecord;
  std::vector<VARIANT> arguments;
  if (!ConvertArguments(params, arguments)) return UnsupportedArgument;

  VARIANT result;
  EXCEPINFO exception;
  HRESULT called = method.object->Invoke({method.id, INVOKE_FUNC, arguments, &result, &exception});
  if (called == DISP_E_EXCEPTION &&
      kernel::EqualsIgnoringCase(exception.description, kNoResultDescription)) {
    result = {};
    called = method.object->Invoke({method.id, INVOKE_FUNC, arguments, nullptr, &exception});
  }
  if (Failed(called)) return kCallRefusals.Of(called);
  return VariantToObData(result, *params.call->context, params.objectClass);
}

}  // namespace kxchart::roi
