/*
 * Builds statement text token by token and edits the result in place.
 */
#include "kxscript/sql/sql_text.h"

#include "kernel/ascii.h"

namespace kxscript {

void cmdb_append_token(std::pmr::string& text, std::string_view token) {
  constexpr std::string_view kUnspaced = "*,.=";
  if (token.empty()) return;
  // The tokens a, dot and b give "a ", then "a.", then "a.b ".
  if (token == "." && text.ends_with(' ')) text.pop_back();
  text += token;
  if (kUnspaced.find(token.front()) == kUnspaced.npos) text += ' ';
}

void cmdb_strip_where(std::pmr::string& text) {
  const size_t where = kernel::ToLower(text).rfind(" where ");
  if (where != text.npos) text.resize(where);
}

void UnquoteProcedureName(std::pmr::string& text) {
  const size_t opening = text.find_first_not_of(' ', kExecuteWord.size());
  if (opening == text.npos || text[opening] != '\'') return;
  const size_t closing = text.find('\'', opening + 1);
  // Overwriting the quotes instead of erasing them keeps the length, so placeholder ranges already
  // recorded still fit.
  if (closing != text.npos) text[opening] = text[closing] = ' ';
}

}  // namespace kxscript
