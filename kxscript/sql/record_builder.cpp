/*
 * Moves the parts of a statement into the constant pool and keeps only their references and counts
 * in the record, which Store adds last because it contains them. The first failure stays set and
 * turns later additions into no-ops, so callers can add parts without testing each one.
 */
#include "kxscript/sql/record_builder.h"

#include <utility>

#include "kernel/ascii.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"

namespace kxscript {

using kxrun::ConstantKind;

// Overwrites the flag, so it may be called only while no failure is set.
ConstantRef RecordBuilder::Checked(std::optional<ConstantRef> constant) {
  failed_ = !constant;
  return constant.value_or(kNoReference);
}

template <typename Item>
ConstantRef RecordBuilder::AddArray(ConstantKind kind, std::span<const Item> items) {
  // 65,536 items would be cut to a count of 0 by the casts below; failing here keeps such a record
  // from being stored.
  if (!failed_ && !std::in_range<uint16_t>(items.size())) failed_ = !ReportOverflow(context_);
  if (failed_ || items.empty()) return kNoReference;
  const std::string_view bytes(reinterpret_cast<const char*>(items.data()), items.size_bytes());
  return Checked(cm_add_constant(context_, kind, bytes));
}

void RecordBuilder::AddText(std::string_view text) {
  if (!failed_) record.text = Checked(AddTextConstant(context_, text));
}

void RecordBuilder::AddName(std::string_view name) {
  if (!failed_) record.name = Checked(AddTextConstant(context_, kernel::ToLower(name)));
}

void RecordBuilder::AddInputs() {
  const SqlState& sql = context_.sql_state;
  // The item type is spelled out because it cannot be deduced from a vector.
  record.inputs = AddArray<HostVariableEntry>(ConstantKind::HostVariables, sql.inputs);
  record.input_count = static_cast<uint16_t>(sql.inputs.size());
  record.placeholders = AddArray<PlaceholderRange>(ConstantKind::Words, sql.placeholders);
}

void RecordBuilder::AddOutputs() {
  const SqlState& sql = context_.sql_state;
  record.outputs = AddArray<HostVariableEntry>(ConstantKind::HostVariables, sql.outputs);
  record.output_count = static_cast<uint16_t>(sql.outputs.size());
  record.description_area = sql.description_area;
}

std::optional<ConstantRef> RecordBuilder::Store() {
  if (failed_) return std::nullopt;
  return cm_add_constant(context_, ConstantKind::SqlStatement, kxrun::BytesOf(record));
}

}  // namespace kxscript
