/*
 * Fills a table with the opcode pairs that the peephole pass merges, finds them by a number made
 * of both opcodes, and writes the table to a file. Each node is allocated from the pool on its own
 * and the map holds a pointer to it, so the destructor frees the nodes one by one. Find and Add
 * hand out nodes that the caller may change, which is how the pass counts pairs. A pair is to be
 * added once, after Find has missed it, because the map keeps its first entry for a number.
 */
#include "kxscript/emit/transform_table.h"

#include <algorithm>
#include <initializer_list>

#include "kernel/ascii.h"
#include "kernel/bytes.h"
#include "kernel/file.h"
#include "kernel/guarded.h"
#include "kernel/scope.h"
#include "kxcore/settings.h"
#include "kxrun/constant_pool.h"

struct XformFile {
  kernel::ReplacementFile& output;
  DebugRecord* debug;
};

namespace kxscript {
namespace {

using kxrun::Opcode;
using enum kxrun::Opcode;

constexpr uint16_t kFileFormat = 2;
constexpr std::string_view kDefaultPath = R"(C:\KX040\BUILD\XFORM.BIN)";

/// Each of `loads`, followed by TakeAddress, becomes `address` with the load's operands.
struct AddressForm {
  Opcode address;
  std::initializer_list<Opcode> loads;
};

// Together these are 32 pairs, and TakeAddress is the second opcode in each, so it is the one
// opcode for which MayReplace answers true.
const AddressForm kAddressForms[] = {
    {AddressOfLocal, {LoadLocal, LoadLocalDouble, LoadLocalDecimal, LoadLocalAny}},
    {AddressOfShared, {LoadShared, LoadSharedDouble, LoadSharedDecimal, LoadSharedAny}},
    {AddressOfField, {Field, FieldDouble, FieldDecimal, FieldAny}},
    {AddressOfElement,
     {Element, ElementDouble, ElementDecimal, ElementAny, ElementValue, ElementValueDouble,
      ElementValueDecimal, ElementValueAny}},
    {AddressOfLocalAlias,
     {LoadLocalAlias, LoadLocalAliasDouble, LoadLocalAliasDecimal, LoadLocalAliasAny}},
    {AddressOfArgument, {LoadArgument, LoadArgumentDouble, LoadArgumentDecimal, LoadArgumentAny}},
    {AddressOfSharedAlias,
     {LoadSharedAlias, LoadSharedAliasDouble, LoadSharedAliasDecimal, LoadSharedAliasAny}},
};

// The first opcode fills the high 16 bits and the second the low ones, so order matters: opcodes 3
// and 5 give 196613, while 5 and 3 give 327683. Widening before the shift keeps a large first
// opcode from overflowing a signed int.
uint32_t PairNumber(Opcode first, Opcode second) {
  return uint32_t{kxrun::OpcodeNumber(first)} << 16 | kxrun::OpcodeNumber(second);
}

void TraceNode(const DebugRecord* debug, const XformNode& node) {
  const auto name = [](uint16_t opcode) { return kxrun::OpcodeName(static_cast<Opcode>(opcode)); };
  const auto& operands = node.operands;
  kxcore::Trace(debug, TraceLevel::Peephole,
                "%u\t%u\t%lu\t%u\t%s\t%d\t%u\t%d\t%u\t%d\t%u\t%s\t%s\t%s\n", node.first,
                node.second, node.count, node.replacement, kernel::FieldText(node.key),
                operands[0].source, operands[0].constant, operands[1].source, operands[1].constant,
                operands[2].source, operands[2].constant, name(node.first), name(node.second),
                name(node.replacement));
}

}  // namespace

std::string cm_xform_key(Opcode first, Opcode second) {
  return kernel::Format("%05d%05d", first, second);
}

TransformTable::TransformTable(Subpool& pool) : pool_(pool), nodes_(&pool) {
  for (const AddressForm& form : kAddressForms) {
    for (const Opcode load : form.loads) AddReplacement(load, TakeAddress, form.address);
  }
}

void TransformTable::AddReplacement(Opcode first, Opcode second, Opcode replacement) {
  Add(first, second).replacement = kxrun::OpcodeNumber(replacement);
  // Without this bit the pass skips the pair without a lookup, unless it is counting or tracing.
  replaceable_.set(kxrun::OpcodeNumber(second));
}

TransformTable::~TransformTable() {
  for (const auto& [pair, node] : nodes_) CM_XFORM_NODE_DEL(node, nullptr);
}

XformNode* TransformTable::Find(Opcode first, Opcode second) const {
  const auto found = nodes_.find(PairNumber(first, second));
  return found == nodes_.end() ? nullptr : found->second;
}

XformNode& TransformTable::Add(Opcode first, Opcode second) {
  // Operands left out here are zero, which means kFromFirst, and AddReplacement relies on that to
  // hand on the load's operands.
  XformNode* node = pool_.New(XformNode{.first = kxrun::OpcodeNumber(first),
                                        .second = kxrun::OpcodeNumber(second),
                                        .replacement = kNoReplacement});
  kernel::CopyToField(node->key, cm_xform_key(first, second));
  nodes_.emplace(PairNumber(first, second), node);
  return *node;
}

bool TransformTable::cm_write_xform_table(DebugRecord* debug) const {
  const std::string path = kxcore::GetTextSetting("KX", "XFORM_FILE", kDefaultPath);
  // A path of another system would be taken for the name of a file in the current directory.
  if (path.empty() || path.find('\\') != path.npos) return false;
  kernel::ReplacementFile output(path);
  kernel::ByteWriter header;
  // The header is four bytes, the node count and then the format. A table with just the built-in
  // pairs has 32 nodes of 36 bytes, so 4 + 1152 = 1156 bytes in all.
  header.Put<uint16_t>(static_cast<uint16_t>(nodes_.size()));
  header.Put<uint16_t>(kFileFormat);
  if (!output.Write(header.Bytes())) return false;

  // Bare lines, so that the traced table can be read as tab-separated values.
  const kernel::ScopedValue noLevels(debug->showLevel, 0);
  const kernel::ScopedValue noIndent(debug->indent, 0);
  kxcore::Trace(debug, TraceLevel::Peephole, "BEGIN TRANSFORM TABLE\n");
  XformFile file{output, debug};
  // Stops at the first node that cannot be written. Commit is then not called, but the closing
  // trace line still appears.
  const bool written = std::ranges::all_of(
      nodes_, [&](const auto& entry) { return CM_WRITE_XFORM_ENTRY(entry.second, &file) != 0; });
  kxcore::Trace(debug, TraceLevel::Peephole, "END TRANSFORM TABLE\n");
  return written && output.Commit();
}

}  // namespace kxscript

int16_t CM_XFORM_NODE_DEL(XformNode* node, void*) {
  kxcore::Free(node);
  return 1;
}

int16_t CM_WRITE_XFORM_ENTRY(const XformNode* node, XformFile* file) {
  return node && file && kernel::Guarded(false, [&] {
           if (kxcore::HasDebugOption(file->debug, kxscript::DebugOption::TraceTransformTable)) {
             kxscript::TraceNode(file->debug, *node);
           }
           return file->output.Write(kxrun::BytesOf(*node));
         });
}
