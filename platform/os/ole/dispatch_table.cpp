/*
 * Answers calls by name or number from a table of members. A member's DISPID is its index in the
 * table; members are only ever appended, so a number from GetIDOfName stays valid for Invoke.
 * Invoke checks the kind of call, lets Prepare order and convert the arguments, then runs the
 * stored function. TypeInfo copies the table's declarations, so members added later do not appear
 * in a description already handed out.
 */
#include "ole/dispatch_table.h"

#include <algorithm>

#include "kernel/ascii.h"

namespace ole {
namespace {

// TypeInfo fills the two lists before handing the object out. Functions and variables are indexed
// separately from 0, and a bad index leaves the output untouched.
class TableTypeInfo final : public Object<ITypeInfo> {
 public:
  HRESULT GetTypeAttr(TYPEATTR& attributes) override {
    attributes = {functions.size(), variables.size()};
    return S_OK;
  }

  HRESULT GetFuncDesc(size_t index, FUNCDESC& function) override {
    if (index >= functions.size()) return DISP_E_BADINDEX;
    function = functions[index];
    return S_OK;
  }

  HRESULT GetVarName(size_t index, BSTR& name) override {
    if (index >= variables.size()) return DISP_E_BADINDEX;
    name = variables[index];
    return S_OK;
  }

  std::vector<FUNCDESC> functions;
  std::vector<BSTR> variables;
};

std::vector<VARTYPE> With(std::vector<VARTYPE> types, VARTYPE last) {
  types.push_back(last);
  return types;
}

/// Puts a call's arguments into the order and the types of a declaration.
HRESULT Prepare(std::span<const VARIANT> given, std::span<const VARTYPE> types,
                std::vector<VARIANT>& arguments) {
  if (given.size() != types.size()) return DISP_E_BADPARAMCOUNT;
  // Callers pass the last argument first: 30, 20, 10 becomes 10, 20, 30. Conversion works on this
  // copy, so the caller's values stay as they were.
  arguments.assign(given.rbegin(), given.rend());
  for (size_t i = 0; i < types.size(); ++i) {
    if (const HRESULT failure = VariantChangeType(arguments[i], types[i])) return failure;
  }
  return S_OK;
}

}  // namespace

void DispatchTable::AddMethod(std::string_view name, std::vector<VARTYPE> parameters,
                              VARTYPE returns, std::function<VARIANT(Arguments)> call) {
  // The null `put` makes Invoke refuse a property put on a method.
  members_.push_back(
      {std::string(name), INVOKE_FUNC, std::move(parameters), returns, std::move(call), nullptr});
}

void DispatchTable::AddProperty(std::string_view name, std::vector<VARTYPE> subscripts,
                                VARTYPE type, std::function<VARIANT(Arguments)> get,
                                std::function<void(Arguments)> put) {
  members_.push_back({std::string(name), INVOKE_PROPERTYGET, std::move(subscripts), type,
                      std::move(get), std::move(put)});
}

Ref<ITypeInfo> DispatchTable::TypeInfo() const {
  const Ref<TableTypeInfo> info = New<TableTypeInfo>();
  for (const Member& member : members_) {
    // A writable property with subscripts is listed as two functions instead: with a VT_I4
    // subscript and a VT_BSTR value, the get takes {VT_I4} and the put {VT_I4, VT_BSTR}. Positions
    // in these lists are therefore not DISPIDs.
    if (member.put && member.parameters.empty()) {
      info->variables.push_back(member.name);
      continue;
    }
    info->functions.push_back({member.name, member.kind, member.parameters});
    if (member.put) {
      info->functions.push_back(
          {member.name, INVOKE_PROPERTYPUT, With(member.parameters, member.type)});
    }
  }
  return info;
}

HRESULT DispatchTable::GetIDOfName(std::string_view name, DISPID& member) const {
  // Of names that differ only in case, the one declared first wins.
  const auto found = std::ranges::find_if(members_, [&](const Member& listed) {
    return kernel::EqualsIgnoringCase(listed.name, name);
  });
  if (found == members_.end()) return DISP_E_UNKNOWNNAME;
  member = static_cast<DISPID>(found - members_.begin());
  return S_OK;
}

HRESULT DispatchTable::Invoke(const DispatchCall& call) const {
  if (call.member < 0 || call.member >= std::ssize(members_)) return DISP_E_MEMBERNOTFOUND;
  const Member& member = members_[static_cast<size_t>(call.member)];
  std::vector<VARIANT> arguments;

  // The put bit is tested first, so a call that sets both get and put is a put.
  if ((call.kinds & INVOKE_PROPERTYPUT) != 0) {
    if (!member.put) return DISP_E_MEMBERNOTFOUND;
    const HRESULT result = Prepare(call.arguments, With(member.parameters, member.type), arguments);
    if (Succeeded(result)) member.put(arguments);
    return result;
  }

  // A caller that sets both the function and get bits reaches methods and properties alike.
  if ((call.kinds & member.kind) == 0) return DISP_E_MEMBERNOTFOUND;
  if (const HRESULT failure = Prepare(call.arguments, member.parameters, arguments)) return failure;
  // Asking for a result that the method does not have fails before its function runs, so the call
  // has no effect.
  if (member.type == VT_EMPTY && call.result != nullptr) {
    if (call.exception != nullptr) call.exception->description = kNoResultDescription;
    return DISP_E_EXCEPTION;
  }
  // For a method, `get` holds its function. The result is passed on without conversion to the
  // declared type.
  VARIANT result = member.get(arguments);
  if (call.result != nullptr) *call.result = std::move(result);
  return S_OK;
}

}  // namespace ole
