// Turns an automaton into the stored tables of kxscript/grammar/table_format.h.
#pragma once

#include <string>
#include <vector>

#include "tools/grammar_tables/automaton.h"
#include "tools/grammar_tables/grammar.h"

namespace grammar_tables {

std::string EncodeTables(const Grammar& grammar, const std::vector<State>& states);

}  // namespace grammar_tables
