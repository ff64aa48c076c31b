// grammar_tables GRAMMAR TOKEN_LIST ACTION_LIST OUTPUT
//
// Makes the LALR(1) tables of a grammar and writes their bytes as the body of a C++ array.
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "kernel/file.h"
#include "tools/grammar_tables/automaton.h"
#include "tools/grammar_tables/encoding.h"
#include "tools/grammar_tables/grammar.h"

namespace grammar_tables {
namespace {

std::string Read(const std::string& path) {
  std::optional<std::string> text = kernel::ReadFile(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  return std::move(*text);
}

// Each byte passes through unsigned char, so a byte of 200 is written as 200 and not as -56. A
// comma follows the last number too, which a C++ initializer list allows. An empty input gives an
// empty text.
std::string ArrayBody(const std::string& bytes) {
  constexpr size_t kBytesPerLine = 16;
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    text += std::to_string(static_cast<unsigned char>(bytes[i]));
    text += (i + 1) % kBytesPerLine == 0 ? ",\n" : ", ";
  }
  return text;
}

// The output is replaced only after every input has been read and all the table bytes exist, so an
// unreadable file or a bad grammar throws before the earlier output is touched.
void Generate(const std::string& grammarPath, const std::string& tokenPath,
              const std::string& actionPath, const std::string& outputPath) {
  const Grammar grammar =
      ReadGrammar(Read(grammarPath), ReadNameList(Read(tokenPath)), ReadNameList(Read(actionPath)));
  const std::string tables = EncodeTables(grammar, BuildAutomaton(grammar));
  if (!kernel::ReplaceFile(outputPath, ArrayBody(tables))) {
    throw std::runtime_error("cannot write " + outputPath);
  }
}

}  // namespace
}  // namespace grammar_tables

// The exit status is 2 for a wrong number of arguments, 1 for any standard exception from Generate
// and 0 for success.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: grammar_tables GRAMMAR TOKEN_LIST ACTION_LIST OUTPUT\n";
    return 2;
  }
  try {
    grammar_tables::Generate(argv[1], argv[2], argv[3], argv[4]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
}
