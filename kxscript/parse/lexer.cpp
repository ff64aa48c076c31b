/*
 * Cuts script text into tokens, one for each call of cm_lex, and queues a token's value before
 * returning its number. Each round skips blanks, marks where the token starts and picks a rule by
 * the first byte. A rule that yields no token, as for a comment, a continued line or a rejected
 * character, sends the loop round again. Two flags live from call to call, so that empty lines
 * give no line-end token and an unfinished last line still gets one. A one-shot switch in the
 * context decides whether the next word may be a reserved one.
 */
#include "kxscript/parse/lexer.h"

#include <array>
#include <climits>
#include <string>
#include <utility>

#include "kernel/ascii.h"
#include "kxscript/context.h"
#include "kxscript/parse/literal_tokens.h"
#include "kxscript/parse/tokens.h"

namespace kxscript {
namespace {

// Expanded from the same list as the Token enumeration, which keeps the two in step.
constexpr TokenInfo kTokens[] = {
#define KXSCRIPT_TOKEN(name, kind, text) {TokenKind::kind, text},
#include "kxscript/grammar/script_tokens.inc"
#undef KXSCRIPT_TOKEN
};

constexpr TokenIndex<kTokens, TokenKind::Keyword> kReservedWords;
constexpr TokenIndex<kTokens, TokenKind::Punctuation> kPunctuation;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }

/// By byte: whether it may follow the first character of an identifier.
using WordParts = std::array<bool, UCHAR_MAX + 1>;

// With dashes, a-b is a single word; without them the word ends before the dash. Both tables exist
// at compile time, so the option costs no more than the choice of a table.
constexpr WordParts MakeWordParts(bool dashes) {
  WordParts parts = {};
  for (size_t byte = 0; byte < parts.size(); ++byte) {
    const char c = static_cast<char>(byte);
    parts[byte] = IsWordStart(c) || kernel::IsDigit(c) || c == '@' || c == kHiddenNameMark ||
                  (dashes && c == '-');
  }
  return parts;
}

constexpr WordParts kWordParts = MakeWordParts(false);
constexpr WordParts kWordPartsWithDash = MakeWordParts(true);

using Start = TokenStart;

// The first test that matches wins, so a high byte is ignored only when IsWordStart has not
// claimed it.
constexpr Start StartOf(char c) {
  if (IsWordStart(c) || c == kHiddenNameMark) return Start::Word;
  if (c == '\n' || c == '\r') return Start::LineEnd;
  if (kernel::IsDigit(c)) return Start::Digit;
  if (c == '.') return Start::Point;
  if (IsQuote(c)) return Start::Quote;
  if (c == '@') return Start::At;
  if (c == '/') return Start::Slash;
  if (c == '&') return Start::Ampersand;
  if (c == kEndOfFileMark || IsHighByte(c)) return Start::Ignored;
  return Start::Symbol;
}

/// By byte: most characters tell alone which rule applies.
constexpr auto kStarts = [] {
  std::array<Start, UCHAR_MAX + 1> starts = {};
  for (size_t byte = 0; byte < starts.size(); ++byte)
    starts[byte] = StartOf(static_cast<char>(byte));
  return starts;
}();

/// By byte: the token of a punctuation character that begins no longer punctuation, or 0.
constexpr auto kLonePunctuation = [] {
  std::array<int, UCHAR_MAX + 1> tokens = {};
  for (size_t byte = 0; byte < tokens.size(); ++byte) {
    const auto entries = kPunctuation.StartingWith(static_cast<char>(byte));
    // If both + and += are in the list, + has two entries and stays 0, which leaves it to
    // ScanPunctuation. A character whose one entry is longer than itself stays 0 too.
    if (entries.size() == 1 && entries.front().word.size() == 1) {
      tokens[byte] = entries.front().token;
    }
  }
  return tokens;
}();

constexpr bool IsString(Token token) {
  return token == Token::STRING_TOKEN || token == Token::SQ_STRING_TOKEN;
}

}  // namespace

