// IDispatch and ITypeInfo for a server, from a table of its members.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ole/automation.h"

namespace ole {

class DispatchTable {
 public:
  /// In the order of the declaration, each converted to its declared type.
  using Arguments = std::span<const VARIANT>;

  /// Declares a method. `call` answers its result, which must be empty for a `returns` of VT_EMPTY.
  void AddMethod(std::string_view name, std::vector<VARTYPE> parameters, VARTYPE returns,
                 std::function<VARIANT(Arguments)> call);

  /// Declares a property; without `put` it is read-only. `put` gets the subscripts, then the value.
  /// The type information lists a writable property without subscripts as a variable.
  void AddProperty(std::string_view name, std::vector<VARTYPE> subscripts, VARTYPE type,
                   std::function<VARIANT(Arguments)> get,
                   std::function<void(Arguments)> put = nullptr);

  Ref<ITypeInfo> TypeInfo() const;
  HRESULT GetIDOfName(std::string_view name, DISPID& member) const;
  HRESULT Invoke(const DispatchCall& call) const;

 private:
  struct Member {
    std::string name;
    INVOKEKIND kind;
    std::vector<VARTYPE> parameters;
    VARTYPE type;
    std::function<VARIANT(Arguments)> get;
    std::function<void(Arguments)> put;
  };

  std::vector<Member> members_;
};

}  // namespace ole
