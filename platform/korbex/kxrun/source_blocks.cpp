#include "kxrun/source_blocks.h"

#include <algorithm>

namespace kxrun {
namespace {

/// Where each line starts, and then where the text ends.
std::vector<size_t> LineStarts(const std::string& text) {
  std::vector<size_t> starts = {0};
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
    starts.push_back(end + 1);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

SourceBlocks ReadSourceBlocks(RunObject& run, EntryIndex entry, const SourceScanner& scanner) {
  const ClassEntry* found = run.Entry(entry);
  if (!found || !found->source) return {SourceBlocks::Status::NoSource};
  const std::string& source = *found->source;
  const std::optional<std::vector<BlockLines>> ranges = scanner(source);
  if (!ranges) return {SourceBlocks::Status::ScanFailed};

  const std::vector<size_t> starts = LineStarts(source);
  SourceBlocks blocks;
  size_t lastLine = 0;
  for (const BlockLines& range : *ranges) {
    // Line numbers stop growing at their 16-bit limit; beyond it the blocks cannot be told apart.
    const bool inOrder = range.firstLine > lastLine && range.lastLine >= range.firstLine &&
                         range.lastLine < std::min<size_t>(starts.size(), UINT16_MAX);
    if (!inOrder) return {SourceBlocks::Status::ScanFailed};
    lastLine = range.lastLine;
    const size_t start = starts[range.firstLine - 1];
    blocks.kinds.push_back(range.kind);
    blocks.texts.push_back(source.substr(start, starts[lastLine] - start));
  }
  return blocks;
}

}  // namespace kxrun
