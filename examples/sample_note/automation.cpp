// What a script can do with a note.
#include <algorithm>

#include "examples/sample_note/note.h"

namespace sample_note {
namespace {

using namespace ole;
using Arguments = DispatchTable::Arguments;

/// Row 1 and column 2 make the item "B1". A column beyond Z counts as Z.
std::string CellName(Arguments arguments) {
  // Zero and negative columns count as A. The row is taken as it comes, so row 0 and column 30
  // make "Z0".
  const int column = std::clamp(std::get<int32_t>(arguments[1]), 1, 'Z' - 'A' + 1);
  return static_cast<char>('A' + column - 1) + std::to_string(std::get<int32_t>(arguments[0]));
}

}  // namespace

// The functions hold `this`, so they may be called only while the note lives. Setters hand their
// edit to Change instead of writing content_ themselves.
void Note::DeclareMembers() {
  members_.AddProperty(
      "Text", {}, VT_BSTR, [this](Arguments) { return content_.text; },
      [this](Arguments value) {
        Change([&](Content& note) { note.text = std::get<BSTR>(value[0]); });
      });

  members_.AddProperty(
      "Color", {}, VT_I4, [this](Arguments) { return static_cast<int32_t>(content_.color); },
      [this](Arguments value) {
        Change([&](Content& note) {
          note.color = static_cast<COLORREF>(std::get<int32_t>(value[0]));
        });
      });

  members_.AddProperty(
      "Cell", {VT_I4, VT_I4}, VT_BSTR,
      [this](Arguments cell) { return content_.Part(CellName(cell)).text; },
      [this](Arguments cell) {
        // The new value follows the indices, so it is the last argument, while CellName reads the
        // first two. A cell that has no item yet gets one.
        Change([&](Content& note) { note.items[CellName(cell)] = std::get<BSTR>(cell.back()); });
      });

  members_.AddProperty("Child", {}, VT_DISPATCH, [this](Arguments) {
    // Made at the first read and kept, so that later reads answer the same note.
    if (!child_) child_ = New<Note>(class_);
    return Ref<IDispatch>(child_);
  });

  // A cent for each character.
  members_.AddProperty("Price", {}, VT_CY, [this](Arguments) {
    // CURRENCY counts ten-thousandths of a unit: a text of 5 characters gives 500, which is 0.05.
    constexpr int64_t kCent = 100;
    return CURRENCY{kCent * std::ssize(content_.text)};
  });

  members_.AddMethod("Echo", {VT_VARIANT}, VT_VARIANT, [](Arguments given) { return given[0]; });

  members_.AddMethod("Insert", {VT_I4, VT_BSTR}, VT_EMPTY, [this](Arguments given) {
    const int64_t position = std::get<int32_t>(given[0]);
    Change([&](Content& note) {
      // Positions outside the text go to its nearer end: in "abc", -5 inserts at 0 and 10 at 3.
      note.text.insert(std::clamp<int64_t>(position, 0, std::ssize(note.text)),
                       std::get<BSTR>(given[1]));
    });
    return VARIANT();
  });

  members_.AddMethod("SaveAs", {VT_BSTR}, VT_BOOL, [this](Arguments path) {
    return VARIANT_BOOL{Succeeded(Save(std::get<BSTR>(path[0])))};
  });
}

HRESULT Note::GetTypeInfo(Ref<ITypeInfo>& info) {
  info = members_.TypeInfo();
  return S_OK;
}

HRESULT Note::GetIDOfName(std::string_view name, DISPID& member) {
  return members_.GetIDOfName(name, member);
}

HRESULT Note::Invoke(const DispatchCall& call) { return members_.Invoke(call); }

}  // namespace sample_note
