#pragma once

#include <cstdint>
#include <memory>

#include "kxcore/types.h"
#include "kxrun/run_object.h"
#include "kxscript/compiler.h"
#include "kxscript/declare/declaration_state.h"
#include "kxscript/emit/transform_table.h"
#include "kxscript/expression/expression_state.h"
#include "kxscript/messages.h"
#include "kxscript/parse/grammar_parser.h"
#include "kxscript/sql/sql_state.h"
#include "kxscript/statement/statement_state.h"
#include "kxscript/subpool.h"
#include "kxscript/trace.h"

namespace kxscript {

/// One compiler. The parser, the lexer and every semantic action work on it.
struct CompilerContext {
  CompilerContext(kxrun::RunObject& environment, StorageManager storage);
  /// Forgets what is kept of the error list outside it, however the compiler ends.
  ~CompilerContext();

  /// Gives one of the four states below its first values again.
  template <typename State>
  void Reset(State& state) {
    State fresh(&perm_pool);
    std::destroy_at(&state);
    std::construct_at(&state, std::move(fresh));
  }

  DebugRecord* debug;
  kxrun::RunObject* run_object;
  StorageManager storage;
  Subpool temp_pool;  ///< Names and other token values; renewed after every compile call.
  Subpool perm_pool;
  GrammarParser parser;

  // What the caller has asked for
  uintptr_t callback_arg = 0;
  GetConnection get_connection = nullptr;
  ReleaseConnection release_connection = nullptr;
  bool dash_identifiers = false;
  bool code_gen = true;
  bool full_check = true;  ///< Off: undefined variables are declared, with a warning.
  bool block_compile = false;
  int16_t block_mode = CM_BLOCKS_ALL;
  uint16_t block_kind = SCN_BLOCK_FORWARD;

  // What is being compiled
  kxrun::ClassRecord* class_entry = nullptr;  ///< Never null while a script is parsed.
  Type class_type = Type::None;
  PcodeBuffer* pcode = nullptr;  ///< Null outside routines, unless it is a scratch buffer.
  bool reserved_search = true;   ///< Off: the next word is an identifier, whatever it spells.

  DeclarationState declarations{&perm_pool};
  ExpressionState expressions{&perm_pool};
  StatementState statements{&perm_pool};
  SqlState sql_state{&perm_pool};

  SqlConnection connection;
  TransformTable xform_state{perm_pool};

  KxList* error_list = nullptr;
  bool message_recorded = false;  ///< During this parse.
};

}  // namespace kxscript
