// A grammar, read from its text.
//
//   # A comment runs to the end of the line.
//   left_side: first alternative | %empty | TOKEN {mid_rule_action} other {action};
//
// The first left side is the start symbol. An action inside an alternative stands for a
// nonterminal of its own, whose one empty production is numbered just before the alternative.
// The tokens `error` and `otherwise` are always known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grammar_tables {

/// A token's number, or minus the number of a nonterminal.
using Symbol = int;

constexpr bool IsNonterminal(Symbol symbol) { return symbol < 0; }

struct Production {
  int left = 0;
  std::vector<Symbol> right;
  int action = 0;
};

struct Grammar {
  std::vector<std::string> tokens;        ///< from the first numbered token on
  std::vector<std::string> nonterminals;  ///< number 0 belongs to the accepting production
  std::vector<Production> productions;    ///< number 0 accepts the start symbol

  std::string SymbolName(Symbol symbol) const;
  std::string Describe(int production) const;
};

/// The first argument of every line of the form `MACRO(name...`, in order.
std::vector<std::string> ReadNameList(std::string_view text);

/// Throws std::runtime_error for bad notation and for names that are unknown or defined twice.
Grammar ReadGrammar(std::string_view text, std::vector<std::string> tokens,
                    const std::vector<std::string>& actions);

}  // namespace grammar_tables
