/*
 * Flattens the automaton and its grammar into word tables and writes them out behind a header.
 * Shift rows and goto rows share yyact through one packer, so yypact and yypgo hold only the bases
 * of rows in it. Reductions become a default per state plus a list of exceptions. The token names
 * form the last table, which is bytes rather than words and so is kept apart until serialization.
 */
#include "tools/grammar_tables/encoding.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "kernel/bytes.h"
#include "kxscript/grammar/table_format.h"

namespace grammar_tables {
namespace {

using namespace kxscript;

using WordTables = std::array<std::vector<int>, toktext>;

/// Target states by their distance from the row's base.
using Row = std::map<int, int>;

/// The value that occurs most often, the lowest on a tie; 0 when there is none.
int MostFrequentValue(const std::map<int, int>& entries) {
  std::map<int, int> counts;
  for (const auto& [key, value] : entries) ++counts[value];
  // The counts are sorted by value and max_element keeps the first of equals, hence the lowest on
  // a tie.
  const auto most = std::ranges::max_element(counts, {}, &std::pair<const int, int>::second);
  return most == counts.end() ? 0 : most->first;
}

/// Lays rows over each other in yyact. The parser tells whose entry it hit by the symbol that
/// leads to the target, which is enough as long as different rows have different bases.
class RowPacker {
 public:
  explicit RowPacker(std::vector<int>& slots) : slots_(slots) {}

  // Returns the base of a row, which must not be empty. Equal rows share one base. Otherwise the
  // search starts where the smallest distance lands in slot 0, so a base can be negative. After
  // {3: 7, 5: 9} at base -3 fills slots 0 and 2, {3: 8, 4: 6} finds -3 taken, collides in slot 2
  // at -2 and -1, and settles at 0.
  int Place(const Row& row) {
    if (const auto same = placed_.find(row); same != placed_.end()) return same->second;
    int base = -row.begin()->first;
    while (bases_.contains(base) || !Fits(row, base)) ++base;
    slots_.resize(std::max<size_t>(slots_.size(), base + row.rbegin()->first + 1), kHole);
    for (const auto& [distance, target] : row) slots_[base + distance] = target;
    bases_.insert(base);
    return placed_[row] = base;
  }

 private:
  /// No transition leads to the start state.
  static constexpr int kHole = 0;

  bool Fits(const Row& row, int base) const {
    return std::ranges::all_of(row, [&](const auto& entry) {
      const size_t slot = base + entry.first;
      // Slots past the end count as free, since Place() grows the vector to fit.
      return slot >= slots_.size() || slots_[slot] == kHole;
    });
  }

