// Data that is compiled into a module and found by its id.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "kernel/types.h"

namespace kernel {

/// One line of a string table. The id is a number or an enumerator; the text is a literal.
struct StringResource {
  template <typename Id>
  constexpr StringResource(Id id, const char* text) : id(static_cast<uint16_t>(id)), text(text) {}

  uint16_t id;
  const char* text;
};

/// Gives the module that defines it a string table; a module may have several. The table is a
/// static object and its lines static data, as the texts are: they are read at the first lookup.
///
///     constexpr kernel::StringResource kTexts[] = {{Text::Untitled, "(None)"}};
///     const kernel::StringTable kTable(kTexts);
class StringTable {
 public:
  explicit StringTable(std::span<const StringResource> strings);
};

/// The text of that id, followed by a NUL and valid for good; empty when the module has none.
std::string_view LoadString(HINSTANCE module, uint16_t id);

template <typename Id>
requires std::is_enum_v<Id> std::string_view LoadString(HINSTANCE module, Id id) {
  return LoadString(module, static_cast<uint16_t>(id));
}

/// Gives the module that defines it a resource of raw bytes, which must be static data.
class BinaryResource {
 public:
  BinaryResource(uint16_t type, uint16_t id, std::span<const uint8_t> bytes);
};

std::optional<std::span<const uint8_t>> LoadResource(HINSTANCE module, uint16_t type, uint16_t id);

/// Gives the module a resource that is a static object of a kind that a part of the layer defines
/// (a dialog template, say), `type` telling the kinds apart; a later one of the same type and id
/// replaces it. Registering needs nothing of the part that uses the object, so a module can hold
/// dialogs without loading the part that shows them.
void AddObjectResource(HINSTANCE module, uint16_t type, int id, const void* object);

/// The object of that type and id that the module holds, or null.
const void* FindObjectResource(HINSTANCE module, uint16_t type, int id);

}  // namespace kernel
