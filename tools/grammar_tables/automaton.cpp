/*
 * Builds the parser states of a grammar in three passes that must run in order. States and their
 * transitions come first, from item sets without lookaheads. Lookaheads then flow along the
 * transitions and into the closures until a whole sweep adds nothing. Finally each completed item
 * becomes a reduction on its lookaheads, and any clash with a shift or another reduction throws.
 * Nonterminals are negative symbols, so `-symbol` indexes the tables kept per nonterminal.
 */
#include "tools/grammar_tables/automaton.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>

#include "kxscript/grammar/table_format.h"

namespace grammar_tables {
namespace {

constexpr size_t kTokenLimit = 512;
using TokenSet = std::bitset<kTokenLimit>;

/// Adds `more` to `set` and says whether that changed it.
bool Merge(TokenSet& set, const TokenSet& more) {
  const TokenSet before = set;
  // Sets only ever grow, which is why the loops that repeat until nothing changes come to an end.
  return (set |= more) != before;
}

/// A production with a position in its right side.
struct Item {
  int production;
  // From 0 up to the length of the right side; at the length itself the item is complete.
  size_t dot;

  Item Advanced() const { return {production, dot + 1}; }
  // Orders items as keys, so that a kernel compares equal however its items were found.
  bool operator<(const Item& other) const {
    return std::pair(production, dot) < std::pair(other.production, other.dot);
  }
};

/// Builds the LR(0) states, then spreads lookaheads between their items until nothing changes.
class AutomatonBuilder {
 public:
  explicit AutomatonBuilder(const Grammar& grammar)
      : grammar_(grammar),
        productionsOf_(grammar.nonterminals.size()),
        first_(grammar.nonterminals.size()),
        nullable_(grammar.nonterminals.size()) {
    // Tokens are numbered from kFirstToken, so the reserved symbols below it use up part of the
    // limit as well.
    if (kxscript::kFirstToken + grammar.tokens.size() > kTokenLimit) {
      throw std::runtime_error("too many tokens");
    }
    int number = 0;
    for (const Production& production : grammar.productions) {
      productionsOf_[production.left].push_back(number++);
    }
  }

  // Callable only on a temporary, because it moves the states out.
  std::vector<State> Build() && {
    ComputeFirstSets();
    BuildStates();
    // The one lookahead that is given; all others derive from it. The entry exists only once the
    // states are built.
    items_[0][kStart].set(kxscript::kEndOfInput);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t state = 0; state < states_.size(); ++state) changed |= SpreadLookaheads(state);
    }
    for (size_t state = 0; state < states_.size(); ++state) CollectReductions(state);
    return std::move(states_);
  }

 private:
  // Production 0 derives the start symbol from `$accept`.
  static constexpr Item kStart{0, 0};

  std::span<const Symbol> Rest(Item item) const {
    return std::span(grammar_.productions[item.production].right).subspan(item.dot);
  }

  std::optional<Symbol> Next(Item item) const {
    const std::span<const Symbol> rest = Rest(item);
    return rest.empty() ? std::nullopt : std::optional(rest.front());
  }

  /// The tokens that can begin `symbols` followed by one of `follow`.
  TokenSet First(std::span<const Symbol> symbols, const TokenSet& follow) const {
    TokenSet first;
    for (const Symbol symbol : symbols) {
      // Nothing behind a token can come first. For `A b` with A nullable and beginning with x, the
      // result is x and b, without `follow`.
      if (!IsNonterminal(symbol)) return first.set(symbol);
      first |= first_[-symbol];
      if (!nullable_[-symbol]) return first;
    }
    // Reached only if every symbol can be empty, or there are none.
    return first | follow;
  }

  // Finds the first sets and the nullable nonterminals together, since First() looks past a symbol
  // only once it is known to be nullable. A newly nullable one therefore forces another round.
  void ComputeFirstSets() {
    const auto nullable = [&](Symbol symbol) {
      return IsNonterminal(symbol) && nullable_[-symbol];
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (const Production& production : grammar_.productions) {
        changed |= Merge(first_[production.left], First(production.right, {}));
        // Holds at once for an empty right side, which is where nullability starts.
        if (!nullable_[production.left] && std::ranges::all_of(production.right, nullable)) {
          nullable_[production.left] = true;
          changed = true;
        }
      }
    }
  }

