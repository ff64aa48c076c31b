#include "kernel/resource.h"

#include <algorithm>
#include <vector>

#include "kernel/module.h"
#include "platform/os/kernel/module_record.h"

namespace kernel {
namespace {

/// A table or resource given while its module was being loaded. Which module holds it is found
/// only when a lookup needs it, so that loading a module costs no search for it.
struct GivenResource {
  const void* where;  ///< An address in the module that gave it.
  std::span<const StringResource> strings;
  std::optional<std::pair<uint16_t, uint16_t>> typeAndId;  ///< Set for a BinaryResource.
  std::span<const uint8_t> bytes;
};

std::vector<GivenResource>& Given() {
  // Never destroyed: other modules' static objects may look texts up as they go.
  static auto& given = *new std::vector<GivenResource>;
  return given;
}

/// Hands every resource given since the last lookup to its module.
void HandOverGiven() {
  for (const GivenResource& resource : Given()) {
    KxModule& module = *ModuleAt(resource.where);
    if (resource.typeAndId) {
      module.resources.emplace(*resource.typeAndId, resource.bytes);
    } else if (!resource.strings.empty()) {
      module.strings.insert(module.strings.end(), resource.strings.begin(), resource.strings.end());
      module.stringsSorted = false;
    }
  }
  Given().clear();
}

}  // namespace

StringTable::StringTable(std::span<const StringResource> strings) {
  Given().push_back({.where = this, .strings = strings});
}

std::string_view LoadString(HINSTANCE module, uint16_t id) {
  if (!module) return "";
  HandOverGiven();
  if (!module->stringsSorted) {
    std::ranges::stable_sort(module->strings, {}, &StringResource::id);
    module->stringsSorted = true;
  }
  const auto found = std::ranges::lower_bound(module->strings, id, {}, &StringResource::id);
  return found == module->strings.end() || found->id != id ? "" : found->text;
}

BinaryResource::BinaryResource(uint16_t type, uint16_t id, std::span<const uint8_t> bytes) {
  Given().push_back({.where = this, .typeAndId = std::pair(type, id), .bytes = bytes});
}

std::optional<std::span<const uint8_t>> LoadResource(HINSTANCE module, uint16_t type, uint16_t id) {
  if (!module) return std::nullopt;
  HandOverGiven();
  const auto found = module->resources.find({type, id});
  if (found == module->resources.end()) return std::nullopt;
  return found->second;
}

void AddObjectResource(HINSTANCE module, uint16_t type, int id, const void* object) {
  if (module) module->objects.insert_or_assign(std::pair(type, id), object);
}

const void* FindObjectResource(HINSTANCE module, uint16_t type, int id) {
  if (!module) return nullptr;
  const auto found = module->objects.find({type, id});
  return found == module->objects.end() ? nullptr : found->second;
}

}  // namespace kernel
