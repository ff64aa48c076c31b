/*
 * Turns the characters of a source into the scanner grammar's tokens. scn_lex calls Scan until it
 * gives a token; Scan chooses by the first character and gives nothing for blanks, comments and
 * ignored characters. Two flags carry the state of the line between calls: token_since_cr_ tells
 * whether a line end is still owed, and at_line_start_ whether the end of the text can be reported
 * at once.
 */
#include "kxscript/scanner/scan_lexer.h"

#include <utility>

#include "kernel/ascii.h"
#include "kxscript/parse/tokens.h"

namespace kxscript {
namespace {

constexpr TokenInfo kTokens[] = {
#define KXSCRIPT_TOKEN(name, kind, text) {TokenKind::kind, text},
#include "kxscript/grammar/scanner_tokens.inc"
#undef KXSCRIPT_TOKEN
};

constexpr TokenIndex<kTokens, TokenKind::Keyword> kKeywords;

/// By NumberShape.
constexpr std::string_view kNumberNames[] = {"INT_TOKEN", "DECIMAL_TOKEN", "DOUBLE_TOKEN",
                                             "TIME_TOKEN", "DATE_TOKEN"};

/// Only line feeds end lines here.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

int ScanLexer::scn_lex() {
  std::optional<ScanToken> token;
  while (!token) {
    source_.BeginToken();
    if (source_.Peek() != kEndOfText) {
      token = Scan();
      continue;
    }
    // Skip does not move past the end, so the next call finds it again. A text of just x gives
    // IDENTIFIER, then CR, then kEndOfInput; even an empty text gives one CR first.
    source_.Skip();
    if (at_line_start_) return kEndOfInput;
    token_since_cr_ = true;  // The last line gets its line end.
    source_.gr_mark_newline();
    token = EndLine();
  }
  // A word of 100 characters is refused. Strings are skipped and not taken, so their length does
  // not matter.
  if (source_.TokenIsTooLong()) return ParserClient::kBrokenInput;
  if (*token != ScanToken::CR) {
    token_since_cr_ = true;
    at_line_start_ = false;
  }
  return static_cast<int>(*token);
}

std::optional<ScanToken> ScanLexer::Scan() {
  const char first = source_.Peek();
  if (IsWordStart(first) || first == kHiddenNameMark) return ScanWord();
  if (SkipLineFeed()) return EndLine();
  if (source_.AtNumber()) return ScanNumber();
  if (source_.TakeIf('&')) return ScanAmpersand();
  if (source_.TakeIf('@')) {
    source_.TakeWhile(IsParameterCharacter);
    return Traced(ScanToken::MISC_TOKEN, "DBPARM");
  }
  if (first == '"' || first == '\'') {
    scn_skip_string(source_.Skip());
    return first == '"' ? Traced(ScanToken::STRING_TOKEN, "STRING")
                        : Traced(ScanToken::SQ_STRING_TOKEN, "SQ_STRING");
  }

  // Line feeds in a block comment count lines but give no CR. A line comment stops before its line
  // feed, which then ends the line as usual.
  if (source_.TakePattern("/*")) {
    SkipComment(source_, [this] { return SkipLineFeed(); });
  } else if (source_.TakePattern("//")) {
    while (source_.Peek() != '\n' && source_.Peek() != kEndOfText) source_.Skip();
  } else if (source_.Skip(); !IsBlank(first) && first != kEndOfFileMark && !IsHighByte(first)) {
    kxcore::Trace(debug_, TraceLevel::ScannerTokens, "Misc Character Ignored \"%c\"\n", first);
    // The character gives no token, but its line is no longer blank: a line holding only a
    // parenthesis still gives a CR.
    token_since_cr_ = true;
    at_line_start_ = false;
  }
  return std::nullopt;
}

ScanToken ScanLexer::ScanWord() {
  source_.TakeWhile([](char c) {
    return IsWordStart(c) || kernel::IsDigit(c) || c == '-' || c == kHiddenNameMark;
  });
  // A word with the hidden mark in it never becomes an enumerated value; an exclamation mark after
  // it is left for the next scan.
  if (source_.raw_text().find(kHiddenNameMark) == std::string_view::npos && source_.TakeIf('!')) {
    return Traced(ScanToken::MISC_TOKEN, "ENUM_TOKEN");
  }
  const std::string_view word = source_.raw_text();
  if (const std::optional<int> keyword = kKeywords.Find(word)) {
    kxcore::Trace(debug_, TraceLevel::ScannerTokens, "Reserved Token = %s\n",
                  kTokens[*keyword - kFirstToken].text);
    // The cast holds only while ScanToken and kTokens are made from the same list in the same
    // order.
    return static_cast<ScanToken>(*keyword);
  }
  kxcore::Trace(debug_, TraceLevel::ScannerTokens, "Token = IDENT = \"%s\"\n", word);
  return ScanToken::IDENTIFIER;
}

ScanToken ScanLexer::ScanNumber() {
  return Traced(ScanToken::MISC_TOKEN, kNumberNames[static_cast<size_t>(source_.TakeNumber())]);
}

std::optional<ScanToken> ScanLexer::ScanAmpersand() {
  while (IsBlank(source_.Peek())) source_.Skip();
  // An ampersand before a line end joins the lines: the line feed is passed without EndLine, so no
  // CR comes between them.
  if (SkipLineFeed()) return std::nullopt;
  return Traced(ScanToken::MISC_TOKEN, "MISCTOKEN");
}

std::optional<ScanToken> ScanLexer::EndLine() {
  at_line_start_ = true;
  // Blank lines give nothing: after the CR of one line, further line feeds find the flag cleared.
  if (!std::exchange(token_since_cr_, false)) return std::nullopt;
  return Traced(ScanToken::CR, "CR");
}

void ScanLexer::scn_skip_string(char quote) {
  for (bool escaped = false; !SkipLineFeed();) {
    const char c = source_.Skip();
    if (c == kEndOfText) return;
    // The character after a tilde is passed unread, so an escaped quote does not close the string,
    // while the second of two tildes escapes nothing.
    if (std::exchange(escaped, false)) continue;
    if (c == quote) return;
    escaped = c == '~';
    if (c != '&') continue;
    // An ampersand at the end of a line carries the string on; without one, the line feed ends the
    // string.
    while (SkipLineFeed() || source_.Peek() == '\r') {
      if (source_.Peek() == '\r') source_.Skip();
    }
  }
}

bool ScanLexer::SkipLineFeed() {
  if (source_.Peek() != '\n') return false;
  source_.Skip();
  // The mark must follow the Skip, which moves to the new line when a mark is pending; set
  // earlier, it would put the line feed itself on the next line.
  source_.gr_mark_newline();
  return true;
}

ScanToken ScanLexer::Traced(ScanToken token, std::string_view name) const {
  kxcore::Trace(debug_, TraceLevel::ScannerTokens, "Token = %s\n", name);
  return token;
}

}  // namespace kxscript
