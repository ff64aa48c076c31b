#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxrun/constant_pool.h"
#include "kxrun/name_map.h"
#include "kxrun/routines.h"
#include "kxrun/types.h"
#include "kxrun/variables.h"

namespace kxrun {

enum class DefinitionKind : uint8_t {
  Class = 0,
  Enumeration = 1,
  ForwardBlock = 2,   ///< The pseudo type that stands for a block of forward declarations.
  VariableBlock = 4,  ///< The same for a block of global or shared variables.
};

struct Enumerator {
  std::string name;
  int16_t value = 0;
};

struct Event {
  std::string name;
  std::optional<uint16_t> token = {};  ///< The system event that triggers it.
};

/// The source texts that block compiles leave with a type. Nothing: no such block was compiled.
struct TypeSources {
  std::optional<std::string> declarations;
  std::optional<std::string> instanceVariables;
  std::optional<std::string> externalFunctions;
  std::optional<std::string> forwardPrototypes;
};

/// What a class record knows about a type that it defines. Members are the type's own, without
/// those it inherits, and type codes are in the record's numbering.
struct TypeDefinition {
  std::string name;
  Type type = Type::None;
  DefinitionKind kind = DefinitionKind::Class;
  Type ancestor = Type::None;
  Type within = Type::None;
  bool global = false;  ///< Other entries find it by its name.
  bool system = false;  ///< Declared with `system`: the engine may supply its functions.
  bool opened = false;  ///< A script passes it to one of the open functions.

  VariableTable fields;
  std::vector<AccessorTemplate> dynamicTemplates;  ///< Serve the names that are no member.
  NamedTable<Event> events;
  std::vector<Enumerator> enumerators;
  FunctionTable functions;
  std::vector<std::unique_ptr<Routine>> eventScripts;
  NameMap<MemberIndex> eventScriptIndexes;
  TypeSources sources;
};

/// How far block compiles have brought a class record.
enum class CompileStage : uint8_t { None, Declarations, Complete };

/// Everything that has been compiled into one class entry: its types with their members, its
/// shared and global variables, and the constants of its code.
class ClassRecord {
 public:
  /// `origin` is that of the type codes which the record hands out. `limits` must outlive it.
  ClassRecord(std::string name, EntryIndex index, TypeOrigin origin, const Limits& limits);

  const std::string& name() const { return name_; }
  EntryIndex index() const { return index_; }
  const Limits& limits() const { return limits_; }

  /// Declares a type, or gives one that was declared forward its kind and relations anew. The
  /// definition lives as long as the record. Null when the type table is full.
  TypeDefinition* DeclareType(std::string_view name, DefinitionKind kind,
                              Type ancestor = Type::None, Type within = Type::None);

  /// Forgets what an earlier definition of a type has declared. Compiled bodies stay.
  void ClearMembers(TypeDefinition& definition);

  /// The code under which this record knows the type `name` of another entry; it is added on first
  /// use. Nothing when the type table is full.
  std::optional<Type> ImportType(EntryIndex entry, std::string_view name);

  /// The definition of `type`; null unless this record defines it.
  TypeDefinition* Definition(Type type) const;
  TypeDefinition* Definition(std::string_view name) const;
  /// All that it defines, in the order of their codes.
  std::vector<TypeDefinition*> Definitions() const;
  bool HasTypes() const { return !slots_.empty(); }

  /// Where the routines compiled for `type` go: its definition, or, when the record does not
  /// define it, a nameless class.
  TypeDefinition& RoutineHolder(Type type);

  /// The name of a type that the record defines or imports; else empty.
  std::string_view NameOf(Type type) const;
  /// The entry that defines an imported type; `kNoEntry` for any other.
  EntryIndex SourceOf(Type type) const;

  struct EnumeratorRef {
    Type type = Type::None;
    int16_t value = 0;
  };

  VariableTable variables;  ///< Shared and global variables, and aliases outside routines.
  ConstantPool constants;
  DataArea data;
  NameMap<Type> globalFunctions;       ///< The class that holds each.
  NameMap<EnumeratorRef> enumerators;  ///< Of all finished enumerations.
  Type application = Type::None;       ///< The global application class, if it defines one.

  CompileStage stage = CompileStage::None;
  uint32_t compileTime = 0;  ///< Of the last good block compile, in seconds since 1970.
  /// The current class after each block of the last compile of declarations alone. The compile
  /// of the routines learns from it where they belong.
  std::vector<Type> blockClasses;

 private:
  friend class RecordCodec;

  struct Slot {
    std::string name;
    EntryIndex source = kNoEntry;
    std::unique_ptr<TypeDefinition> definition;
  };

  const Slot* SlotOf(Type type) const;
  std::optional<Type> AddSlot(std::string_view name);

  std::string name_;
  EntryIndex index_;
  TypeOrigin origin_;
  const Limits& limits_;
  std::vector<Slot> slots_;
  uint16_t nextSlot_ = 0;
  NameMap<Type> defined_;
  std::unordered_map<EntryIndex, NameMap<Type>> imported_;
  TypeDefinition namelessHolder_;
};

}  // namespace kxrun