std::optional<Token> cm_lookup_reserved_word(std::string_view word) {
  const std::optional<int> token = kReservedWords.Find(word);
  return token ? std::optional(static_cast<Token>(*token)) : std::nullopt;
}

Lexer::Lexer(CompilerContext& context) : context_(context), source_(context.parser.source) {
  // The switch may have been left off by an earlier parse, so a new lexer turns it on.
  context.reserved_search = true;
}

inline std::optional<Token> Lexer::Scan() {
  // Without the cast, a byte above 127 would be a negative index wherever char is signed.
  const Start start = kStarts[static_cast<unsigned char>(source_.Peek())];
  if (start == Start::Word) return ScanWord();
  if (start == Start::LineEnd) {
    source_.SkipLineEnd();
    return EndLine();
  }
  if (start != Start::Symbol) return ScanOther(start);
  return ScanSymbol();
}

int Lexer::cm_lex() {
  std::optional<Token> token;
  while (!token) {
    source_.SkipWhile(IsBlank);
    source_.BeginToken();
    if (source_.Peek() != kEndOfText) {
      token = Scan();
      continue;
    }
    source_.Skip();
    // The end takes two steps. After a last line without a line end, this call gives CR, and
    // EndLine sets at_line_start_, so the next call to meet the end returns kEndOfInput. Even an
    // empty input gives one CR first, because at_line_start_ begins as false.
    if (at_line_start_) return kEndOfInput;
    token_since_cr_ = true;  // The last line gets its line end.
    token = EndLine();
  }
  // A string is exempt because ScanString builds its value apart from the raw text and limits the
  // length itself.
  if (source_.TokenIsTooLong() && !IsString(*token)) return ParserClient::kBrokenInput;
  // For CR the flags must stay as EndLine has just set them.
  if (*token != Token::CR) {
    token_since_cr_ = true;
    at_line_start_ = false;
  }
  if (kxcore::IsTracing(context_.debug)) TraceToken(*token);
  return static_cast<int>(*token);
}

std::optional<Token> Lexer::ScanOther(Start start) {
  // Kept for the quote rule: ScanString moves past the opening quote, which decides between the
  // two string tokens.
  const char first = source_.Peek();
  switch (start) {
    case Start::Digit: return ScanNumber(context_);
    case Start::Point:
      if (source_.AtNumber()) return ScanNumber(context_);
      break;
    case Start::Quote:
      QueueText(ScanString(context_));
      return first == '"' ? Token::STRING_TOKEN : Token::SQ_STRING_TOKEN;
    case Start::At:
      source_.Take();
      source_.TakeWhile(IsParameterCharacter);
      // The queued text keeps its leading @.
      QueueText(source_.raw_text());
      return Token::DBPARM;
    case Start::Slash:
      if (source_.TakePattern("/*")) {
        SkipBlockComment();
        return std::nullopt;
      }
      if (source_.TakePattern("//")) {
        // The line end itself is left in place, so that the next round can still end the statement
        // before the comment.
        source_.SkipWhile([](char c) { return !EndsLine(c); });
        return std::nullopt;
      }
      break;
    case Start::Ampersand:
      source_.Take();
      ScanAmpersand();
      return std::nullopt;
    case Start::Ignored: source_.Skip(); return std::nullopt;
    case Start::Word:
    case Start::LineEnd:
    case Start::Symbol: break;
  }
  return ScanSymbol();
}

std::optional<Token> Lexer::ScanSymbol() {
  if (const int lone = kLonePunctuation[static_cast<unsigned char>(source_.Peek())]) {
    source_.Take();
    return static_cast<Token>(lone);
  }
  if (const std::optional<Token> punctuation = ScanPunctuation()) return punctuation;
  // The character has to be passed even though it is rejected, or cm_lex would meet it again
  // without end.
  RejectSymbol(source_.Skip());
  return std::nullopt;
}

