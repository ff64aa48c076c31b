// Turns script text into the tokens of the script grammar and queues their values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxscript/grammar/table_format.h"

namespace kxscript {

struct CompilerContext;
class SourceReader;

enum class Token : int {
  Otherwise = kOtherwiseToken,
#define KXSCRIPT_TOKEN(name, kind, text) name,
#include "kxscript/grammar/script_tokens.inc"
#undef KXSCRIPT_TOKEN
};

/// The token of a reserved word, in any case.
std::optional<Token> cm_lookup_reserved_word(std::string_view word);

/// What a token's first character may begin, in the order in which the rules are tried.
enum class TokenStart : uint8_t {
  Word,
  LineEnd,
  Digit,
  Point,
  Quote,
  At,
  Slash,
  Ampersand,
  Ignored,
  Symbol,
};

/// Serves one parse. It reports lexical errors and goes on.
class Lexer {
 public:
  explicit Lexer(CompilerContext& context);

  /// The number of the next token, kEndOfInput, or kBrokenInput for a token that is too long.
  int cm_lex();

 private:
  /// Takes the next token, or something that only separates tokens. Inline, for it runs for
  /// every token and decides little.
  [[gnu::always_inline]] std::optional<Token> Scan();
  /// Scan for what begins less often: apart, so that Scan stays small.
  [[gnu::noinline]] std::optional<Token> ScanOther(TokenStart start);
  /// Punctuation, or a character that no rule takes.
  std::optional<Token> ScanSymbol();
  Token ScanWord();
  std::optional<Token> ScanPunctuation();
  std::optional<Token> EndLine();
  void ScanAmpersand();
  void SkipBlockComment();
  void RejectSymbol(char symbol);
  void QueueText(std::string_view text);
  void TraceToken(Token token) const;

  CompilerContext& context_;
  SourceReader& source_;
  bool token_since_cr_ = false;
  bool at_line_start_ = false;
};

}  // namespace kxscript
