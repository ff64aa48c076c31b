#include "zorvan/html/entities.h"

#include <algorithm>

#include "kernel/ascii.h"

namespace zorvan {
namespace {

struct Entity {
  std::string_view name;  ///< Without the ampersand.
  std::string_view replacement;
};

constexpr Entity kCaseBlindEntities[] = {
    {"lt;", "<"},     {"gt;", ">"},     {"amp;", "&"},   {"quot;", "\""},
    {"quot", "\""},   {"shy;", "-"},    {"nbsp;", "_"},  {"copy;", "\xA9"},
    {"copy", "\xA9"}, {"reg;", "\xAE"}, {"reg", "\xAE"},
};

constexpr Entity kExactEntities[] = {
    {"Agrave;", "\xC0"}, {"Aacute;", "\xC1"}, {"Acirc;", "\xC2"},  {"Atilde;", "\xC3"},
    {"Auml;", "\xC4"},   {"Aring;", "\xC5"},  {"AElig;", "\xC6"},  {"Ccedil;", "\xC7"},
    {"Egrave;", "\xC8"}, {"Eacute;", "\xC9"}, {"Ecirc;", "\xCA"},  {"Euml;", "\xCB"},
    {"Igrave;", "\xCC"}, {"Iacute;", "\xCD"}, {"Icirc;", "\xCE"},  {"Iuml;", "\xCF"},
    {"ETH;", "\xD0"},    {"Ntilde;", "\xD1"}, {"Ograve;", "\xD2"}, {"Oacute;", "\xD3"},
    {"Ocirc;", "\xD4"},  {"Otilde;", "\xD5"}, {"Ouml;", "\xD6"},   {"Oslash;", "\xD8"},
    {"Ugrave;", "\xD9"}, {"Uacute;", "\xDA"}, {"Ucirc;", "\xDB"},  {"Uuml;", "\xDC"},
    {"Yacute;", "\xDD"}, {"THORN;", "\xDE"},  {"szlig;", "\xDF"},  {"agrave;", "\xE0"},
    {"aacute;", "\xE1"}, {"acirc;", "\xE2"},  {"atilde;", "\xE3"}, {"auml;", "\xE4"},
    {"aring;", "\xE5"},  {"aelig;", "\xE6"},  {"ccedil;", "\xE7"}, {"egrave;", "\xE8"},
    {"eacute;", "\xE9"}, {"ecirc;", "\xEA"},  {"euml;", "\xEB"},   {"igrave;", "\xEC"},
    {"iacute;", "\xED"}, {"icirc;", "\xEE"},  {"iuml;", "\xEF"},   {"eth;", "\xF0"},
    {"ntilde;", "\xF1"}, {"ograve;", "\xF2"}, {"oacute;", "\xF3"}, {"ocirc;", "\xF4"},
    {"otilde;", "\xF5"}, {"ouml;", "\xF6"},   {"oslash;", "\xF8"}, {"ugrave;", "\xF9"},
    {"uacute;", "\xFA"}, {"ucirc;", "\xFB"},  {"uuml;", "\xFC"},   {"yacute;", "\xFD"},
    {"thorn;", "\xFE"},  {"yuml;", "\xFF"},   {"thinsp;", " "},    {"sp;", " "},
    {"emsp;", "  "},     {"quad;", "    "},
};

const Entity* FindEntity(std::string_view text) {
  for (const Entity& entity : kCaseBlindEntities) {
    if (kernel::StartsWithIgnoringCase(text, entity.name)) return &entity;
  }
  for (const Entity& entity : kExactEntities) {
    if (text.starts_with(entity.name)) return &entity;
  }
  return nullptr;
}

/// Decodes what follows an ampersand onto `out`, and returns how much of it that took.
size_t DecodeOne(std::string_view text, std::string& out) {
  if (text.size() > 1 && text[0] == '#' && kernel::IsDigit(text[1])) {
    constexpr int kLastCode = 255;
    int code = 0;
    size_t end = 1;
    for (; end < text.size() && kernel::IsDigit(text[end]); ++end) {
      code = std::min(code * 10 + (text[end] - '0'), kLastCode);
    }
    out += static_cast<char>(code);
    return std::min(end + 1, text.size());  // whatever follows the digits counts as the semicolon
  }
  const Entity* entity = FindEntity(text);
  out += entity ? entity->replacement : "&";
  return entity ? entity->name.size() : 0;
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
  std::string out;
  for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&')) {
    out += text.substr(0, at);
    text.remove_prefix(at + 1);
    text.remove_prefix(DecodeOne(text, out));
  }
  return out += text;
}

}  // namespace zorvan
