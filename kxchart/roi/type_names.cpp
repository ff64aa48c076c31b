#include "kxchart/roi/type_names.h"

#include <algorithm>

#include "kernel/module.h"
#include "kernel/resource.h"

namespace kxchart::roi {
namespace {

using namespace ole;

constexpr uint16_t kByReferenceText = 9100;
constexpr uint16_t kArrayText = 9101;

constexpr uint16_t TextOf(int baseType) {
  constexpr int kFirstTypeText = 9000;
  return static_cast<uint16_t>(kFirstTypeText + std::min<int>(baseType, VT_UNKNOWN));
}

constexpr kernel::StringResource kTexts[] = {
    {TextOf(VT_EMPTY), "Empty"},     {TextOf(VT_NULL), "NULL"},
    {TextOf(VT_I2), "short"},        {TextOf(VT_I4), "long"},
    {TextOf(VT_R4), "float"},        {TextOf(VT_R8), "double"},
    {TextOf(VT_CY), "currency"},     {TextOf(VT_DATE), "date"},
    {TextOf(VT_BSTR), "string"},     {TextOf(VT_DISPATCH), "IDispatch"},
    {TextOf(VT_ERROR), "error"},     {TextOf(VT_BOOL), "boolean"},
    {TextOf(VT_VARIANT), "variant"}, {TextOf(VT_UNKNOWN), "IUnknown"},
    {kByReferenceText, "REF"},       {kArrayText, "[]"},
};

const kernel::StringTable kTable(kTexts);

std::string Text(uint16_t id) { return std::string(kernel::LoadString(kernel::ThisModule(), id)); }

}  // namespace

std::string VTTypeAsString(VARTYPE type) {
  std::string text = (type & VT_BYREF) != 0 ? Text(kByReferenceText) + ' ' : "";
  text += Text(TextOf(type & VT_TYPEMASK));
  return (type & VT_ARRAY) != 0 ? text + Text(kArrayText) : text;
}

}  // namespace kxchart::roi
