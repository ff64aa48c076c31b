// The C and C++ examples of README.md and docs/, taken from their text and built against the
// installed package, so that none can go stale. Each is built with -Wall -Wextra -Werror, as a
// reader's own project may be.
//
// A block that defines functions (a line "TYPE NAME(...) {" at its left edge) is built as it
// stands; when one of them is main, it is a whole program. Any other block is a fragment: its
// #include lines stay at the top, and the rest becomes the body of a function, whose parameters a
// comment "Given: TYPE name, ...." directly after the includes declares. Whole programs and
// fragments without parameters run, each as a new user on a new account with no display: they must
// end within a time limit, succeed, and print exactly what their comments of the form "prints:
// TEXT" say, one line each, in order, and nothing else. A fragment with parameters and a block of
// functions without main are only built. Blocks marked "cpp in-tree" show code that is built inside
// the project, not against the package, and are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program.h"
#include "tests/support/temp_folder.h"
#include "tests/system/installed_package.h"

namespace {

namespace fs = std::filesystem;
using support::RunAsUser;
using support::RunProgram;

const fs::path kSourceRoot = fs::path(KX_TEST_SOURCE_DIR).parent_path().parent_path();
constexpr char kTimeLimit[] = "30";  // seconds

struct Example {
  std::string place;     ///< "docs/kxdata.md:11", where the block's first line is
  std::string name;      ///< a file stem made from the place
  std::string language;  ///< "c" or "cpp"
  std::string text;      ///< the block as the reader sees it
  bool definesFunctions = false;
  bool isProgram = false;
  bool runs = false;           ///< a whole program, or a fragment without parameters
  std::string expectedOutput;  ///< what "prints:" comments say, when there are any
};

std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ExpectedOutputOf(const std::string& text) {
  static const std::regex prints(R"((?:/\*|//) prints: (.*?)(?: \*/)?$)");
  std::istringstream in(text);
  std::string output;
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, prints)) output += match[1].str() + "\n";
  }
  return output;
}

/// A fragment taken apart: its #include lines, the parameters that its "Given:" comment declares
/// (empty when there is none), and the rest, which begins `bodyLine` lines into the block.
struct Fragment {
  std::string head;
  std::string parameters;
  std::string body;
  int bodyLine = 0;
};

Fragment SplitFragment(const std::string& text) {
  Fragment fragment;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line) && (line.empty() || line.starts_with("#include"))) {
    fragment.head += line + "\n";
    ++fragment.bodyLine;
  }
  static const std::regex given(R"(^(?:/\*|//) Given: (.*)\.(?: \*/)?$)");
  std::smatch match;
  if (std::regex_match(line, match, given)) {
    fragment.parameters = match[1].str();
    line.clear();
  }
  fragment.body = line + "\n";
  while (std::getline(in, line)) fragment.body += line + "\n";
  return fragment;
}

/// The C and C++ blocks of one Markdown file, named by `shownAs`, its path from the source root.
std::vector<Example> ExamplesIn(const std::string& shownAs) {
  std::vector<Example> examples;
  const std::vector<std::string> lines = LinesOf(kSourceRoot / shownAs);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("```")) continue;
    const std::string language = lines[i].substr(3);
    const size_t first = i + 1;
    while (++i < lines.size() && !lines[i].starts_with("```")) {
    }
    if (language != "c" && language != "cpp") continue;
    Example example{.place = shownAs + ":" + std::to_string(first + 1), .language = language};
    for (size_t j = first; j < i; ++j) example.text += lines[j] + "\n";
    example.name = std::regex_replace(example.place, std::regex("[^A-Za-z0-9]"), "_");
    static const std::regex definition(R"(^[A-Za-z_][\w:<>*&, ]*[ *&](\w+)\(.*\) (const )?\{$)");
    for (size_t j = first; j < i; ++j) {
      std::smatch match;
      if (!std::regex_match(lines[j], match, definition)) continue;
      example.definesFunctions = true;
      example.isProgram = example.isProgram || match[1] == "main";
    }
    example.expectedOutput = ExpectedOutputOf(example.text);
    example.runs = example.isProgram ||
                   (!example.definesFunctions && SplitFragment(example.text).parameters.empty());
    examples.push_back(example);
  }
  return examples;
}

std::vector<Example> AllExamples() {
  std::vector<std::string> pages = {"README.md"};
  for (const auto& entry : fs::directory_iterator(kSourceRoot / "docs")) {
    if (entry.path().extension() == ".md")
      pages.push_back("docs/" + entry.path().filename().string());
  }
  std::sort(pages.begin(), pages.end());
  std::vector<Example> examples;
  for (const std::string& page : pages) {
    for (Example& example : ExamplesIn(page)) examples.push_back(std::move(example));
  }
  return examples;
}

/// The translation unit of an example, with #line directives that point back into its page.
std::string SourceOf(const Example& example) {
  const size_t colon = example.place.rfind(':');
  const std::string page = example.place.substr(0, colon);
  const int firstLine = std::stoi(example.place.substr(colon + 1));
  const auto lineMark = [&](int offset) {
    return "#line " + std::to_string(firstLine + offset) + " \"" + page + "\"\n";
  };
  constexpr const char* kNothingToRun = "\nint main(void) { return 0; }\n";
  constexpr const char* kRunIt = "\nint main(void) {\n  RunExample();\n  return 0;\n}\n";
  if (example.isProgram) return lineMark(0) + example.text;
  if (example.definesFunctions) return lineMark(0) + example.text + kNothingToRun;

  const Fragment fragment = SplitFragment(example.text);
  return lineMark(0) + fragment.head + "void RunExample(" +
         (example.runs ? std::string("void") : fragment.parameters) + ") {\n" +
         lineMark(fragment.bodyLine) + fragment.body + "}\n" +
         (example.runs ? kRunIt : kNothingToRun);
}

