#include "kernel/resource.h"

#include "kernel/module.h"
#include "platform/os/kernel/module_record.h"

namespace kernel {

StringTable::StringTable(std::span<const StringResource> strings) {
  const HINSTANCE module = ModuleAt(this);
  for (const StringResource& string : strings) module->strings.emplace(string.id, string.text);
}

std::string_view LoadString(HINSTANCE module, uint16_t id) {
  if (!module) return "";
  const auto found = module->strings.find(id);
  return found == module->strings.end() ? "" : found->second;
}

BinaryResource::BinaryResource(uint16_t type, uint16_t id, std::span<const uint8_t> bytes) {
  ModuleAt(this)->resources.emplace(std::pair(type, id), bytes);
}

std::optional<std::span<const uint8_t>> LoadResource(HINSTANCE module, uint16_t type, uint16_t id) {
  if (!module) return std::nullopt;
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
