/*
 * Divides an object's source into blocks by running the scanner grammar over it. The parser draws
 * its tokens from a ScanClient, which passes the request to ScanLexer, and calls back with action
 * numbers that the client turns into ScanBlock records. The parser, the blocks and their count
 * live in the ScanContext, so one context can serve several scans, one after the other.
 */
#include "kxscript/scanner/block_scanner.h"

#include <limits>
#include <memory>

#include "kernel/file.h"
#include "kxcore/pool.h"
#include "kxscript/parse/driver.h"
#include "kxscript/scanner/scan_lexer.h"

namespace kxscript {
namespace {

static_assert(sizeof(ScanBlock) == 6);

constexpr uint16_t kBlockStep = 20;
// Serves as two limits: the largest capacity that fits its 16-bit field, and the line number at
// which the reader's count stays put.
constexpr uint16_t kLastCount = std::numeric_limits<uint16_t>::max();

enum class Edge { Begin, End };

struct BlockAction {
  std::string_view name;
  Edge edge;
  SourceBlockKind kind;
};

// The action number from the grammar is the index, so the order of the included list must match
// the grammar tables.
constexpr BlockAction kActions[] = {
#define KXSCRIPT_ACTION(name, edge, kind) {#name, Edge::edge, kind},
#include "kxscript/grammar/scanner_actions.inc"
#undef KXSCRIPT_ACTION
};

GrammarParser* ParserOf(const ScanContext& context) {
  return static_cast<GrammarParser*>(context.parser);
}

// Growing from 0 in steps of 20, the last capacity is 65520, since 65540 would exceed the limit.
// The fields change only once the new storage is there.
bool scn_grow_blocks(ScanContext& context) {
  const size_t capacity = context.block_capacity + context.block_step;
  if (capacity > kLastCount) return false;
  void* blocks =
      kxcore::Pool{context.storage}.Reallocate(context.blocks, capacity * sizeof(ScanBlock));
  if (!blocks) return false;
  context.blocks = static_cast<ScanBlock*>(blocks);
  context.block_capacity = static_cast<uint16_t>(capacity);
  return true;
}

class ScanClient final : public ParserClient {
 public:
  explicit ScanClient(ScanContext& context) : context_(context), lexer_(*ParserOf(context)) {}

  int NextToken() override { return lexer_.scn_lex(); }

  bool RunAction(int number) override {
    const BlockAction& action = kActions[number];
    TraceDispatch(context_.debug, action.name, number);
    // Lines stop counting there, and a text cut by wrong lines would lose parts unnoticed.
    const uint16_t line = gr_get_line(*ParserOf(context_));
    if (line == kLastCount) return false;
    if (context_.block_count >= context_.block_capacity && !scn_grow_blocks(context_)) return false;

    // Begin writes to the slot at block_count without counting it; only End counts it. A block
    // that never ends is thus left out, and a second Begin before an End writes over the first.
    ScanBlock& block = context_.blocks[context_.block_count];
    block.kind = action.kind;
    if (action.edge == Edge::Begin) {
      block.first_line = line;
    } else {
      block.last_line = line;
      ++context_.block_count;
    }
    return true;
  }

  // Nothing is reported: a syntax error shows only in the false that scn_parse_source returns.
  void ReportSyntaxError() override {}

 private:
  ScanContext& context_;
  ScanLexer lexer_;
};

}  // namespace

ScanContext* NewScanContext(DebugRecord* debug, StorageManager storage) {
  const kxcore::Pool pool{storage};
  std::unique_ptr<ScanContext, ScanContextDeleter> context(pool.New<ScanContext>(
      ScanContext{.debug = debug, .storage = storage, .block_step = kBlockStep}));
  auto* parser = pool.New<GrammarParser>(GrammarId::Scanner, debug, storage);
  // Stored before the checks below, so that the deleter also frees the parser when they return
  // null.
  context->parser = parser;
  if (!parser->tables) return nullptr;
  if (IsTraceOption(debug, DebugOption::DumpScannerGrammar) &&
      !kernel::ReplaceFile("scandump", gr_dump_tables(*parser->tables))) {
    return nullptr;
  }
  return context.release();
}

void ScanContextDeleter::operator()(ScanContext* context) const {
  kxcore::Delete(ParserOf(*context));
  kxcore::Free(context->blocks);
  kxcore::Delete(context);
}

bool scn_parse_source(ScanContext& context, ReadCharacter read) {
  // Only the count goes back to zero; the storage of an earlier scan is used again.
  context.block_count = 0;
  ScanClient client(context);
  return gr_parse_basic(*ParserOf(context), read, client) == ParseResult::Accepted;
}

}  // namespace kxscript
