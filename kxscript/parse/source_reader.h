// The characters of a source text, with a little look-ahead, and the lines they lie on.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string>
#include <string_view>

#include "kernel/ascii.h"
#include "kernel/saturate.h"
#include "kxscript/source.h"
#include "kxscript/trace.h"

namespace kxscript {

/// What a reader gives once its text has ended, and never before.
inline constexpr char kEndOfText = '\0';

/// The longest word or number.
inline constexpr size_t kMaxTokenLength = 99;

enum class NumberShape { Integer, Decimal, Floating, Time, Date };

/// The characters of a token. Its storage grows through the sizes that a string's would, room for
/// 15 characters inside and then double the room each time, since the pool behind it traces every
/// block; but adding characters costs no more than a test and a store.
class TokenBuffer {
 public:
  explicit TokenBuffer(std::pmr::memory_resource* memory) : memory_(memory) {}
  TokenBuffer(const TokenBuffer&) = delete;
  TokenBuffer& operator=(const TokenBuffer&) = delete;
  ~TokenBuffer() { Release(); }

  void push_back(char c) {
    if (size_ == capacity_) [[unlikely]] {
      Grow(size_ + 1);
    }
    data_[size_++] = c;
  }

  void append(const char* start, const char* end) {
    const auto count = static_cast<size_t>(end - start);
    if (size_ + count > capacity_) [[unlikely]] {
      Grow(size_ + count);
    }
    std::memcpy(data_ + size_, start, count);
    size_ += count;
  }

  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  static constexpr size_t kInsideRoom = 15;

  /// One block for each doubling, as single characters would have made.
  void Grow(size_t needed) {
    while (capacity_ < needed) {
      const size_t capacity = 2 * capacity_;
      // A block also holds a terminating zero, as a string's does.
      char* const grown = static_cast<char*>(memory_->allocate(capacity + 1, alignof(char)));
      std::memcpy(grown, data_, size_);
      Release();
      data_ = grown;
      capacity_ = capacity;
    }
  }

  void Release() {
    if (data_ != inside_) memory_->deallocate(data_, capacity_ + 1, alignof(char));
  }

  std::pmr::memory_resource* memory_;
  char inside_[kInsideRoom];
  char* data_ = inside_;
  size_t size_ = 0;
  size_t capacity_ = kInsideRoom;
};

class SourceReader {
 public:
  /// The token's text goes in `memory`; what is read ahead goes in `readAheadMemory`, which should
  /// not trace, for the size of the read-ahead is no concern of the caller's.
  SourceReader(DebugRecord* debug, std::pmr::memory_resource* memory,
               std::pmr::memory_resource* readAheadMemory)
      : debug_(debug), text_(readAheadMemory), raw_text_(memory) {}

  /// Starts on line 1 of the text that `input` delivers.
  void gr_reset_lex(ReadCharacter input);

  /// The next character. Looking ahead never changes the line.
  char Peek() const { return text_[next_]; }

  /// The character `distance` places behind the next one.
  char Peek(size_t distance) {
    if (next_ + distance >= handed_out_) [[unlikely]] {
      HandOut(distance);
    }
    return next_ + distance < handed_out_ ? text_[next_ + distance] : kEndOfText;
  }

  /// Takes the next character without adding it to the token.
  char Skip() {
    if (newline_pending_) [[unlikely]] {
      AdvanceLine();
    }
    const char c = text_[next_];
    if (next_ + 1 < handed_out_) [[likely]] {
      ++next_;
    } else if (c != kEndOfText) {
      HandOut(1);
      ++next_;
    }
    return c;
  }

  /// Takes the next character into the token.
  char Take() {
    const char c = Skip();
    raw_text_.push_back(c);
    return c;
  }

  bool TakeIf(char expected) {
    if (Peek() != expected) return false;
    Take();
    return true;
  }

  /// Takes the characters up to the first that `accept` refuses into the token.
  template <typename Accept>
  void TakeWhile(Accept accept) {
    PassWhile<true>(accept);
  }

  /// Takes the characters up to the first that `accept` refuses, without adding them to the token.
  template <typename Accept>
  void SkipWhile(Accept accept) {
    PassWhile<false>(accept);
  }

  /// Skips a line feed, a carriage return or both, if one comes next.
  bool SkipLineEnd() {
    if (Peek() != '\n' && Peek() != '\r') return false;
    if (Skip() == '\r' && Peek() == '\n') Skip();
    return true;
  }

  /// Takes `pattern` if all of it comes next; its '9' stands for any digit.
  bool TakePattern(std::string_view pattern);

  /// Takes `text`, whose first character is the next one, if the rest of it comes next too. It
  /// looks at the characters as TakePattern does, but at less cost: most tokens are punctuation.
  bool TakeStartedText(std::string_view text) {
    for (size_t i = 1; i < text.size(); ++i) {
      if (Peek(i) != text[i]) return false;
    }
    for (size_t i = 0; i < text.size(); ++i) Take();
    return true;
  }

