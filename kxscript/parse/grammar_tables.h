// The parser's copy of a grammar's tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kxscript/grammar/table_format.h"
#include "kxscript/resources.h"
#include "kxscript/subpool.h"

namespace kxscript {

/// In GrammarTables::exceptions: the state has no list in yyexca.
inline constexpr int16_t kNoExceptions = -1;

/// Views of blocks in the pool that the tables were read into.
struct GrammarTables {
  struct Extent {
    int32_t location;
    int32_t length;
  };

  int32_t yynprod = 0;
  int32_t yylast = 0;
  std::array<Extent, kTableCount> extents = {};
  std::array<std::span<const int16_t>, toktext> words;
  std::string_view names;
  /// By state: where its list in yyexca begins, or kNoExceptions. Made when the tables are read, so
  /// that a parse need not search yyexca.
  std::span<const int16_t> exceptions;

  /// What a reduction by a production reads, side by side. Made when the tables are read.
  struct Production {
    int16_t length;       ///< yyr2
    int16_t check;        ///< The yychk of a goto on its nonterminal: minus yyr1.
    int16_t gotoBase;     ///< yypgo of yyr1
    int16_t usualTarget;  ///< The goto when yyact has no other: yyact at gotoBase.
    int16_t action;       ///< funmap
  };
  /// By production.
  std::span<const Production> productions;

  std::span<const int16_t> operator[](Table table) const { return words[table]; }

  /// The pairs (token, reduction) of a state's list in yyexca, or null when it has none.
  const int16_t* ExceptionsOf(int state) const {
    const int start = exceptions[state];
    return start == kNoExceptions ? nullptr : words[yyexca].data() + start;
  }

  /// The name of a token from kFirstToken on.
  std::string_view gr_token_name(int token) const {
    return names.data() + words[toklist][token - kFirstToken];
  }
};

/// Copies a grammar of this module into `pool`; nothing when it is missing or cut short.
std::optional<GrammarTables> gr_read_ptree(GrammarId grammar, Subpool& pool, DebugRecord* debug);

/// All tables as text, for the debug dumps.
std::string gr_dump_tables(const GrammarTables& tables);

}  // namespace kxscript
