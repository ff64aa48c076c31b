#pragma once

#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxrun/types.h"
#include "kxscript/sql/records.h"

struct DbiContext;

namespace kxscript {

/// A host variable that waits to see whether an indicator variable follows.
struct PendingHostVariable {
  ConstantRef fragment = kNoReference;
  kxrun::Type type = kxrun::Type::Untyped;
};

/// What has been read of the SQL statement being compiled.
struct SqlState {
  explicit SqlState(std::pmr::memory_resource* memory)
      : text(memory), inputs(memory), outputs(memory), placeholders(memory) {}

  std::pmr::string text;  ///< Without its `into` clause, and with literals for its input variables.
  /// The cursor or procedure that it names, or the literal of a dynamic command.
  std::optional<std::string_view> name;
  bool in_comment = false;  ///< The current line has had a `--`.
  bool transaction_given = false;
  FetchDirection direction = FetchDirection::Next;
  ConstantRef description_area = kNoReference;
  ConstantRef staging_area = kNoReference;
  ConstantRef command_variable = kNoReference;
  std::optional<PendingHostVariable> pending_input;
  std::optional<PendingHostVariable> pending_output;
  std::pmr::vector<HostVariableEntry> inputs;
  std::pmr::vector<HostVariableEntry> outputs;
  std::pmr::vector<PlaceholderRange> placeholders;
};

/// The connection that the caller has lent for one compile call.
struct SqlConnection {
  DbiContext* database = nullptr;
  bool has_positioned_statements = false;  ///< It knows `where current of`.
};

}  // namespace kxscript
