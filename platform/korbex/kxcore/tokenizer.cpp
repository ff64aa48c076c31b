#include "kxcore/tokenizer.h"

#include <utility>

#include "kernel/ascii.h"

namespace kxcore {
namespace {

constexpr char kEscape = '~';

constexpr bool IsSeparator(char c) { return kernel::IsSpace(c) || c == ','; }

constexpr std::optional<TokenKind> Punctuation(char c) {
  switch (c) {
    case '(': return TokenKind::Open;
    case ')': return TokenKind::Close;
    case '=': return TokenKind::Equals;
    default: return std::nullopt;
  }
}

constexpr char Unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

}  // namespace

Tokenizer::Tokenizer(std::string_view text, QuoteRules rules)
    : rest_(text), rules_(rules), next_(Scan()) {}

Token Tokenizer::Next() { return std::exchange(next_, Scan()); }

bool Tokenizer::Take(TokenKind kind) {
  if (next_.kind != kind) return false;
  Next();
  return true;
}

std::optional<std::string> Tokenizer::TakeWord() {
  if (next_.kind != TokenKind::Word) return std::nullopt;
  return Next().text;
}

std::optional<std::string> Tokenizer::TakeValue() {
  return next_.kind == TokenKind::Quoted ? Next().text : TakeWord();
}

bool Tokenizer::IsQuote(char c) const {
  return c == '"' || (c == '\'' && rules_ == QuoteRules::GridSyntax);
}

Token Tokenizer::Scan() {
  while (!rest_.empty() && IsSeparator(rest_.front())) rest_.remove_prefix(1);
  if (rest_.empty()) return {TokenKind::End};
  if (IsQuote(rest_.front())) return ScanQuoted();

  const std::optional<TokenKind> punctuation = Punctuation(rest_.front());
  const auto endsWord = [&](char c) { return IsSeparator(c) || IsQuote(c) || Punctuation(c); };
  size_t length = 1;
  while (!punctuation && length < rest_.size() && !endsWord(rest_[length])) ++length;
  Token token{punctuation.value_or(TokenKind::Word), std::string(rest_.substr(0, length))};
  rest_.remove_prefix(length);
  return token;
}

Token Tokenizer::ScanQuoted() {
  const char quote = rest_.front();
  std::string text;
  for (size_t i = 1; i < rest_.size(); ++i) {
    if (rest_[i] == quote) {
      rest_.remove_prefix(i + 1);
      return {TokenKind::Quoted, std::move(text)};
    }
    const bool escapes = rest_[i] == kEscape && i + 1 < rest_.size() &&
                         (rules_ == QuoteRules::Description || rest_[i + 1] == quote);
    text += escapes ? Unescaped(rest_[++i]) : rest_[i];
  }
  rest_ = {};
  return {TokenKind::Malformed};
}

}  // namespace kxcore
