#include "kxrun/run_object.h"

#include <limits>
#include <utility>

#include "kernel/ascii.h"
#include "kxrun/calls.h"
#include "kxrun/lookups.h"
#include "kxrun/system_types.h"

namespace kxrun {
namespace {

constexpr uint16_t kRoutineCodeStep = 256;
constexpr uint16_t kRoutineLineStep = 16;

}  // namespace

RunObject::RunObject(DebugRecord* debug, StorageManager storage)
    : debug_(debug), storage_(storage) {
  AddEntry(kSystemGroup);
  AddEntry("");
}

EntryIndex RunObject::AddEntry(std::string_view name, std::optional<std::string> source) {
  if (entries_.size() >= std::numeric_limits<EntryIndex>::max()) return kNoEntry;
  entries_.push_back({kernel::ToLower(name), std::move(source)});
  return static_cast<EntryIndex>(entries_.size() - 1);
}

TypeRef RunObject::AddClass(std::string_view name, Type ancestor) {
  ClassRecord* record = Record(AddEntry(name));
  TypeDefinition* definition =
      record ? record->DeclareType(record->name(), DefinitionKind::Class, ancestor) : nullptr;
  if (!definition) return {};
  PublishType(*this, *record, *definition);
  return {record, definition->type};
}

ClassEntry* RunObject::Entry(EntryIndex index) {
  return index >= 0 && std::cmp_less(index, entries_.size()) ? &entries_[index] : nullptr;
}

ClassRecord* RunObject::Record(EntryIndex index) {
  ClassEntry* entry = Entry(index);
  if (!entry) return nullptr;
  if (!entry->record) entry->record = NewRecord(index);
  return entry->record.get();
}

ClassRecord* RunObject::BeginCompile(EntryIndex index) {
  // A compiler loads the system types for the object that it is made with, and for no other.
  LoadSystemTypes(*this);

  if (index == kNoEntry) index = kScratchEntry;
  ClassEntry* entry = Entry(index);
  if (!entry) return nullptr;
  if (std::exchange(entry->outOfDate, false) || index == kScratchEntry) Attach(NewRecord(index));
  for (const ClassEntry& other : entries_) {
    if (other.record && other.record->stage == CompileStage::Declarations) {
      CompletePrototypes(*this, *other.record);
    }
  }
  return Record(index);
}

void RunObject::EndCompile() {
  CloseRoutine();
  unplacedRoutine_.reset();
}

ObjectMode RunObject::SetMode(ObjectMode mode) { return std::exchange(mode_, mode); }

std::unique_ptr<ClassRecord> RunObject::NewRecord(EntryIndex index) {
  const ClassEntry* entry = Entry(index);
  if (!entry) return nullptr;
  const TypeOrigin origin = index == kSystemEntry ? TypeOrigin::System : TypeOrigin::User;
  return std::make_unique<ClassRecord>(entry->name, index, origin, limits_);
}

std::unique_ptr<ClassRecord> RunObject::Attach(std::unique_ptr<ClassRecord> record) {
  CloseRoutine();  // It may lie in the record that goes.
  const EntryIndex index = record->index();
  std::unique_ptr<ClassRecord> former = std::exchange(entries_[index].record, std::move(record));
  return former ? std::move(former) : NewRecord(index);
}

Routine& RunObject::OpenRoutine(std::string_view name) {
  unplacedRoutine_ = std::make_unique<Routine>(
      Routine{std::string(name), {}, NewCodeBuffer(kRoutineCodeStep, kRoutineLineStep), {}});
  openRoutine_ = unplacedRoutine_.get();
  openRoutine_->code.code.reserve(kRoutineCodeStep / sizeof(uint16_t));
  openRoutine_->code.lines.reserve(kRoutineLineStep);
  return *openRoutine_;
}

void RunObject::CloseRoutine() {
  if (!openRoutine_) return;
  // What a closed routine keeps lasts as long as its record, and grows no further.
  openRoutine_->variables.ShrinkToFit();
  openRoutine_ = nullptr;
}

std::optional<MemberIndex> RunObject::PlaceAsFunction(TypeDefinition& holder, Function function) {
  const std::optional<MemberIndex> index = holder.functions.Define(std::move(function), limits_);
  if (index) holder.functions[*index].body = std::move(unplacedRoutine_);
  return index;
}

std::optional<MemberIndex> RunObject::PlaceAsEventScript(TypeDefinition& holder) {
  const std::string& name = unplacedRoutine_->name;
  if (!holder.eventScriptIndexes.contains(name)) {
    if (holder.eventScripts.size() >= limits_.tableEntries) return std::nullopt;
    holder.eventScriptIndexes.emplace(name, holder.eventScripts.size());
    holder.eventScripts.emplace_back();
  }
  const MemberIndex index = holder.eventScriptIndexes.at(name);
  holder.eventScripts[index] = std::move(unplacedRoutine_);
  return index;
}

}  // namespace kxrun
