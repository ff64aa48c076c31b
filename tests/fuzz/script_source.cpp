// A script from outside through the compiler's API, as the run-time engine and the development
// tools call it: compiled as a script, checked, compiled as a group, or split by the scanner into
// blocks that are compiled one by one; with or without a database to check embedded SQL, tracing
// and dashes in identifiers.
//
// Input: one byte of options (the way in kWays, then kConnectionBit, kTraceBit and kDashBit), then
// the source.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kxscript/scanner.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/kxscript/compiler_fixture.h"

namespace {

using kxscript::testing::FakeDatabase;
using kxscript::testing::Host;
using kxscript::testing::HostOptions;

enum class Way { Compile, Check, Group, Blocks };
constexpr Way kWays[] = {Way::Compile, Way::Check, Way::Group, Way::Blocks};
constexpr int kConnectionBit = 4;
constexpr int kTraceBit = 8;
constexpr int kDashBit = 16;
constexpr int kBlockModeShift = 5;

/// The lines of the source from `first` to `last`, counted from 1.
std::string Lines(std::string_view source, int first, int last) {
  std::string lines;
  for (int line = 1; line <= last && !source.empty(); ++line) {
    const size_t end = std::min(source.find('\n'), source.size());
    if (line >= first) lines.append(source.substr(0, end)).push_back('\n');
    source.remove_prefix(std::min(end + 1, source.size()));
  }
  return lines;
}

/// Scans the source and compiles its blocks in the mode that the option bits above the others give.
void CompileBlocks(Host& host, const std::string& source, int options) {
  ScanContext* scanner = SCN_INIT(&host.debug, host.storage.Manager());
  if (scanner == nullptr) return;
  SCN_SOURCE(scanner, kxscript::testing::ReaderOf(source));
  std::vector<char*> texts;
  std::vector<uint16_t> kinds;
  for (const ScanBlock& block : std::span(scanner->blocks, scanner->block_count)) {
    texts.push_back(
        host.storage.MainPool().CopyText(Lines(source, block.first_line, block.last_line)));
    kinds.push_back(block.kind);
  }
  const auto mode = static_cast<int16_t>(options >> kBlockModeShift);
  CM_SRC_BLOCK_COMPILE(host.target.record->index(), texts.data(), kinds.data(),
                       static_cast<uint16_t>(texts.size()), mode);
  host.CollectMessages();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const int options = input.Below(256);
  const std::string source(input.Rest());

  FakeDatabase database;
  Host host(
      {.compilerOptions = static_cast<uint16_t>((options & kDashBit) ? CM_DASH_IDENTIFIERS : 0),
       .connection = (options & kConnectionBit) ? &database.context : nullptr,
       .traced = (options & kTraceBit) != 0});
  if (host.compiler == nullptr) return 0;
  switch (kWays[options % std::size(kWays)]) {
    case Way::Compile: host.Compile(source); break;
    case Way::Check: host.Check(source); break;
    case Way::Group: host.CompileGroup("fuzzed", source); break;
    case Way::Blocks: CompileBlocks(host, source, options); break;
  }
  return 0;
}