class DocsExamples : public testing::Test {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an ordinary program cannot load sanitized libraries";
#endif
    ASSERT_FALSE(support::InstalledPrefix().empty()) << support::InstallOutput();
    examples_ = AllExamples();
    fs::create_directories(folder_.Root() / "examples");
    for (const Example& example : examples_) {
      folder_.Write("examples/" + example.name + "." + example.language, SourceOf(example));
    }
  }

  /// Runs each example that runs and was built into `binaries`, in a folder of its own, on a new
  /// account with no display, and checks what it says. A time limit ends one that waits for a
  /// person who cannot see it.
  void ExpectProgramsToRun(const std::string& binaries) {
    for (const Example& example : examples_) {
      if (!example.runs || !fs::exists(fs::path(binaries) / example.name)) continue;
      const fs::path work = folder_.Root() / ("run_" + example.name);
      fs::create_directories(work);
      const support::ProgramResult result =
          RunAsUser(work, {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                           "timeout", kTimeLimit, (fs::path(binaries) / example.name).string()});
      EXPECT_EQ(result.status, 0) << example.place << " (124: it did not end)\n" << result.output;
      EXPECT_EQ(result.output, example.expectedOutput) << example.place;
    }
  }

  /// Builds an example with `command`, a compiler and its options, and the flags that pkg-config
  /// gives for `modules`, as README.md shows, where any warning fails the build; the program goes
  /// into the folder pkg-config.
  void ExpectToBuildThroughPkgConfig(const Example& example, std::vector<std::string> command,
                                     const std::vector<std::string>& modules) {
    const std::string libraries = (support::InstalledPrefix() / "lib").string();
    std::vector<std::string> query = {"env", "PKG_CONFIG_PATH=" + libraries + "/pkgconfig",
                                      KX_PKG_CONFIG, "--cflags", "--libs"};
    query.insert(query.end(), modules.begin(), modules.end());
    const support::ProgramResult flags = RunProgram(query);
    ASSERT_EQ(flags.status, 0) << flags.output;

    command.insert(command.end(),
                   {"-Wall", "-Wextra", "-Werror",
                    folder_.Path("examples/" + example.name + "." + example.language), "-o",
                    folder_.Path("pkg-config/" + example.name)});
    std::istringstream in(flags.output);
    for (std::string word; in >> word;) command.push_back(word);
    command.push_back("-Wl,-rpath," + libraries);
    const support::ProgramResult built = RunProgram(command);
    EXPECT_EQ(built.status, 0) << example.place << "\n" << built.output;
  }

  const Example* Find(const std::string& place) const {
    for (const Example& example : examples_) {
      if (example.place.starts_with(place)) return &example;
    }
    return nullptr;
  }

  support::TempFolder folder_;
  std::vector<Example> examples_;
};

TEST_F(DocsExamples, BuildThroughTheCMakePackageAndRunAsTheirTextSays) {
  // The connection example of kxdata.md is a whole program that counts the tables of a new file.
  const Example* connection = Find("docs/kxdata.md");
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(connection->isProgram);
  EXPECT_EQ(connection->expectedOutput, "0\n");
  const Example* compiler = Find("docs/kxscript.md");
  ASSERT_NE(compiler, nullptr);
  EXPECT_EQ(compiler->expectedOutput, "compiled\n");
  // The OLE example inserts a note on a new account, where nobody has registered its class yet.
  const Example* embedding = Find("docs/ole.md");
  ASSERT_NE(embedding, nullptr);
  EXPECT_TRUE(embedding->runs);

  const std::string build = folder_.Path("build");
  const support::ProgramResult configured =
      RunProgram({KX_CMAKE, "-G", "Ninja", "-S", KX_TEST_SOURCE_DIR "/docs_examples", "-B", build,
                  "-DCMAKE_PREFIX_PATH=" + support::InstalledPrefix().string(),
                  "-DEXAMPLES=" + folder_.Path("examples")});
  ASSERT_EQ(configured.status, 0) << configured.output;
  for (const Example& example : examples_) {
    const support::ProgramResult built =
        RunProgram({KX_CMAKE, "--build", build, "--target", example.name});
    EXPECT_EQ(built.status, 0) << example.place << "\n" << built.output;
  }
  ExpectProgramsToRun(build);
}

// Every C example, and the C++ example of the OLE objects, whose page shows its command.
TEST_F(DocsExamples, BuildThroughPkgConfig) {
  fs::create_directories(folder_.Root() / "pkg-config");
  for (const Example& example : examples_) {
    if (example.language != "c") continue;
    ExpectToBuildThroughPkgConfig(
        example, {KX_C_COMPILER, "-std=c11", "-Werror=implicit-function-declaration"},
        {"zorvan-kxnumber", "zorvan-kxdata", "zorvan-kxscript", "zorvan-kxchart",
         "zorvan-kxclient"});
  }
  // A C++ program adds the standard, since the flags serve C too.
  const Example* embedding = Find("docs/ole.md");
  ASSERT_NE(embedding, nullptr);
  ExpectToBuildThroughPkgConfig(*embedding, {KX_CXX_COMPILER, "-std=c++20"},
                                {"zorvan-kxchart", "zorvan-ole"});
  ExpectProgramsToRun(folder_.Path("pkg-config"));
}

}  // namespace
