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

  std::span<const int16_t> operator[](Table table) const { return words[table]; }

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