  std::map<Item, TokenSet> Closure(const std::set<Item>& kernel) const {
    // The lookahead sets stay empty here, but every item gets its entry, so spreading never has to
    // add one.
    std::map<Item, TokenSet> items;
    for (std::vector<Item> open(kernel.begin(), kernel.end()); !open.empty();) {
      const Item item = open.back();
      open.pop_back();
      const std::optional<Symbol> next = Next(item);
      // An item seen before is not expanded again, so left recursion ends.
      if (!items.try_emplace(item).second || !next || !IsNonterminal(*next)) continue;
      for (const int production : productionsOf_[-*next]) open.push_back({production, 0});
    }
    return items;
  }

  int StateOf(const std::set<Item>& kernel, Symbol enteredBy) {
    // The new number is the index at which the state and its items are appended below; both
    // vectors must grow together.
    const auto [entry, isNew] = numbers_.try_emplace(kernel, static_cast<int>(states_.size()));
    if (isNew) {
      // One symbol suffices, since all items of a kernel have just moved past the same one.
      states_.push_back({enteredBy, {}, {}});
      items_.push_back(Closure(kernel));
    }
    return entry->second;
  }

  void BuildStates() {
    StateOf({kStart}, kxscript::kNoSymbol);
    // StateOf() appends states while this runs, so the size is read anew each time.
    for (size_t state = 0; state < states_.size(); ++state) {
      // Collected in full before StateOf() is called, as that may reallocate `items_` under the
      // loop above.
      std::map<Symbol, std::set<Item>> successors;
      for (const auto& [item, lookahead] : items_[state]) {
        if (const std::optional<Symbol> next = Next(item)) {
          successors[*next].insert(item.Advanced());
        }
      }
      for (const auto& [symbol, kernel] : successors) {
        const int target = StateOf(kernel, symbol);
        states_[state].transitions[symbol] = target;
      }
    }
  }

  bool SpreadLookaheads(size_t state) {
    bool changed = false;
    for (const auto& [item, lookahead] : items_[state]) {
      const std::optional<Symbol> next = Next(item);
      if (!next) continue;
      // Moving past a symbol keeps the lookaheads. The target state already holds the advanced
      // item.
      changed |= Merge(items_[states_[state].transitions[*next]][item.Advanced()], lookahead);
      if (!IsNonterminal(*next)) continue;
      // What may follow the nonterminal here. With lookahead d, `A: x . B c` gives the productions
      // of B the token c, while `A: x . B` gives them d.
      const TokenSet follow = First(Rest(item.Advanced()), lookahead);
      for (const int production : productionsOf_[-*next]) {
        changed |= Merge(items_[state][{production, 0}], follow);
      }
    }
    return changed;
  }

  void CollectReductions(size_t state) {
    for (const auto& [item, lookahead] : items_[state]) {
      if (Next(item)) continue;
      // Token by token, so that a conflict is reported for a single token.
      for (Symbol token = 0; token < static_cast<Symbol>(kTokenLimit); ++token) {
        if (lookahead[token]) AddReduction(states_[state], token, item.production);
      }
    }
  }

  void AddReduction(State& state, Symbol token, int production) const {
    const auto [entry, isNew] = state.reductions.try_emplace(token, production);
    // An old entry means two reductions on one token, and a transition means a shift against a
    // reduction. There is no precedence to settle either.
    if (isNew && !state.transitions.contains(token)) return;
    throw std::runtime_error("conflict on " + grammar_.SymbolName(token) + " between `" +
                             grammar_.Describe(production) + "` and " +
                             (isNew ? "a shift" : "`" + grammar_.Describe(entry->second) + "`"));
  }

  // Held by reference, so it must outlive the builder.
  const Grammar& grammar_;
  std::vector<std::vector<int>> productionsOf_;
  std::vector<TokenSet> first_;
  std::vector<bool> nullable_;
  // State number by kernel, which makes equal kernels share a state.
  std::map<std::set<Item>, int> numbers_;
  std::vector<State> states_;
  std::vector<std::map<Item, TokenSet>> items_;  ///< by state, each with its lookaheads
};

}  // namespace

std::vector<State> BuildAutomaton(const Grammar& grammar) {
  return AutomatonBuilder(grammar).Build();
}

}  // namespace grammar_tables
