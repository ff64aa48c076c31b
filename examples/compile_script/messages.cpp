#include "messages.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace compile_script {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The text after the line that a message in the long form begins with, as in
/// "(0012): Error C0031: Syntax error"; nothing for a message in the short form.
std::optional<std::string_view> AfterLineNumber(std::string_view text) {
  const size_t close = text.find("): ");
  if (!text.starts_with('(') || close == std::string_view::npos || close == 1) return std::nullopt;
  if (!std::ranges::all_of(text.substr(1, close - 1), IsDigit)) return std::nullopt;
  return text.substr(close + 3);
}

/// A block's message ends by naming its line in the block, as in "... at line 3 of function f".
std::string WithoutLineInBlock(std::string_view text, uint16_t line) {
  const std::string place = " at line " + std::to_string(line);
  const size_t at = text.rfind(place);
  const size_t end = at + place.size();
  if (at == std::string_view::npos || (end < text.size() && IsDigit(text[end]))) {
    return std::string(text);
  }
  const size_t digits = place.size() - std::string_view(" at line ").size();
  return std::string(text.substr(0, end - digits)).append(text.substr(end));
}

/// The compiler's lines stop at 65535, and so does the line that an unclosed comment's message
/// names: where it says 65535, the comment began there or later.
std::string WithKnownLines(std::string_view text) {
  constexpr std::string_view kLastLine = "Unclosed comment beginning at line: 65535";
  if (!text.ends_with(kLastLine)) return std::string(text);
  text.remove_suffix(kLastLine.size());
  return std::string(text) + "Unclosed comment beginning at line 65535 or later";
}

struct Repeats {
  size_t count = 0;
  uint32_t firstLine = 0;
  uint32_t lastLine = 0;
};

std::string HowManyMore(const Repeats& more) {
  std::string text = more.count == 1
                         ? "the same message once more"
                         : "the same message " + std::to_string(more.count) + " more times";
  if (more.firstLine == 0) return text;
  if (more.firstLine == more.lastLine) return text + ", at line " + std::to_string(more.firstLine);
  return text + ", from line " + std::to_string(more.firstLine) + " to " +
         std::to_string(more.lastLine);
}

/// `text` with each control character written as \xNN, so that a message from a damaged script,
/// such as "Illegal symbol: \x0c", keeps to its line and shows what the compiler met.
std::string Visible(std::string_view text) {
  std::string visible;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      visible += c;
      continue;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    visible += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
  }
  return visible;
}

void PrintLine(std::FILE* stream, std::string_view file, uint32_t line, std::string_view message) {
  const std::string text = Visible(message);
  const int fileLength = static_cast<int>(file.size());
  const int textLength = static_cast<int>(text.size());
  if (line == 0) {
    std::fprintf(stream, "%.*s: %.*s\n", fileLength, file.data(), textLength, text.data());
  } else {
    std::fprintf(stream, "%.*s:%u: %.*s\n", fileLength, file.data(), line, textLength, text.data());
  }
}

}  // namespace

Message FromWholeFile(const CompilerError& error) {
  const std::string_view text = error.text;
  std::string words = WithKnownLines(AfterLineNumber(text).value_or(text));
  return {error.severity, CM_GET_ERROR_LINE(&error), words, words};
}

Message FromBlocks(const CompilerError& error, uint32_t blockStart) {
  if (blockStart == 0 || AfterLineNumber(error.text)) {
    Message message = FromWholeFile(error);
    message.line = 0;
    return message;
  }
  const uint32_t line = blockStart + std::max<uint32_t>(CM_GET_ERROR_LINE(&error), 1) - 1;
  return {error.severity, line, error.text, WithoutLineInBlock(error.text, error.line)};
}

void PrintMessages(std::FILE* stream, std::string_view file, std::vector<Message> messages) {
  std::ranges::stable_sort(messages, {}, &Message::line);
  std::unordered_map<std::string_view, Repeats> repeats;
  std::vector<const Message*> firsts;
  for (const Message& message : messages) {
    const auto [found, isFirst] = repeats.try_emplace(message.sameAs);
    if (isFirst) {
      firsts.push_back(&message);
      continue;
    }
    Repeats& more = found->second;
    if (more.count++ == 0) more.firstLine = message.line;
    more.lastLine = message.line;
  }
  for (const Message* message : firsts) {
    PrintLine(stream, file, message->line, message->text);
    const Repeats& more = repeats.at(message->sameAs);
    if (more.count > 0) PrintLine(stream, file, 0, HowManyMore(more));
  }
}

}  // namespace compile_script
