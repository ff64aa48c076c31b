/*
 * Sorts command-line words into operands and options, and words the refusals for bad arguments and
 * unusable files. ReadArguments() only records what it finds; the caller decides whether to call
 * ShowUsage() or RefuseArguments() and returns their exit status. The file checks build on each
 * other: CheckReadable() prints what WhyUnreadable() finds, which first asks WhyNotRegular().
 */
#include "examples/command_line/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace command_line {

Arguments ReadArguments(std::span<char* const> words, std::initializer_list<Option> known,
                        size_t mostOperands) {
  Arguments arguments;
  bool optionsEnded = false;
  // Help does not end the loop, so a later bad word can leave both help and wrong set.
  for (size_t i = 0; i < words.size() && arguments.wrong.empty() && !arguments.surplus; ++i) {
    const std::string_view word = words[i];
    const auto option = std::ranges::find(known, word, &Option::name);
    // The length test makes "-" and an empty word operands.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      if (arguments.operands.size() == mostOperands) {
        arguments.surplus = words[i];
      } else {
        arguments.operands.push_back(words[i]);
      }
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "-h" || word == "--help") {
      arguments.help = true;
    } else if (option == known.end()) {
      arguments.wrong = "unknown option " + std::string(word);
    } else if (option->value.empty()) {
      arguments.options.emplace_back(word, nullptr);
    } else if (i + 1 == words.size()) {
      arguments.wrong = std::string(word) + " needs " + std::string(option->value);
    } else {
      // The next word is taken whatever it looks like: after an option that needs a value, even
      // "--help" is that value.
      arguments.options.emplace_back(word, words[++i]);
    }
  }
  return arguments;
}

int ShowUsage(std::string_view usage) {
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  return 0;
}

int RefuseArguments(std::string_view program, std::string_view what, std::string_view usage) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(what.size()), what.data());
  std::fwrite(usage.data(), 1, usage.size(), stderr);
  return kWrongArgument;
}

std::optional<std::string> WhyNotRegular(const char* path) {
  struct stat file {};
  if (stat(path, &file) != 0) return std::strerror(errno);
  // A folder gets the text of EISDIR, though stat() itself succeeded and set no error.
  if (S_ISDIR(file.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(file.st_mode)) return "not a regular file";
  return std::nullopt;
}

std::optional<std::string> WhyUnreadable(const char* path) {
  if (std::optional<std::string> why = WhyNotRegular(path)) return why;
  // Should a pipe take the file's place meanwhile, the open still does not wait.
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // The open finds what stat() does not report, such as a missing read permission.
  if (descriptor < 0) return std::strerror(errno);
  close(descriptor);
  return std::nullopt;
}

bool CheckReadable(const char* path) {
  const std::optional<std::string> why = WhyUnreadable(path);
  if (why) std::fprintf(stderr, "%s: %s\n", path, why->c_str());
  return !why;
}

std::string_view ReasonAbout(std::string_view file, std::string_view message) {
  // With file "a.db", "cannot open: a.db" becomes "cannot open". The result is a view into the
  // message, so it is valid only as long as that text.
  const std::string named = ": " + std::string(file);
  if (message.ends_with(named)) message.remove_suffix(named.size());
  return message;
}

}  // namespace command_line
