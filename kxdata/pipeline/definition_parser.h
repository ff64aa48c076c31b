// Reads a definition text into plain values, without touching a pipeline.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxdata/pipeline.h"

namespace kxdata {

inline constexpr int32_t kDefaultCommitInterval = 100;
inline constexpr int32_t kDefaultErrorLimit = 100;

struct ColumnDefinition {
  std::string name;
  std::string dbmsType;
  std::string initialValue;
  DbiDataType type{};
  DbiNullRule nullRule{};
  bool isKey = false;
};

struct TableDefinition {
  std::string name;
  std::vector<ColumnDefinition> columns;
};

struct PipelineDefinition {
  std::string sourceConnect;
  std::string destinationConnect;
  std::string keyName;
  std::optional<DpType> type;
  int32_t commitInterval = kDefaultCommitInterval;
  int32_t errorLimit = kDefaultErrorLimit;
  bool attributes = false;
  TableDefinition source;
  std::string statement;
  std::vector<DpArgument> arguments;
  TableDefinition destination;
};

/// False when the text is no definition; a table with too many columns is then left as it was read.
bool ParseDefinition(std::string_view text, PipelineDefinition& definition);

}  // namespace kxdata