  std::vector<int>& slots_;
  std::map<Row, int> placed_;
  // Bases in use, kept because two rows could fit between each other's entries at the same base.
  std::set<int> bases_;
};

void EncodeShifts(const std::vector<State>& states, RowPacker& packer, WordTables& tables) {
  for (const State& state : states) {
    // Nonterminals are negative and sort before the tokens, so this keeps the shifts and drops the
    // gotos.
    const Row shifts(state.transitions.lower_bound(kEndOfInput), state.transitions.end());
    tables[yypact].push_back(shifts.empty() ? kNoShifts : packer.Place(shifts));
    // One entry per state, like yypact, so both are indexed by state number.
    tables[yychk].push_back(state.enteredBy);
  }
}

void EncodeGotos(const Grammar& grammar, const std::vector<State>& states, RowPacker& packer,
                 WordTables& tables) {
  std::vector<Row> rows(grammar.nonterminals.size());
  for (int from = 0; std::cmp_less(from, states.size()); ++from) {
    for (const auto& [symbol, target] : states[from].transitions) {
      // Shifted by one to leave distance 0 free for the default target.
      if (IsNonterminal(symbol)) rows[-symbol][from + 1] = target;
    }
  }
  for (Row& row : rows) {
    if (row.empty()) {
      // Keeps the index in step for a nonterminal that no state moves on, such as `$accept`.
      tables[yypgo].push_back(0);
      continue;
    }
    const int usual = MostFrequentValue(row);
    // Entries equal to the default are dropped. {1: 4, 3: 4, 6: 9} becomes {0: 4, 6: 9}.
    std::erase_if(row, [&](const auto& entry) { return entry.second == usual; });
    row[0] = usual;
    tables[yypgo].push_back(packer.Place(row));
  }
}

void EncodeReductions(const std::vector<State>& states, WordTables& tables) {
  for (int number = 0; std::cmp_less(number, states.size()); ++number) {
    const State& state = states[number];
    // A default reduction would take the tokens that `otherwise` is there for.
    const bool hasDefault = !state.transitions.contains(kOtherwiseToken);
    // With reductions {a: 3, b: 3, c: 5} the default is 3 and only c is an exception. The list
    // then reads kExceptionsOfState, the state, c, 5, kExceptionDefault, 3.
    const int usual = hasDefault ? MostFrequentValue(state.reductions) : kSyntaxError;

    std::vector<int> exceptions;
    for (const auto& [token, production] : state.reductions) {
      const int action = production == 0 ? kAccept : production;
      if (action != usual) exceptions.insert(exceptions.end(), {token, action});
    }
    // A state without exceptions has its action right here and takes no room in yyexca.
    tables[yydef].push_back(exceptions.empty() ? usual : kConsultExceptions);
    if (exceptions.empty()) continue;
    std::vector<int>& list = tables[yyexca];
    list.insert(list.end(), {kExceptionsOfState, number});
    list.insert(list.end(), exceptions.begin(), exceptions.end());
    list.insert(list.end(), {kExceptionDefault, usual});
  }
}

void EncodeProductions(const Grammar& grammar, WordTables& tables) {
  for (const Production& production : grammar.productions) {
    const bool accepts = production.left == 0;
    tables[funmap].push_back(production.action);
    tables[yyr1].push_back(production.left);
    // Production 0 is stored with length 0, although its right side holds the start symbol.
    tables[yyr2].push_back(accepts ? 0 : static_cast<int>(production.right.size()));
  }
}

std::string EncodeTokenNames(const Grammar& grammar, WordTables& tables) {
  std::string text;
  for (const std::string& token : grammar.tokens) {
    // The offset is taken before the name is added. For `if` and `then` the offsets are 0 and 3,
    // as each name ends in a zero byte.
    tables[toklist].push_back(static_cast<int>(text.size()));
    text += token + '\0';
  }
  return text;
}

std::string Serialize(const WordTables& tables, const std::string& names) {
  kernel::ByteWriter out;
  out.Put<int32_t>(static_cast<int32_t>(tables[funmap].size()));
  out.Put<int32_t>(static_cast<int32_t>(tables[yyact].size()));
  // Offsets count from the start of the output, so the first table lies right behind the header.
  size_t end = kTableHeaderSize;
  for (size_t table = 0; table < kTableCount; ++table) {
    // Lengths are in bytes. toktext has no entry in `tables`, so it must be told apart before
    // indexing.
    const size_t length = table == toktext ? names.size() : tables[table].size() * sizeof(int16_t);
    out.Put<int32_t>(static_cast<int32_t>(end));
    out.Put<int32_t>(static_cast<int32_t>(length));
    end += length;
  }
  for (const std::vector<int>& table : tables) {
    for (const int word : table) {
      // Throws instead of cutting a number short, which would silently point the parser elsewhere.
      if (!std::in_range<int16_t>(word)) throw std::runtime_error("the tables outgrow 16 bits");
      out.Put<int16_t>(static_cast<int16_t>(word));
    }
  }
  // The names come last, matching the offsets above. Padding after them is not part of their
  // length.
  out.PutBytes(names);
  while (out.Size() % kResourceAlignment != 0) out.Fill(1);
  return out.Take();
}

}  // namespace

std::string EncodeTables(const Grammar& grammar, const std::vector<State>& states) {
  WordTables tables;
  // Writes straight into yyact, so both encoders below must share this packer to keep their rows
  // from overlapping.
  RowPacker packer(tables[yyact]);
  EncodeShifts(states, packer, tables);
  EncodeGotos(grammar, states, packer, tables);
  EncodeReductions(states, tables);
  EncodeProductions(grammar, tables);
  const std::string names = EncodeTokenNames(grammar, tables);
  return Serialize(tables, names);
}

}  // namespace grammar_tables
