/*
 * Reads the words in one pass into a CommandLine, stopping at the first mistake or request for
 * help.
 */
#include "command_line.h"

#include <string_view>

namespace compile_script {

CommandLine ReadCommandLine(std::span<char* const> words) {
  CommandLine line;
  Options& options = line.options;
  for (size_t i = 0; i < words.size() && line.mistake.empty(); ++i) {
    const std::string_view word = words[i];
    if (word == "-h" || word == "--help") {
      // A fresh result drops the options read so far. A mistake in an earlier word ends the loop
      // before help is seen.
      return {.help = true};
    } else if (word == "--group") {
      options.group = true;
    } else if (word == "--quiet") {
      options.quiet = true;
    } else if (word == "--database") {
      if (i + 1 == words.size()) {
        line.mistake = "--database needs a FILE.db";
      } else {
        options.database = words[++i];
      }
    } else if (word.size() > 1 && word.starts_with('-')) {
      line.mistake = "unknown option " + std::string(word);
    } else if (options.file) {
      line.mistake = "one FILE only, not also " + std::string(word);
    } else {
      options.file = words[i];
    }
  }
  // An earlier mistake is kept, since it may be why no file was reached.
  if (line.mistake.empty() && !options.file) line.mistake = "no FILE given";
  return line;
}

}  // namespace compile_script