Token Lexer::ScanWord() {
  const WordParts& parts = context_.dash_identifiers ? kWordPartsWithDash : kWordParts;
  source_.TakeWhile([&parts](char c) { return parts[static_cast<unsigned char>(c)]; });
  const std::string_view word = source_.raw_text();
  if (source_.Peek() == '!' && word.find('@') == word.npos &&
      word.find(kHiddenNameMark) == word.npos) {
    // The word is a view of the raw text, which taking the '!' changes, so it is queued first.
    // This path does not touch reserved_search, so a switch that is off stays off for the word
    // after it.
    QueueText(word);
    source_.Take();
    return Token::ENUM_TOKEN;
  }
  // Reading the switch also turns it on again, so turning it off affects one word: a reserved word
  // then comes out as IDENTIFIER with its text queued, and the following word is looked up as
  // usual.
  if (std::exchange(context_.reserved_search, true)) {
    if (const std::optional<int> keyword = kReservedWords.Find(word)) {
      return static_cast<Token>(*keyword);
    }
  }
  QueueText(word);
  return Token::IDENTIFIER;
}

std::optional<Token> Lexer::ScanPunctuation() {
  // The first match wins, so the index has to offer longer texts first: if + came before +=, the
  // longer one could never be found.
  for (const auto& [text, token] : kPunctuation.StartingWith(source_.Peek())) {
    if (source_.TakeStartedText(text)) return static_cast<Token>(token);
  }
  return std::nullopt;
}

std::optional<Token> Lexer::EndLine() {
  source_.gr_mark_statement_newline();
  at_line_start_ = true;
  // Three line ends after one statement give one CR, though each of them is counted as a line.
  return std::exchange(token_since_cr_, false) ? std::optional(Token::CR) : std::nullopt;
}

void Lexer::ScanAmpersand() {
  source_.SkipWhile(IsBlank);
  if (source_.SkipLineEnd()) {
    // The line is counted without going through EndLine, so no CR is given and the statement runs
    // on.
    source_.gr_mark_newline();
  } else {
    RejectSymbol('&');
  }
}

void Lexer::SkipBlockComment() {
  // Saved before the skip moves the line on, so that the message names the line where the comment
  // opened.
  const uint16_t firstLine = source_.line();
  // Line ends inside the comment are counted but give no CR, so a comment over several lines may
  // stand within a statement.
  const bool closed = SkipComment(source_, [this] {
    if (!source_.SkipLineEnd()) return false;
    source_.gr_mark_statement_newline();
    return true;
  });
  if (!closed) Report(context_, Message::UnclosedComment, firstLine);
}

void Lexer::RejectSymbol(char symbol) {
  const std::string_view text(&symbol, 1);
  kxcore::Trace(context_.debug, TraceLevel::Tokens, "Token = Illegal symbol - %s\n", text);
  Report(context_, Message::IllegalSymbol, text);
  // A line that holds nothing but rejected characters thus still ends with a CR.
  token_since_cr_ = true;
}

void Lexer::QueueText(std::string_view text) {
  // The setter does not copy, and the raw text changes with the next token, so the queued text
  // needs a copy of its own.
  gr_set_lex_string(context_.parser, context_.temp_pool.CopyCharacters(text));
}

void Lexer::TraceToken(Token token) const {
  const std::string_view text = source_.raw_text();
  std::string shown(context_.parser.tables->gr_token_name(static_cast<int>(token)));
  if (token == Token::IDENTIFIER) shown = kernel::Format("IDENT = \"%s\"", text);
  if (token == Token::FLOAT_TOKEN) {
    shown += " = " + TraceText(kernel::ReadLeadingDouble(text).value);
  }
  kxcore::Trace(context_.debug, TraceLevel::Tokens, "Token = %s\n", shown);
}

}  // namespace kxscript
