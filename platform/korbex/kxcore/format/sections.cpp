/*
 * Splits a display format into sections of pieces, without deciding what a bare symbol means.
 * ReadSections handles semicolons and lets TakePiece consume everything else from the front of the
 * text, so a semicolon inside quotes or brackets never ends a section. Readers such as
 * NumberPicture then interpret the pieces through Symbol and IsPlainText.
 */
#include "platform/korbex/kxcore/format/sections.h"

#include "kernel/ascii.h"
#include "kxcore/display_format.h"
#include "kxcore/keywords.h"

namespace kxcore {
namespace {

using Kind = FormatPiece::Kind;

// A COLORREF has red in its low byte, so blue is 0xFF0000. The words must stay sorted, because
// FindKeyword searches by halving.
constexpr Keyword<COLORREF> kColors[] = {
    {"black", 0x000000},   {"blue", 0xFF0000}, {"cyan", 0xFFFF00},  {"green", 0x00FF00},
    {"magenta", 0xFF00FF}, {"red", 0x0000FF},  {"white", 0xFFFFFF}, {"yellow", 0x00FFFF},
};
static_assert(IsSorted(kColors));

void AddBracketed(FormatSection& section, std::string_view word) {
  if (const std::optional<COLORREF> color = FindKeyword(kColors, word)) {
    section.color = *color;
  } else {
    // Lower case lets readers compare keywords with plain equality.
    section.pieces.push_back({Kind::Keyword, kernel::ToLower(word)});
  }
}

/// Moves the first piece or colour of `format` into the section.
bool TakePiece(std::string_view& format, FormatSection& section) {
  const char first = format.front();
  format.remove_prefix(1);
  if (first == '\\') {
    if (format.empty()) return false;
    // As a Literal, an escaped 0 or # has no Symbol and cannot become a digit slot.
    section.pieces.push_back({Kind::Literal, {format.front()}});
    format.remove_prefix(1);
  } else if (first == '"' || first == '\'' || first == '[') {
    const char closer = first == '[' ? ']' : first;
    if (format.find(closer) == std::string_view::npos) return false;
    const std::string_view inside = kernel::TakeUntil(format, closer);
    if (first == '[') {
      AddBracketed(section, inside);
    } else {
      // Empty quotes still add a piece, which keeps the section from being read as "[General]".
      section.pieces.push_back({Kind::Literal, std::string(inside)});
    }
  } else {
    section.pieces.push_back({Kind::Symbol, {first}});
  }
  return true;
}

}  // namespace

char FormatPiece::Symbol() const { return kind == Kind::Symbol ? kernel::ToLower(text[0]) : '\0'; }

bool FormatPiece::IsPlainText() const {
  if (kind != Kind::Symbol) return kind == Kind::Literal;
  const char c = text[0];
  return !kernel::IsAlpha(c) && c != '0' && c != '#' && c != '@' && c != ']';
}

std::optional<std::vector<FormatSection>> ReadSections(std::string_view format,
                                                       size_t maxSections) {
  // The limit includes the NUL, so 511 characters is the longest format.
  if (format.size() >= kCompiledFormatSize) return std::nullopt;
  std::vector<FormatSection> sections(1);
  while (!format.empty()) {
    if (format.front() == ';') {
      format.remove_prefix(1);
      sections.emplace_back();
    } else if (!TakePiece(format, sections.back())) {
      return std::nullopt;
    }
  }
  if (sections.size() > maxSections) return std::nullopt;

  for (FormatSection& section : sections) {
    // In "0;[red]" the second section becomes "[General]" in red, while in "0;" it stays empty and
    // shows nothing.
    if (section.pieces.empty() && (sections.size() == 1 || section.color != 0)) {
      section.pieces.push_back({Kind::Keyword, std::string(kGeneralKeyword)});
    }
  }
  return sections;
}

}  // namespace kxcore
