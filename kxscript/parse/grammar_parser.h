// The table-driven parser that the compiler and the source scanner share.
#pragma once

#include <optional>
#include <span>

#include "kxcore/types.h"
#include "kxscript/parse/grammar_tables.h"
#include "kxscript/parse/source_reader.h"
#include "kxscript/parse/token_values.h"
#include "kxscript/subpool.h"
#include "kxscript/trace.h"

namespace kxscript {

struct GrammarParser {
  GrammarParser(GrammarId grammar, DebugRecord* debug, StorageManager storage);

  DebugRecord* debug;
  Subpool temp_pool;
  Subpool perm_pool;
  Subpool tables_pool;
  std::optional<GrammarTables> tables;  ///< A parser without tables must not run.
  SourceReader source;
  TokenValues values;
  bool halted = false;
};

/// The lexer and the actions that go with a grammar.
class ParserClient {
 public:
  /// What NextToken returns when the rest of the input cannot be read.
  static constexpr int kBrokenInput = -1;

  virtual int NextToken() = 0;
  /// False starts error recovery.
  virtual bool RunAction(int action) = 0;
  virtual void ReportSyntaxError() = 0;
  /// The tokens that end a statement line. An action that fails after one of them has been read
  /// costs no more than its own statement.
  virtual std::span<const int> StatementEnds() const { return {}; }
  /// Error recovery gives up a token that a rule had read, by popping the state that it entered.
  virtual void AbandonReadToken(int /*token*/) {}
  /// Error recovery discards the token read last, which no rule has read.
  virtual void DiscardToken(int /*token*/) {}

 protected:
  ~ParserClient() = default;
};

enum class ParseResult {
  Accepted,
  Halted,
  NoRecovery,     ///< An error, already reported, that no rule could recover from.
  UnexpectedEnd,  ///< Not yet reported.
};

// gr_parse_basic, which parses for a client, is in driver.h.

/// Ends the running parse after the current action.
inline void gr_halt_parser(GrammarParser& parser) { parser.halted = true; }

/// The line of the last token read.
inline uint16_t gr_get_line(const GrammarParser& parser) { return parser.source.line(); }

/// The line on which the current statement began.
inline uint16_t gr_get_statement_line(const GrammarParser& parser) {
  return parser.source.statement_line();
}

/// The lines of gr_get_line and gr_get_statement_line, without their limit of 65535.
inline uint32_t FullLine(const GrammarParser& parser) { return parser.source.full_line(); }
inline uint32_t FullStatementLine(const GrammarParser& parser) {
  return parser.source.full_statement_line();
}

/// The last token as it was written; valid until the next one is read.
inline std::string_view gr_get_raw_token(const GrammarParser& parser) {
  return parser.source.raw_text();
}

// Each setter queues the value of a token. A text is followed by a zero and is not copied.

void gr_set_lex_string(GrammarParser& parser, std::span<char> text);
void gr_set_lex_long(GrammarParser& parser, uint32_t value);
void gr_set_lex_float(GrammarParser& parser, float value);
void gr_set_lex_double(GrammarParser& parser, double value);
void gr_set_lex_decimal(GrammarParser& parser, const DecimalValue& value);
void gr_set_lex_time(GrammarParser& parser, const DateTimeValue& time);
void gr_set_lex_date(GrammarParser& parser, const DateTimeValue& date);

// Each getter takes the oldest token value. Texts are zero-terminated and last as long as the
// compile call.

std::string_view gr_get_lex_string(GrammarParser& parser);
/// The text in lower case.
std::string_view gr_get_lex_ident(GrammarParser& parser);
uint32_t gr_get_lex_long(GrammarParser& parser);
float gr_get_lex_float(GrammarParser& parser);
double gr_get_lex_double(GrammarParser& parser);
DecimalValue gr_get_lex_decimal(GrammarParser& parser);
DateTimeValue gr_get_lex_time(GrammarParser& parser);
DateTimeValue gr_get_lex_date(GrammarParser& parser);

}  // namespace kxscript
