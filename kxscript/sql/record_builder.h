#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kxrun/constant_pool.h"
#include "kxscript/sql/records.h"

namespace kxscript {

struct CompilerContext;

/// Fills a statement record from what has been read of the statement. The parts go into the
/// constant pool as they are added; a failure is reported at once and shows when it is stored.
class RecordBuilder {
 public:
  explicit RecordBuilder(CompilerContext& context) : context_(context) {}

  void AddText(std::string_view text);
  /// The name of a cursor or a procedure.
  void AddName(std::string_view name);
  void AddInputs();
  /// The output variables, or the description area that stands in their place.
  void AddOutputs();

  /// Nothing after a message.
  std::optional<ConstantRef> Store();

  SqlStatementRecord record;

 private:
  ConstantRef Checked(std::optional<ConstantRef> constant);

  template <typename Item>
  ConstantRef AddArray(kxrun::ConstantKind kind, std::span<const Item> items);

  CompilerContext& context_;
  bool failed_ = false;
};

}  // namespace kxscript
