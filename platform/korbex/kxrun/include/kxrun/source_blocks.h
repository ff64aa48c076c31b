#pragma once

// Cutting the source of a class entry into the blocks that are compiled one by one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kxrun/run_object.h"

namespace kxrun {

/// A block as the scanner reports it. Lines count from 1.
struct BlockLines {
  uint16_t kind = 0;
  uint16_t firstLine = 0;
  uint16_t lastLine = 0;
};

/// Finds the blocks of a text; nothing when it cannot be scanned. The compiler supplies it.
using SourceScanner = std::function<std::optional<std::vector<BlockLines>>(const std::string&)>;

struct SourceBlocks {
  enum class Status : uint8_t { Read, NoSource, ScanFailed };

  Status status = Status::Read;
  std::vector<uint16_t> kinds = {};
  std::vector<std::string> texts = {};  ///< Whole lines, with their line ends.
};

/// Scans the source of an entry and cuts it by the lines that the scanner gives.
SourceBlocks ReadSourceBlocks(RunObject& run, EntryIndex entry, const SourceScanner& scanner);

}  // namespace kxrun
