#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kxrun/constant_pool.h"
#include "kxrun/name_map.h"
#include "kxrun/pcode_buffer.h"
#include "kxrun/variables.h"

namespace kxrun {

enum class Passing : uint8_t { ByReference, ByValue, Variadic, ReadOnly };

/// One formal argument. Its offsets refer to the data area of the declaring record.
struct FormalArgument {
  static constexpr uint16_t kPassingMask = 0x0007;
  static constexpr uint16_t kArrayFlag = 0x0008;

  uint16_t flags = 0;
  Type type = Type::None;
  DataOffset bounds = kNoReference;
  DataOffset name = kNoReference;

  Passing passing() const { return Passing(flags & kPassingMask); }
  bool array() const { return flags & kArrayFlag; }
};
static_assert(sizeof(FormalArgument) == 12);

/// The body of a function, a subroutine or an event script.
struct Routine {
  std::string name;
  VariableTable variables;  ///< Its arguments, then its locals and aliases.
  PcodeBuffer code;
  std::string source;  ///< Kept by block compiles.
};

enum class FunctionKind : uint8_t {
  Script,
  Reference,  ///< The entry through which a class calls a function that lies elsewhere.
  External,
  BuiltIn,
  Remote,
  SystemExternal,
};

/// Where a function was declared.
enum class PrototypeBlock : uint8_t { TypeDefinition, Appended, Forward };

/// A function or a subroutine, as its callers see it.
struct Function {
  std::string name;
  Type returnType = Type::Untyped;
  std::vector<FormalArgument> formals = {};
  FunctionKind kind = FunctionKind::Script;
  Access access = Access::Public;
  std::optional<PrototypeBlock> prototype = {};  ///< Nothing: it has only been given a body.
  bool obsolete = false;
  uint16_t builtInIndex = 0;
  std::string library = {};
  std::string alias = {};
  std::unique_ptr<Routine> body = {};

  // The names of the classes that were not known when its prototype was compiled. Until they are,
  // `Type::Untyped` stands for them.
  std::string awaitedResult = {};
  std::vector<std::string> awaitedFormals = {};  ///< One for each such formal argument, in order.
};

/// The functions of one class. Two are the same function when they agree in name and in the
/// types of their formal arguments.
class FunctionTable {
 public:
  /// Adds a prototype. It is a duplicate when the same function already has one.
  Declared DeclarePrototype(Function function, const Limits& limits);

  /// Adds a function that is about to get a body. Where the same function is known it takes that
  /// one's index; of a prototype, the access stays unless the header narrows it.
  std::optional<MemberIndex> Define(Function function, const Limits& limits);

  /// The index of the `Reference` of that name, which is added on first use.
  std::optional<MemberIndex> Reference(std::string_view name, const Limits& limits);

  /// The indexes of the callable functions of that name.
  std::span<const MemberIndex> Overloads(std::string_view name) const;

  /// Lets every function be given a prototype again.
  void ForgetPrototypes();

  Function& operator[](MemberIndex index) { return functions_[index]; }
  const Function& operator[](MemberIndex index) const { return functions_[index]; }
  size_t size() const { return functions_.size(); }
  auto begin() const { return functions_.begin(); }
  auto end() const { return functions_.end(); }

 private:
  friend class RecordCodec;

  std::optional<MemberIndex> FindSame(const Function& function) const;
  std::optional<MemberIndex> Append(Function function, const Limits& limits);

  // Grows without moving what it holds: a script may declare thousands of functions.
  std::deque<Function> functions_;
  NameMap<std::vector<MemberIndex>> overloads_;
  NameMap<MemberIndex> references_;
};

}  // namespace kxrun
