// The form in which the generator stores a grammar's LALR(1) tables and the parser reads them.
//
// A resource is a header of little-endian 32-bit numbers (the production count, the length of
// `yyact`, then each table's offset and byte length), the tables one after another, and padding.
// All tables but `toktext` hold signed 16-bit words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kxscript {

/// The tables in stored order.
enum Table : size_t {
  funmap,   ///< by production: its action, or kNoAction
  yyexca,   ///< the reductions of states that have to look at the token, as pairs
  yyact,    ///< the target states of all shifts and gotos, packed
  yypact,   ///< by state: where its shifts lie in yyact, or kNoShifts
  yypgo,    ///< by nonterminal: where its default goto lies in yyact; the others follow by state
  yyr1,     ///< by production: its left side
  yyr2,     ///< by production: the length of its right side
  yychk,    ///< by state: the token that leads to it, or minus the nonterminal
  yydef,    ///< by state: its default reduction, kSyntaxError or kConsultExceptions
  toklist,  ///< by token from kFirstToken on: where its name lies in toktext
  toktext,  ///< the zero-terminated token names
  kTableCount
};

inline constexpr std::array<std::string_view, kTableCount> kTableNames = {
    "funmap", "yyexca", "yyact", "yypact",  "yypgo",  "yyr1",
    "yyr2",   "yychk",  "yydef", "toklist", "toktext"};

inline constexpr size_t kTableHeaderSize = (2 + 2 * kTableCount) * sizeof(int32_t);
inline constexpr size_t kResourceAlignment = 16;

inline constexpr int kEndOfInput = 0;
inline constexpr int kErrorToken = 256;
/// Stands for any token that the state has no action for.
inline constexpr int kOtherwiseToken = 257;
inline constexpr int kFirstToken = 258;

inline constexpr int kNoAction = -1;
inline constexpr int kNoShifts = -1000;
inline constexpr int kNoSymbol = -1000;  ///< yychk of the start state, and so of a hole in yyact
inline constexpr int kSyntaxError = 0;
inline constexpr int kAccept = -1;
inline constexpr int kConsultExceptions = -2;

/// A state's list in yyexca is (kExceptionsOfState, state), any number of (token, reduction), and
/// (kExceptionDefault, reduction).
inline constexpr int kExceptionsOfState = -1;
inline constexpr int kExceptionDefault = -2;

}  // namespace kxscript
