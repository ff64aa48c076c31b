/*
 * Builds the state that a parse runs on and carries token values from the lexer to the semantic
 * actions. The setters queue a value while a token is being read, and the getters take values out
 * again, oldest first. An action must therefore ask for its tokens' values in source order and
 * with the type that was put.
 */
#include "kxscript/parse/grammar_parser.h"

#include "kernel/ascii.h"

namespace kxscript {

// The members' declaration order, not this list, sets the order of construction: the pools must be
// declared before the tables, source and values that use them.
GrammarParser::GrammarParser(GrammarId grammar, DebugRecord* debug, StorageManager storage)
    : debug(debug),
      temp_pool(storage, debug, TraceLevel::GrammarPools, "Parser temp subpool:\n"),
      perm_pool(storage, debug, TraceLevel::GrammarPools, "Parser perm subpool:\n"),
      tables_pool(storage, debug, TraceLevel::GrammarPools, "Parser ptree subpool:\n"),
      tables(gr_read_ptree(grammar, tables_pool, debug)),
      source(debug, &perm_pool, perm_pool.pool().Resource()),
      values(debug, &perm_pool) {}

void gr_set_lex_string(GrammarParser& parser, std::span<char> text) {
  parser.values.Put(TokenText{text});
}

void gr_set_lex_long(GrammarParser& parser, uint32_t value) { parser.values.Put(value); }
void gr_set_lex_float(GrammarParser& parser, float value) { parser.values.Put(value); }
void gr_set_lex_double(GrammarParser& parser, double value) { parser.values.Put(value); }

void gr_set_lex_decimal(GrammarParser& parser, const DecimalValue& value) {
  parser.values.Put(value);
}

// Times and dates share DateTimeValue, so the wrapper type alone tells them apart in the queue.
void gr_set_lex_time(GrammarParser& parser, const DateTimeValue& time) {
  parser.values.Put(TokenTime{time});
}

void gr_set_lex_date(GrammarParser& parser, const DateTimeValue& date) {
  parser.values.Put(TokenDate{date});
}

std::string_view gr_get_lex_string(GrammarParser& parser) {
  return parser.values.Take<TokenText>().view();
}

// Lower-cases the characters in place, through the span, so other views of that buffer change too:
// MyVar becomes myvar.
std::string_view gr_get_lex_ident(GrammarParser& parser) {
  const auto text = parser.values.Take<TokenText>();
  for (char& c : text.characters) c = kernel::ToLower(c);
  return text.view();
}

uint32_t gr_get_lex_long(GrammarParser& parser) { return parser.values.Take<uint32_t>(); }
float gr_get_lex_float(GrammarParser& parser) { return parser.values.Take<float>(); }
double gr_get_lex_double(GrammarParser& parser) { return parser.values.Take<double>(); }

DecimalValue gr_get_lex_decimal(GrammarParser& parser) {
  return parser.values.Take<DecimalValue>();
}

DateTimeValue gr_get_lex_time(GrammarParser& parser) {
  return parser.values.Take<TokenTime>().time;
}
DateTimeValue gr_get_lex_date(GrammarParser& parser) {
  return parser.values.Take<TokenDate>().date;
}

}  // namespace kxscript
