// What the peephole pass does with each pair of adjacent opcodes, and how often it has met them.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>

#include "kxrun/opcodes.h"
#include "kxscript/compiler.h"
#include "kxscript/subpool.h"

namespace kxscript {

static_assert(sizeof(XformNode) == 36);

inline constexpr uint16_t kNoReplacement = 0xFFFF;

/// Where an operand of a replacement comes from.
enum OperandSource : int16_t { kConstant = -2, kSumOfBoth = -1, kFromFirst = 0, kFromSecond = 1 };

std::string cm_xform_key(kxrun::Opcode first, kxrun::Opcode second);

class TransformTable {
 public:
  /// Starts with the built-in replacements.
  explicit TransformTable(Subpool& pool);
  TransformTable(const TransformTable&) = delete;
  TransformTable& operator=(const TransformTable&) = delete;
  ~TransformTable();

  XformNode* Find(kxrun::Opcode first, kxrun::Opcode second) const;

  /// Whether some pair that ends in `second` has a replacement. Most instructions pair with
  /// nothing, and this spares them the search.
  bool MayReplace(kxrun::Opcode second) const {
    return kxrun::IsValidOpcode(second) && replaceable_[kxrun::OpcodeNumber(second)];
  }

  /// Adds a pair that has no replacement.
  XformNode& Add(kxrun::Opcode first, kxrun::Opcode second);

  /// Replaces the file that the setting XFORM_FILE names with the whole table.
  bool cm_write_xform_table(DebugRecord* debug) const;

 private:
  /// Adds a pair with a replacement that takes the first instruction's operands.
  void AddReplacement(kxrun::Opcode first, kxrun::Opcode second, kxrun::Opcode replacement);

  Subpool& pool_;
  std::pmr::unordered_map<uint32_t, XformNode*> nodes_;
  std::bitset<std::size(kxrun::kOpcodes)> replaceable_;  ///< By second opcode.
};

}  // namespace kxscript
