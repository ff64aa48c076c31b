// Automation: values of any type, and objects whose members are called by name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ole/unknown.h"

namespace ole {

/// A base type, to which the two marks may be added.
enum VARTYPE : uint16_t {
  VT_EMPTY,
  VT_NULL,
  VT_I2,
  VT_I4,
  VT_R4,
  VT_R8,
  VT_CY,
  VT_DATE,
  VT_BSTR,
  VT_DISPATCH,
  VT_ERROR,
  VT_BOOL,
  VT_VARIANT,
  VT_UNKNOWN,
  VT_TYPEMASK = 0x0FFF,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

constexpr VARTYPE operator|(VARTYPE left, VARTYPE right) {
  return static_cast<VARTYPE>(uint16_t{left} | uint16_t{right});
}

struct NullValue {};

struct CURRENCY {
  int64_t tenThousandths = 0;
};

/// Whole days from 1899-12-30; the fraction is the time of that day, whatever the sign.
struct DATE {
  double days = 0;
};

/// Any value but 0 is true.
struct VARIANT_BOOL {
  int16_t value = 0;
};

using BSTR = std::string;

class IDispatch;
class SAFEARRAY;

/// The alternatives up to the boolean stand in the order of their VARTYPE.
using VARIANT =
    std::variant<std::monostate, NullValue, int16_t, int32_t, float, double, CURRENCY, DATE, BSTR,
                 Ref<IDispatch>, HRESULT, VARIANT_BOOL, std::shared_ptr<const SAFEARRAY>>;

VARTYPE TypeOf(const VARIANT& value);

/// Converts in place, between numbers only. VT_VARIANT takes anything as it is.
HRESULT VariantChangeType(VARIANT& value, VARTYPE type);

struct SAFEARRAYBOUND {
  uint32_t count = 0;
  int32_t lower = 0;
};

/// An array of any number of dimensions, whose elements have one type.
class SAFEARRAY {
 public:
  /// Null without a dimension, or when the array would be unreasonably large.
  static std::shared_ptr<SAFEARRAY> Create(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds);

  VARTYPE ElementType() const { return type_; }
  std::span<const SAFEARRAYBOUND> Bounds() const { return bounds_; }

  /// All elements, the last dimension running fastest. One that was never put is empty.
  std::span<const VARIANT> Elements() const { return elements_; }

  HRESULT PutElement(std::span<const int32_t> indices, VARIANT value);

 private:
  VARTYPE type_ = VT_EMPTY;
  std::vector<SAFEARRAYBOUND> bounds_;
  std::vector<VARIANT> elements_;
};

using DISPID = int32_t;

/// What a call may be; a caller that cannot tell sets several bits.
enum INVOKEKIND : uint8_t { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4 };

struct EXCEPINFO {
  BSTR description;
};

struct FUNCDESC {
  BSTR name;
  INVOKEKIND kind = INVOKE_FUNC;
  std::vector<VARTYPE> parameters;
};

struct TYPEATTR {
  size_t functionCount = 0;
  size_t variableCount = 0;
};

class ITypeInfo : public Interface<IID::ITypeInfo> {
 public:
  virtual HRESULT GetTypeAttr(TYPEATTR& attributes) = 0;
  virtual HRESULT GetFuncDesc(size_t index, FUNCDESC& function) = 0;
  virtual HRESULT GetVarName(size_t index, BSTR& name) = 0;
};

struct DispatchCall {
  DISPID member = 0;
  uint8_t kinds = INVOKE_FUNC;  ///< INVOKEKIND bits

  /// The last argument comes first. The value of a property put counts as the last argument.
  std::span<const VARIANT> arguments;

  VARIANT* result = nullptr;       ///< Null when the caller wants none.
  EXCEPINFO* exception = nullptr;  ///< Filled with the answer DISP_E_EXCEPTION.
};

class IDispatch : public Interface<IID::IDispatch> {
 public:
  virtual HRESULT GetTypeInfo(Ref<ITypeInfo>& info) = 0;
  virtual HRESULT GetIDOfName(std::string_view name, DISPID& member) = 0;
  virtual HRESULT Invoke(const DispatchCall& call) = 0;
};

/// What an object answers when it is asked for the result of a method that has none.
inline constexpr std::string_view kNoResultDescription = "Non function called as function";

}  // namespace ole
