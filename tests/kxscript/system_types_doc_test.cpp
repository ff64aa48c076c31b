// The script language's documentation names the system functions and types as the type library
// declares them, no more and no fewer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/file.h"

namespace kxscript::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

using Names = std::vector<std::string>;

/// A system type, with its members written as the documentation writes them: a field or a value
/// as declared, less how an indirect one is reached; an event by its name; a function as its
/// result, if any, and its name with the arguments.
struct SystemType {
  std::string parent;  ///< "enumerated" for an enumeration.
  Names fields;
  Names events;
  Names functions;
};

struct Library {
  std::map<std::string, SystemType> types;
  Names globals;  ///< Type and name.
};

/// The holder of the functions that a script calls by name alone.
constexpr char kFunctionHolder[] = "systemfunctions";

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Blanks in runs as one, as the docs write a declaration.
std::string OneBlank(const std::string& text) {
  return Trimmed(std::regex_replace(text, std::regex("[ \t]+"), " "));
}

/// The declarations of the library's script, one a line, comments left out and continued lines
/// joined.
Names Declarations(const std::string& script) {
  Names lines;
  std::istringstream in(script);
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    if (const size_t comment = line.find("//"); comment != std::string::npos) line.resize(comment);
    line = Trimmed(line);
    if (line.ends_with('&')) {
      pending += line.substr(0, line.size() - 1) + " ";
      continue;
    }
    line = OneBlank(pending + line);
    pending.clear();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

Library ReadLibrary(const std::string& script) {
  static const std::regex kTypeStart(R"(system type (\w+)(?: from (\w+))?( enumerated)?)");
  static const std::regex kEvent(R"(event (\w+)(?: \w+)?)");
  static const std::regex kFunction(R"(function (\S+) (\w+ ?\(.*\)))");
  static const std::regex kSubroutine(R"(subroutine (\w+ ?\(.*\)))");
  static const std::regex kGlobal(R"(global (\w+) (\w+))");
  Library library;
  SystemType* type = nullptr;
  for (const std::string& line : Declarations(script)) {
    std::smatch match;
    if (!type) {
      if (std::regex_match(line, match, kTypeStart)) {
        type = &library.types[match[1]];
        type->parent = match[3].matched ? "enumerated" : match[2].str();
      } else if (std::regex_match(line, match, kGlobal)) {
        library.globals.push_back(match[1].str() + " " + match[2].str());
      } else {
        ADD_FAILURE() << "not understood outside a type: " << line;
      }
    } else if (line == "end type") {
      type = nullptr;
    } else if (line.starts_with("is dynamic")) {
      // Names that are no members go to the object: no member of its own.
    } else if (std::regex_match(line, match, kEvent)) {
      type->events.push_back(match[1]);
    } else if (std::regex_match(line, match, kFunction)) {
      type->functions.push_back(match[1].str() + " " + match[2].str());
    } else if (std::regex_match(line, match, kSubroutine)) {
      type->functions.push_back(match[1]);
    } else {
      // An indirect field less the functions that reach it: "indirect string title {...}".
      const bool indirect = line.starts_with("indirect ");
      type->fields.push_back(indirect ? Trimmed(line.substr(9, line.find(" {") - 9)) : line);
    }
  }
  EXPECT_EQ(type, nullptr) << "a type without its end";
  return library;
}

/// The rows of the tables of a section of the docs, each cell given as its spans of code.
struct Table {
  std::string head;  ///< The first header cell.
  std::vector<std::vector<Names>> rows;
  std::vector<std::vector<std::string>> texts;  ///< The same cells as written.
};

std::vector<std::string> CellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trimmed(cell));
  return cells;
}

Names CodeIn(const std::string& cell) {
  static const std::regex kCode("`([^`]*)`");
  Names spans;
  for (std::sregex_iterator it(cell.begin(), cell.end(), kCode), end; it != end; ++it) {
    spans.push_back((*it)[1]);
  }
  return spans;
}

