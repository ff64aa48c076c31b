/*
 * Buffers the characters of an input callback, lets the lexer look ahead in them and recognises
 * the shapes of numbers. In the buffer, next_ marks the first character not yet taken and
 * handed_out_ the end of what may be looked at; a request beyond that mark reads more. Refilling
 * drops what has been taken and shifts both marks, so positions in the buffer do not survive it.
 */
#include "kxscript/parse/source_reader.h"

#include "kernel/saturate.h"

namespace kxscript {

using kernel::IsDigit;

void SourceReader::gr_reset_lex(ReadCharacter input) {
  input_ = input;
  input_ended_ = input == nullptr;
  text_.clear();
  next_ = handed_out_ = 0;
  // A null input behaves like an empty text: the buffer holds just the end mark, and input_ is
  // never called.
  if (input_ended_) {
    text_ += kEndOfText;
    handed_out_ = 1;
  } else {
    HandOut(0);
  }
  raw_text_.clear();
  line_ = statement_line_ = 1;
  newline_pending_ = false;
  statement_start_ = true;
}

void SourceReader::HandOut(size_t distance) {
  // With next_ at 10 and a distance of 2, this runs until handed_out_ is at least 13. Once the
  // input has ended it may stop short of that.
  while (handed_out_ <= next_ + distance) {
    if (handed_out_ == text_.size()) {
      if (input_ended_) return;
      ReadAhead();
    }
    if (!kxcore::IsTracing(debug_)) {
      handed_out_ = text_.size();  // Nobody follows the reading, so all of it is seen at once.
      continue;
    }
    // While tracing, characters are handed out one at a time, so each is traced once, however
    // often it is looked at.
    TraceInput(text_[handed_out_++]);
  }
}

void SourceReader::ReadAhead() {
  constexpr size_t kChunk = 4096;
  text_.erase(0, next_);
  // This must come before next_ is cleared, since both marks move back by the number of characters
  // erased.
  handed_out_ -= next_;
  next_ = 0;
  const size_t start = text_.size();
  text_.resize(start + kChunk);
  char* const chunk = text_.data() + start;
  size_t length = 0;
  // A character costs little more than the call, so the loop's own counting is worth sharing.
#pragma GCC unroll 8
  while (length < kChunk) {
    const char c = static_cast<char>(input_());
    chunk[length++] = c;
    // The end mark is stored like any character, so that the lexer can see it, and no call of
    // input_ follows it.
    if (c == kEndOfText) {
      input_ended_ = true;
      break;
    }
  }
  text_.resize(start + length);
}

bool SourceReader::TakePattern(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    // In a pattern, 9 stands for any digit. The whole pattern is compared before anything is
    // taken, so a failed match leaves the input as it was.
    if (pattern[i] == '9' ? !IsDigit(Peek(i)) : Peek(i) != pattern[i]) return false;
  }
  for (size_t i = 0; i < pattern.size(); ++i) Take();
  return true;
}

size_t SourceReader::LeadingDigits(size_t most) {
  size_t count = 0;
  while (count < most && IsDigit(Peek(count))) ++count;
  return count;
}

NumberShape SourceReader::TakeNumber() {
  // Most numbers are neither, as the digits before the first separator tell.
  const size_t digits = LeadingDigits(4);
  // Counting no more than four digits is enough: in 12345-01-01 the character at index 4 is a
  // digit, so no date is tried.
  if (digits == 2 && Peek(2) == ':' && TakePattern("99:99:99")) return NumberShape::Time;
  if (digits == 4 && Peek(4) == '-' && TakePattern("9999-99-99")) return NumberShape::Date;

  TakeWhile(IsDigit);
  const bool hasPoint = TakeIf('.');
  TakeWhile(IsDigit);
  if (kernel::ToLower(Peek()) == 'e') {
    const bool hasSign = Peek(1) == '+' || Peek(1) == '-';
    // The e is taken only when digits follow: 2e5 and 2e-5 are Floating, but 2em gives the Integer
    // 2 and leaves em for the next token.
    if (IsDigit(Peek(hasSign ? 2 : 1))) {
      Take();
      if (hasSign) Take();
      TakeWhile(IsDigit);
      return NumberShape::Floating;
    }
  }
  // A point alone makes a Decimal, so 5. is one even without digits after it.
  return hasPoint ? NumberShape::Decimal : NumberShape::Integer;
}

void SourceReader::TraceInput(char c) const {
  kxcore::Trace(debug_, TraceLevel::TokenValues,
                c == kEndOfText ? "End of Lex input\n" : "Lex input: %c\n", c);
}

void SourceReader::AdvanceLine() {
  // The sum is made in 64 bits so that it cannot wrap to 0 before it is limited to the largest
  // uint32_t.
  line_ = kernel::Saturate<uint32_t>(uint64_t{line_} + 1);
  if (statement_start_) statement_line_ = line_;
  newline_pending_ = false;
}

}  // namespace kxscript
