// The LALR(1) automaton of a grammar.
#pragma once

#include <map>
#include <vector>

#include "tools/grammar_tables/grammar.h"

namespace grammar_tables {

struct State {
  Symbol enteredBy = 0;
  std::map<Symbol, int> transitions;  ///< shifts and gotos, to their target states
  std::map<Symbol, int> reductions;   ///< by lookahead token; production 0 accepts
};

/// State 0 is the start state. Throws std::runtime_error, naming the productions, on a conflict.
std::vector<State> BuildAutomaton(const Grammar& grammar);

}  // namespace grammar_tables
