#include "kxscript/parse/source_reader.h"

#include "kernel/saturate.h"

namespace kxscript {

using kernel::IsDigit;

void SourceReader::gr_reset_lex(ReadCharacter input) {
  input_ = input;
  at_end_ = input == nullptr;
  ahead_.clear();
  next_ = gr_lex_input();
  raw_text_.clear();
  line_ = statement_line_ = 1;
  newline_pending_ = false;
  statement_start_ = true;
}

char SourceReader::Peek(size_t distance) {
  while (ahead_.size() < distance) ahead_ += gr_lex_input();
  return distance == 0 ? next_ : ahead_[distance - 1];
}

char SourceReader::TakeAhead() {
  const char c = ahead_.front();
  ahead_.erase(ahead_.begin());
  return c;
}

bool SourceReader::TakePattern(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '9' ? !IsDigit(Peek(i)) : Peek(i) != pattern[i]) return false;
  }
  for (size_t i = 0; i < pattern.size(); ++i) Take();
  return true;
}

bool SourceReader::AtNumber() { return IsDigit(Peek()) || (Peek() == '.' && IsDigit(Peek(1))); }

NumberShape SourceReader::TakeNumber() {
  if (TakePattern("99:99:99")) return NumberShape::Time;
  if (TakePattern("9999-99-99")) return NumberShape::Date;

  TakeWhile(IsDigit);
  const bool hasPoint = TakeIf('.');
  TakeWhile(IsDigit);
  if (kernel::ToLower(Peek()) == 'e') {
    const bool hasSign = Peek(1) == '+' || Peek(1) == '-';
    if (IsDigit(Peek(hasSign ? 2 : 1))) {
      Take();
      if (hasSign) Take();
      TakeWhile(IsDigit);
      return NumberShape::Floating;
    }
  }
  return hasPoint ? NumberShape::Decimal : NumberShape::Integer;
}

void SourceReader::TraceInput(char c) const {
  kxcore::Trace(debug_, TraceLevel::TokenValues,
                c == kEndOfText ? "End of Lex input\n" : "Lex input: %c\n", c);
}

void SourceReader::AdvanceLine() {
  line_ = kernel::Saturate<uint16_t>(line_ + 1);
  if (statement_start_) statement_line_ = line_;
  newline_pending_ = false;
}

}  // namespace kxscript