  bool AtNumber() { return kernel::IsDigit(Peek()) || (Peek() == '.' && kernel::IsDigit(Peek(1))); }
  /// Takes the longest number, date or time (without a fraction) that comes next.
  NumberShape TakeNumber();

  void BeginToken() { raw_text_.clear(); }
  /// What has been taken since BeginToken. It is empty for a line end.
  std::string_view raw_text() const { return raw_text_.view(); }
  bool TokenIsTooLong() const { return raw_text_.size() > kMaxTokenLength; }

  /// The next character taken lies on a new line, where the statement goes on.
  void gr_mark_newline() {
    newline_pending_ = true;
    statement_start_ = false;
  }
  /// The next character taken lies on a new line and in a new statement.
  void gr_mark_statement_newline() { newline_pending_ = statement_start_ = true; }

  /// The lines as the compiler's records hold them: from line 65535 on, all are 65535.
  uint16_t line() const { return kernel::Saturate<uint16_t>(line_); }
  uint16_t statement_line() const { return kernel::Saturate<uint16_t>(statement_line_); }
  /// The same without that limit, for the messages, which the host places in its file.
  uint32_t full_line() const { return line_; }
  uint32_t full_statement_line() const { return statement_line_; }

 private:
  /// How many digits, up to `most`, come next. Like TakePattern, it looks no further than the first
  /// character that differs, so the characters are traced as they would be by it.
  size_t LeadingDigits(size_t most);
  /// Makes the characters up to `distance` places behind the next one visible, as a reader of one
  /// character at a time would have read them, until the end of the text.
  void HandOut(size_t distance);
  /// Reads on from the input into `text_`, up to a chunk at a time: calling it for every character
  /// would cost more than the scanning. The characters before the next one are dropped, so the
  /// positions in `text_` change.
  void ReadAhead();
  void TraceInput(char c) const;
  void AdvanceLine();

  /// Passes a run of characters at once where they have been handed out already, and the last of
  /// them one at a time, so that reading on happens, and is traced, as for single characters.
  template <bool kKeep, typename Accept>
  void PassWhile(Accept accept) {
    while (accept(Peek())) {
      if (newline_pending_) [[unlikely]] {
        AdvanceLine();
      }
      // Skip keeps the next character inside what has been handed out.
      const char* const start = text_.data() + next_;
      const char* const last = text_.data() + handed_out_ - 1;
      const char* end = start;
      while (end < last && accept(*end)) ++end;
      if constexpr (kKeep) raw_text_.append(start, end);
      next_ += static_cast<size_t>(end - start);
      if (end != last || !accept(*end)) continue;
      if constexpr (kKeep) {
        Take();
      } else {
        Skip();
      }
    }
  }

  DebugRecord* debug_;
  ReadCharacter input_ = nullptr;
  bool input_ended_ = true;
  /// What was read from the input and not yet passed; the end of the text is its last character.
  std::pmr::string text_;
  size_t next_ = 0;        ///< In `text_`, the next character.
  size_t handed_out_ = 0;  ///< In `text_`, the end of what Peek and Skip have seen.
  TokenBuffer raw_text_;
  uint32_t line_ = 1;
  uint32_t statement_line_ = 1;
  bool newline_pending_ = false;
  bool statement_start_ = true;
};

constexpr bool EndsLine(char c) { return c == '\n' || c == '\r' || c == kEndOfText; }

/// The characters that can begin any word; identifiers can also begin with kHiddenNameMark.
constexpr bool IsWordStart(char c) {
  return kernel::IsAlpha(c) || c == '_' || c == '#' || c == '$' || c == '%';
}

/// Begins the names of the compiler's own variables, so that they differ from a script's.
inline constexpr char kHiddenNameMark = '\x01';

/// The characters after the at sign of a database parameter.
constexpr bool IsParameterCharacter(char c) {
  return kernel::IsDigit(c) || (IsWordStart(c) && c != '%');
}

/// The mark that old editors leave at the end of a file; it counts as a blank.
inline constexpr char kEndOfFileMark = '\x1A';

/// Bytes above ASCII mean nothing outside strings.
constexpr bool IsHighByte(char c) { return static_cast<unsigned char>(c) > 0x7F; }

/// Skips the rest of a comment after its opening mark; comments nest. `skipNewline` is asked before
/// each character and returns true when it has skipped a line end. False at the end of the text.
template <typename SkipNewline>
bool SkipComment(SourceReader& source, SkipNewline skipNewline) {
  for (size_t depth = 1; depth > 0;) {
    if (skipNewline()) continue;
    const char c = source.Skip();
    if (c == kEndOfText) return false;
    if (c == '*' && source.TakeIf('/')) --depth;
    if (c == '/' && source.TakeIf('*')) ++depth;
  }
  return true;
}

}  // namespace kxscript
