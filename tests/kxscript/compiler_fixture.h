#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxcore/pool.h"
#include "kxdata/context.h"
#include "kxrun/run_object.h"
#include "kxscript/compiler.h"

namespace kxscript::testing {

using Texts = std::vector<std::string>;

/// Hands out a text as a compiler or a scanner reads it. One is in use at a time.
ReadCharacter ReaderOf(std::string text);

/// A DBMS that accepts every statement but those that name `missing`, and remembers them all.
struct FakeDatabase {
  FakeDatabase();
  FakeDatabase(const FakeDatabase&) = delete;
  FakeDatabase& operator=(const FakeDatabase&) = delete;

  DbiContext context = {};
  bool hasCursorFeatures = true;  ///< Positioned statements and scrolling fetches.
  Texts checked;
  std::string literal;
};

struct HostOptions {
  uint16_t compilerOptions = 0;
  bool offersConnection = false;
  DbiContext* connection = nullptr;
  bool traced = false;
  std::vector<int> debugOptions = {};
};

/// A caller of the compiler, with a class `main` that derives from window.
class Host {
 public:
  explicit Host(const HostOptions& options = {});
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  /// Each compiles for `target` and keeps the messages.
  bool Compile(std::string text);
  bool Check(std::string text);
  /// Compiles a source as a new entry, whose record `target` then names.
  bool CompileGroup(std::string_view name, std::string source);

  /// Moves the error list to `messages` and `errors`.
  void CollectMessages();

  /// All routines of the target's record.
  std::vector<const kxrun::Routine*> Routines() const;
  /// Throws when there is none of that name.
  const kxrun::Routine& Routine(std::string_view name) const;

  /// The trace lines of one level.
  Texts TraceOf(int level) const;

  struct TraceLine {
    int level;
    std::string text;
  };

  kxcore::Storage storage;
  DebugRecord debug = {};
  std::vector<TraceLine> trace;
  kxrun::RunObject run;
  CompilerContext* compiler = nullptr;  ///< Null when it could not be made.
  kxrun::TypeRef target;

  Texts messages;                     ///< Of the last compile.
  std::vector<CompilerError> errors;  ///< The same, without their texts.
  std::vector<uint32_t> fullLines;    ///< Their lines, as CM_GET_ERROR_LINE tells them.

  DbiContext* connection;
  int connectionsLent = 0;
  int connectionsReturned = 0;
};

/// A subroutine `s` with that body, whose first line is line 2.
std::string InSubroutine(std::string_view body);

}  // namespace kxscript::testing
