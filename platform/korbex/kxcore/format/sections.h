// The first step of reading any display format: its sections, colours, keywords and literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/types.h"

namespace kxcore {

struct FormatPiece {
  enum class Kind {
    Symbol,   ///< One bare character, whose meaning depends on the kind of format.
    Literal,  ///< Quoted or escaped text.
    Keyword,  ///< A word in brackets that is no colour, in lower case.
  };

  Kind kind;
  std::string text;

  /// The symbol in lower case, or NUL for any other piece.
  char Symbol() const;

  /// Whether the piece simply shows its text in every kind of format.
  bool IsPlainText() const;
};

/// What stands between two semicolons.
struct FormatSection {
  std::vector<FormatPiece> pieces;
  COLORREF color = 0;
};

/// Nothing for a format that is too long, has more than `maxSections`, or leaves a quote or a
/// bracket open. A format that shows nothing at all reads as "[General]", as does a section that
/// has only a colour.
std::optional<std::vector<FormatSection>> ReadSections(std::string_view format, size_t maxSections);

inline constexpr std::string_view kGeneralKeyword = "general";

}  // namespace kxcore
