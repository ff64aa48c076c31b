// The scanner's lexer. It tells a few words apart, and passes over literals and comments.
#pragma once

#include <optional>
#include <string_view>

#include "kxscript/parse/grammar_parser.h"

namespace kxscript {

enum class ScanToken : int {
  Otherwise = kOtherwiseToken,
#define KXSCRIPT_TOKEN(name, kind, text) name,
#include "kxscript/grammar/scanner_tokens.inc"
#undef KXSCRIPT_TOKEN
};

/// Serves one scan.
class ScanLexer {
 public:
  explicit ScanLexer(GrammarParser& parser) : debug_(parser.debug), source_(parser.source) {}

  /// The number of the next token, kEndOfInput, or kBrokenInput for a token that is too long.
  int scn_lex();

 private:
  /// Takes the next token, or something that only separates tokens.
  std::optional<ScanToken> Scan();
  ScanToken ScanWord();
  ScanToken ScanNumber();
  std::optional<ScanToken> ScanAmpersand();
  std::optional<ScanToken> EndLine();
  void scn_skip_string(char quote);
  bool SkipLineFeed();
  ScanToken Traced(ScanToken token, std::string_view name) const;

  DebugRecord* debug_;
  SourceReader& source_;
  bool token_since_cr_ = false;
  bool at_line_start_ = false;
};

}  // namespace kxscript
