#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kxcore {

enum class TokenKind {
  Word,    ///< A run of anything but white space, quotes and punctuation.
  Quoted,  ///< A quoted text, without its quotes and escapes.
  Open,
  Close,
  Equals,
  End,
  Malformed,  ///< A quoted text that is never closed.
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
};

enum class QuoteRules {
  /// Double quotes. ~n, ~r and ~t are control characters; a tilde makes any other character plain.
  Description,
  /// Double or single quotes. A tilde escapes the enclosing quote and is otherwise kept.
  GridSyntax,
};

/// Reads texts of the form `ITEM(KEY=word KEY="quoted text")`. Commas count as white space.
class Tokenizer {
 public:
  /// The text must outlive the tokenizer.
  explicit Tokenizer(std::string_view text, QuoteRules rules = QuoteRules::Description);

  const Token& Peek() const { return next_; }
  Token Next();

  /// Takes the next token if it is of that kind.
  bool Take(TokenKind kind);

  /// Takes the next token if it is a word, and returns its text.
  std::optional<std::string> TakeWord();

  /// Likewise for a word or a quoted text.
  std::optional<std::string> TakeValue();

 private:
  bool IsQuote(char c) const;
  Token Scan();
  Token ScanQuoted();

  std::string_view rest_;
  QuoteRules rules_;
  Token next_;
};

}  // namespace kxcore
