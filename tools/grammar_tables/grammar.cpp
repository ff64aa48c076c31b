/*
 * Reads a grammar text into numbered symbols and productions. The text is cut into words, the
 * words into rules, and a builder then numbers the names and resolves each word of an alternative.
 * Tokens count up from kFirstToken, while nonterminals are negated indices into their name list.
 * Malformed rules and unknown or repeated names throw std::runtime_error.
 */
#include "tools/grammar_tables/grammar.h"

#include <algorithm>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>

#include "kxscript/grammar/table_format.h"

namespace grammar_tables {
namespace {

using Words = std::vector<std::string>;

// An alternative without words stands for an empty right side.
struct Rule {
  std::string left;
  std::vector<Words> alternatives;
};

Words SplitWords(std::string_view text) {
  Words words;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::string spaced;
    // Drops a comment; without a `#` the whole line stays.
    for (const char c : line.substr(0, line.find('#'))) {
      const bool separator = c == ':' || c == '|' || c == ';';
      // Spaces around the separators make `a:b|c;` six words. An action must therefore contain
      // neither blanks nor separators to stay one word.
      spaced += separator ? std::string{' ', c, ' '} : std::string{c};
    }
    std::istringstream stream(spaced);
    for (std::string word; stream >> word;) words.push_back(word);
  }
  return words;
}

std::vector<Rule> SplitRules(const Words& words) {
  std::vector<Rule> rules;
  for (auto word = words.begin(); word != words.end();) {
    const auto end = std::find(word, words.end(), ";");
    // The length is tested before `word[1]` is read, so a lone name cannot run past the end.
    if (end == words.end() || end - word < 2 || word[1] != ":") {
      throw std::runtime_error("expected `name: alternatives;` at " + *word);
    }
    // Starts with one empty alternative, and each `|` opens another. So `a: | b;` means the same
    // as `a: %empty | b;`.
    Rule& rule = rules.emplace_back(Rule{*word, {Words{}}});
    for (const std::string& part : std::span(word + 2, end)) {
      if (part == "|") {
        rule.alternatives.emplace_back();
      } else if (part != "%empty") {
        rule.alternatives.back().push_back(part);
      }
    }
    word = end + 1;
  }
  // Build() takes the first rule as the start symbol, so there has to be one.
  if (rules.empty()) throw std::runtime_error("the grammar has no rules");
  return rules;
}

bool IsAction(const std::string& word) { return word.starts_with('{') && word.ends_with('}'); }

class GrammarBuilder {
 public:
  GrammarBuilder(Words tokens, const Words& actions) : actions_(actions) {
    grammar_.tokens = std::move(tokens);
    // Takes number 0, so the grammar's own nonterminals start at 1 and their symbols are truly
    // negative. It is not defined as a name, so no rule can refer to it.
    grammar_.nonterminals = {"$accept"};
    Define("error", kxscript::kErrorToken);
    Define("otherwise", kxscript::kOtherwiseToken);
    Symbol next = kxscript::kFirstToken;
    for (const std::string& token : grammar_.tokens) Define(token, next++);
  }

  Grammar Build(const std::vector<Rule>& rules) && {
    // All left sides are defined before any right side is read, so rules may use names from
    // further down. A name with two rules throws here.
    for (const Rule& rule : rules) Define(rule.left, -AddNonterminal(rule.left));
    // Must come first, as production 0 is the accepting one.
    grammar_.productions.push_back({0, {Find(rules.front().left)}, kxscript::kNoAction});
    for (const Rule& rule : rules) {
      for (const Words& alternative : rule.alternatives) AddProduction(rule.left, alternative);
    }
    return std::move(grammar_);
  }

 private:
  void Define(const std::string& name, Symbol symbol) {
    // Tokens, nonterminals and the two reserved words share one set of names.
    if (!symbols_.emplace(name, symbol).second) {
      throw std::runtime_error(name + " is defined twice");
    }
  }

  Symbol Find(const std::string& name) const {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) throw std::runtime_error("unknown symbol " + name);
    return found->second;
  }

  int FindAction(const std::string& braced) const {
    // The result is the position in the action list, looked up without the braces.
    const auto found = std::ranges::find(actions_, braced.substr(1, braced.size() - 2));
    if (found == actions_.end()) throw std::runtime_error("unknown action " + braced);
    return static_cast<int>(found - actions_.begin());
  }

  int AddNonterminal(const std::string& name) {
    grammar_.nonterminals.push_back(name);
    return static_cast<int>(grammar_.nonterminals.size()) - 1;
  }

  void AddProduction(const std::string& left, const Words& words) {
    Production production{-Find(left), {}, kxscript::kNoAction};
    for (const std::string& word : words) {
      if (!IsAction(word)) {
        production.right.push_back(Find(word));
      } else if (&word == &words.back()) {
        // Only the last word's action belongs to the production itself. Comparing addresses tells
        // it from an equal word earlier on.
        production.action = FindAction(word);
      } else {
        // An action in the middle becomes an empty nonterminal that carries it. `a {x} b {y}`
        // gives a marker with action x, then `a marker b` with action y. The marker is not defined
        // as a name, so the same action may occur again.
        const int marker = AddNonterminal(word);
        grammar_.productions.push_back({marker, {}, FindAction(word)});
        production.right.push_back(-marker);
      }
    }
    grammar_.productions.push_back(std::move(production));
  }

  // Refers to the caller's list, which must outlive the builder.
  const Words& actions_;
  std::map<std::string, Symbol> symbols_;
  Grammar grammar_;
};

}  // namespace

std::string Grammar::SymbolName(Symbol symbol) const {
  if (IsNonterminal(symbol)) return nonterminals[-symbol];
  if (symbol == kxscript::kEndOfInput) return "end of input";
  if (symbol == kxscript::kErrorToken) return "error";
  if (symbol == kxscript::kOtherwiseToken) return "otherwise";
  // Undoes the numbering of the builder; the reserved symbols have to be handled before this.
  return tokens[symbol - kxscript::kFirstToken];
}

std::string Grammar::Describe(int production) const {
  std::string text = nonterminals[productions[production].left] + ":";
  for (const Symbol symbol : productions[production].right) text += " " + SymbolName(symbol);
  return text;
}

std::vector<std::string> ReadNameList(std::string_view text) {
  Words names;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const size_t open = line.find('(');
    // Only a `//` at the very start of the line marks a comment.
    if (line.starts_with("//") || open == std::string::npos) continue;
    // Takes what lies between the parenthesis and the next comma or closing parenthesis, so
    // `X(foo, 3)` gives `foo`.
    names.push_back(line.substr(open + 1, line.find_first_of(",)", open) - open - 1));
  }
  return names;
}

Grammar ReadGrammar(std::string_view text, std::vector<std::string> tokens,
                    const std::vector<std::string>& actions) {
  return GrammarBuilder(std::move(tokens), actions).Build(SplitRules(SplitWords(text)));
}

}  // namespace grammar_tables
