// The texts and grammar tables that are compiled into the library.
#pragma once

#include <cstdint>
#include <string_view>

namespace kxscript {

enum class GrammarId : uint16_t { Script = 2000, Scanner = 2001 };

/// The texts that a message is wrapped in.
enum class Text : uint16_t {
  LongForm = 500,
  ShortForm = 501,
  Warning = 502,
  Error = 503,
  Fatal = 504,
  DatabaseWarning = 505,
  InEvent = 507,
  InFunction = 508,
  OfObject = 509,
  InSharedVariables = 510,
  InGlobalVariables = 511,
  InInstanceVariables = 512,
  InExternalFunctions = 513,
  InForwardDeclarations = 514,
  InObjectVariables = 515,
  InTypeDeclaration = 516,
  InForwardPrototypes = 517,
};

enum class Message : uint16_t {
#define KXSCRIPT_MESSAGE(id, name, text) name = (id),
#include "kxscript/message_list.inc"
#undef KXSCRIPT_MESSAGE
};

// Each is empty when the library has no such resource.

std::string_view cm_load_grammar_resource(GrammarId grammar);
std::string_view cm_load_message(Message message);
std::string_view LoadText(Text text);

}  // namespace kxscript
