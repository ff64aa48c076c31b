/*
 * Reads a grammar's tables from a resource into a pool and can print them all as text. The
 * resource is consumed strictly from front to back: two counts, one extent for each table, the
 * word tables in their order and the token names last. Only when the whole read has succeeded are
 * two lookup structures derived from the words: one finds a state's exceptions without a search,
 * the other puts side by side what a reduction needs. The result holds views into the pool, so the
 * pool must outlive it.
 */
#include "kxscript/parse/grammar_tables.h"

#include <algorithm>
#include <cstring>

#include "kernel/bytes.h"
#include "kernel/format.h"

namespace kxscript {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// The resource's words are little-endian, as the host's are (kernel/bytes.h), so they are copied
/// as they lie.
std::span<const int16_t> gr_read_ptreelist(std::string_view bytes, Subpool& pool) {
  // The division drops an odd last byte: 7 bytes give 3 words.
  const size_t count = bytes.size() / sizeof(int16_t);
  int16_t* words = std::pmr::polymorphic_allocator<int16_t>(&pool).allocate(count);
  // memcpy asks nothing of the alignment of the source bytes, which reading them in place as
  // int16_t would.
  std::memcpy(words, bytes.data(), count * sizeof(int16_t));
  return {words, count};
}

/// The start of each state's list in yyexca, in words; kNoExceptions for a state without one. It is
/// made in `pool` untraced, for it is not one of the tables.
std::span<const int16_t> IndexExceptions(const GrammarTables& tables, kxcore::Pool pool) {
  // yypact has one word for each state, so its length is the number of states.
  const size_t states = tables[yypact].size();
  int16_t* starts = std::pmr::polymorphic_allocator<int16_t>(pool.Resource()).allocate(states);
  std::fill_n(starts, states, kNoExceptions);
  const std::span<const int16_t> pairs = tables[yyexca];
  // A list opens with the pair (kExceptionsOfState, state) and its entries follow at once. A
  // header at words 6 and 7 thus sets the state's start to 8. The bound i + 1 leaves out a last
  // word that has no partner.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const int state = pairs[i + 1];
    if (pairs[i] != kExceptionsOfState || state < 0 || static_cast<size_t>(state) >= states) {
      continue;
    }
    // A later list of the same state was never reached by a search from the start.
    if (starts[state] == kNoExceptions) starts[state] = static_cast<int16_t>(i + 2);
  }
  return {starts, states};
}

/// Made in `pool` untraced, as IndexExceptions is. A production whose nonterminal or goto lies
/// outside the tables gets none.
std::span<const GrammarTables::Production> GatherProductions(const GrammarTables& tables,
                                                             kxcore::Pool pool) {
  using Production = GrammarTables::Production;
  const std::span<const int16_t> lhs = tables[yyr1];
  const std::span<const int16_t> gotos = tables[yypgo];
  const std::span<const int16_t> targets = tables[yyact];
  // The shortest of the three tables sets the count, so that no index in the loop runs past the
  // end of one of them.
  const size_t count = std::min({lhs.size(), tables[yyr2].size(), tables[funmap].size()});
  Production* productions =
      std::pmr::polymorphic_allocator<Production>(pool.Resource()).allocate(count);
  for (size_t i = 0; i < count; ++i) {
    const int nonterminal = lhs[i];
    // The order of these tests matters: the nonterminal is checked before it indexes gotos, and
    // the goto before it indexes targets.
    const bool known = nonterminal >= 0 && static_cast<size_t>(nonterminal) < gotos.size() &&
                       gotos[nonterminal] >= 0 &&
                       static_cast<size_t>(gotos[nonterminal]) < targets.size();
    const int16_t base = known ? gotos[nonterminal] : int16_t{0};
    // The nonterminal is stored negated, ready to compare with yychk: 5 is kept as -5. A
    // production that is not known still keeps its length, check and action; just its base and
    // usual target become 0.
    productions[i] = {tables[yyr2][i], static_cast<int16_t>(-nonterminal), base,
                      known ? targets[base] : int16_t{0}, tables[funmap][i]};
  }
  return {productions, count};
}

template <typename FormatItem>
std::string DumpBlock(std::string_view title, size_t count, size_t perLine, FormatItem formatItem) {
  std::string text = kernel::Format("\r\n%s:\r\n", title);
  for (size_t i = 0; i < count; ++i) {
    // With 10 items to a line, the breaks fall before items 10, 20 and so on, and none before item
    // 0.
    if (i != 0 && i % perLine == 0) text += kLineEnd;
    text += formatItem(i);
  }
  return text += kLineEnd;
}

}  // namespace

std::optional<GrammarTables> gr_read_ptree(GrammarId grammar, Subpool& pool, DebugRecord* debug) {
  const kxcore::TraceScope scope(debug, TraceLevel::ParserSteps, "gr_read_ptree");
  kernel::ByteReader in(cm_load_grammar_resource(grammar));
  GrammarTables tables;
  tables.yynprod = in.Get<int32_t>();
  tables.yylast = in.Get<int32_t>();
  for (GrammarTables::Extent& extent : tables.extents) {
    // Braces evaluate their contents from left to right, so the location is read before the
    // length. As arguments of a function call the two reads would have no fixed order.
    extent = {in.Get<int32_t>(), in.Get<int32_t>()};
  }
  for (size_t table = 0; table < tables.words.size(); ++table) {
    // The length counts bytes. The location plays no part here, since the tables are taken one
    // after another; it is kept for the dump.
    tables.words[table] = gr_read_ptreelist(in.GetBytes(tables.extents[table].length), pool);
  }
  tables.names = pool.Copy(in.GetBytes(tables.extents[toktext].length));
  // One check covers all the reads above. The derived tables use the words' contents as indexes,
  // so they are built from a complete read only.
  if (in.Ok()) {
    tables.exceptions = IndexExceptions(tables, pool.pool());
    tables.productions = GatherProductions(tables, pool.pool());
    return tables;
  }
  kxcore::Trace(debug, TraceLevel::Always, "Failure reading parsetree.\n");
  return std::nullopt;
}

std::string gr_dump_tables(const GrammarTables& tables) {
  constexpr size_t kWordsPerLine = 10;
  constexpr size_t kNamesPerLine = 4;

  std::string text =
      kernel::Format("yynprod     = %d\r\nyylast      = %d\r\n", tables.yynprod, tables.yylast);
  for (size_t table = 0; table < kTableCount; ++table) {
    text += kernel::Format("%-8sloc = %10ld, len = %10ld\r\n", kTableNames[table],
                           tables.extents[table].location, tables.extents[table].length);
  }
  for (size_t table = 0; table < tables.words.size(); ++table) {
    const std::span<const int16_t> words = tables.words[table];
    text += DumpBlock(kTableNames[table], words.size(), kWordsPerLine,
                      [&](size_t i) { return kernel::Format("%6d ", words[i]); });
  }
  // The names are one block of text rather than words, so they are reached through the offsets in
  // toklist. Each is padded or cut to 15 characters to keep the columns straight.
  return text + DumpBlock("toknames", tables[toklist].size(), kNamesPerLine, [&](size_t i) {
           return kernel::Format("%-15.15s ",
                                 tables.gr_token_name(kFirstToken + static_cast<int>(i)));
         });
}

}  // namespace kxscript