std::vector<Table> TablesOf(const std::string& section) {
  std::vector<Table> tables;
  std::istringstream in(section);
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('|')) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = CellsOf(line);
    if (!inTable) {
      tables.push_back({.head = cells.front()});
      inTable = true;
    } else if (!line.starts_with("|---")) {
      std::vector<Names> row;
      for (const std::string& cell : cells) row.push_back(CodeIn(cell));
      tables.back().rows.push_back(row);
      tables.back().texts.push_back(cells);
    }
  }
  return tables;
}

/// The text of one section of a document, from its heading to the next of its level.
std::string Section(const std::string& document, const std::string& heading) {
  const size_t start = document.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  const size_t end = document.find("\n## ", start + 1);
  return document.substr(start, end == std::string::npos ? end : end - start);
}

const Table* Find(const std::vector<Table>& tables, std::string_view head) {
  for (const Table& table : tables) {
    if (table.head == head) return &table;
  }
  return nullptr;
}

TEST(SystemTypesDoc, NamesEveryFunctionAndTypeOfTheLibraryAsItDeclaresThem) {
  const std::optional<std::string> script =
      kernel::ReadFile(KX_TEST_SOURCE_DIR "/../../tools/type_library/typdef.scr");
  const std::optional<std::string> docs =
      kernel::ReadFile(KX_TEST_SOURCE_DIR "/../../docs/kxscript.md");
  ASSERT_TRUE(script && docs);
  Library library = ReadLibrary(*script);
  ASSERT_TRUE(library.types.contains(kFunctionHolder));
  const SystemType holder = library.types.extract(kFunctionHolder).mapped();
  // So that the reading of the library is seen to take something.
  ASSERT_THAT(holder.functions, Not(IsEmpty()));
  ASSERT_TRUE(library.types.contains("window"));
  ASSERT_THAT(library.types.at("window").events, Not(IsEmpty()));

  const std::string section = Section(*docs, "## System functions and types");
  ASSERT_THAT(section, Not(IsEmpty()));
  EXPECT_THAT(CodeIn(section), ::testing::Contains(kFunctionHolder));
  for (const std::string& global : library.globals) {
    EXPECT_THAT(CodeIn(section), ::testing::Contains(global));
  }
  const std::vector<Table> tables = TablesOf(section);

  // Function, result ("none" for a subroutine), what it gives.
  const Table* functions = Find(tables, "Function");
  ASSERT_NE(functions, nullptr);
  Names documented;
  for (size_t i = 0; i < functions->rows.size(); ++i) {
    const std::vector<Names>& row = functions->rows[i];
    ASSERT_GE(row.size(), 2u);
    ASSERT_EQ(row[0].size(), 1u) << functions->texts[i][0];
    if (functions->texts[i][1] == "none") {
      documented.push_back(row[0][0]);
    } else {
      ASSERT_EQ(row[1].size(), 1u) << functions->texts[i][1];
      documented.push_back(row[1][0] + " " + row[0][0]);
    }
  }
  EXPECT_THAT(documented, UnorderedElementsAreArray(holder.functions));

  // Type, where it comes from, fields or values, events, functions.
  const Table* types = Find(tables, "Type");
  ASSERT_NE(types, nullptr);
  Names named;
  for (size_t i = 0; i < types->rows.size(); ++i) {
    const std::vector<Names>& row = types->rows[i];
    ASSERT_EQ(row.size(), 5u) << types->texts[i][0];
    ASSERT_EQ(row[0].size(), 1u) << types->texts[i][0];
    const std::string& name = row[0][0];
    named.push_back(name);
    if (!library.types.contains(name)) continue;
    const SystemType& type = library.types.at(name);
    const std::string parent = row[1].empty() ? types->texts[i][1] : row[1][0];
    EXPECT_EQ(parent, type.parent) << name;
    EXPECT_THAT(row[2], ElementsAreArray(type.fields)) << name;
    EXPECT_THAT(row[3], ElementsAreArray(type.events)) << name;
    EXPECT_THAT(row[4], ElementsAreArray(type.functions)) << name;
  }
  Names declared;
  for (const auto& [name, type] : library.types) declared.push_back(name);
  EXPECT_THAT(named, UnorderedElementsAreArray(declared));
}

}  // namespace
}  // namespace kxscript::testing
