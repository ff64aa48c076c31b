/*
 * Finds the test scripts and turns each into sections to compile, paired with the code and the
 * messages that their comments announce. ScriptNames gives names that ReadScript accepts; the
 * directives it collects then steer Options, which sets up a host, and Compile, which gives that
 * host one section. ReadScript goes through the file once and adds each line to the last section,
 * so one has to exist before a line is stored.
 */
#include "tests/kxscript/script_cases.h"

#include <algorithm>
#include <filesystem>

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/format.h"

namespace kxscript::testing {
namespace {

constexpr std::string_view kExtension = ".scr";
constexpr std::string_view kEntry = "entry ";

std::filesystem::path ScriptFolder() {
  return std::filesystem::path(KX_TEST_SOURCE_DIR) / "scripts";
}

/// The text after `mark`, if the line has it.
std::optional<std::string> After(std::string_view line, std::string_view mark) {
  const size_t at = line.find(mark);
  if (at == line.npos) return std::nullopt;
  return std::string(kernel::Trim(line.substr(at + mark.size())));
}

}  // namespace

bool ScriptCase::Has(std::string_view directive) const {
  return std::ranges::count(directives, directive) != 0;
}

HostOptions ScriptCase::Options(FakeDatabase& database) const {
  // Changes the caller's database too, and the result may point into it, so the database has to
  // outlive the use of the options.
  database.hasCursorFeatures = !Has("plain database");
  return {.compilerOptions = static_cast<uint16_t>(Has("dashes") ? CM_DASH_IDENTIFIERS : 0),
          .offersConnection = Has("no signon"),
          .connection = Has("database") || Has("plain database") ? &database.context : nullptr};
}

bool ScriptCase::Compile(Host& host, const ScriptSection& section) const {
  if (!section.entry.empty()) host.target = host.run.AddClass(section.entry, kxrun::Type::Window);
  return Has("check") ? host.Check(section.text) : host.Compile(section.text);
}

Texts ScriptNames() {
  Texts names;
  for (const auto& file : std::filesystem::recursive_directory_iterator(ScriptFolder())) {
    if (file.path().extension() != kExtension) continue;
    names.push_back(file.path().lexically_relative(ScriptFolder()).replace_extension().string());
  }
  std::ranges::sort(names);
  return names;
}

ScriptCase ReadScript(const std::string& name) {
  const std::string file =
      kernel::ReadFile(ScriptFolder() / (name + std::string(kExtension))).value();
  ScriptCase script{.sections = {{}}};
  uint16_t number = 0;
  uint16_t subject = 0;
  for (std::string_view rest = file; !rest.empty();) {
    const std::string_view line = kernel::TakeUntil(rest, '\n');
    ++number;
    // A line with only a comment keeps the earlier subject, so its notes count for the last line
    // that had script text.
    if (!kernel::Trim(line.substr(0, line.find("//"))).empty()) subject = number;

    if (const auto directive = After(line, "//@"); directive && directive->starts_with(kEntry)) {
      // An entry ahead of all script text replaces the opening section; after some text, that
      // section stays and is compiled for the host's own class.
      if (subject == 0) script.sections.clear();
      script.sections.push_back({directive->substr(kEntry.size()), std::string(number - 1, '\n')});
    } else if (directive) {
      script.directives.push_back(*directive);
    }
    ScriptSection& section = script.sections.back();
    section.text += std::string(line) + '\n';
    if (const auto message = After(line, "//!")) {
      section.messages.push_back(kernel::Format("(%04d): %s", subject, *message));
    } else if (const auto code = After(line, "//=")) {
      // Several notes for one subject are joined with a blank, so long code can be spread over
      // comment lines.
      std::string& expected = section.code[subject];
      expected += (expected.empty() ? "" : " ") + *code;
    }
  }
  return script;
}

}  // namespace kxscript::testing
