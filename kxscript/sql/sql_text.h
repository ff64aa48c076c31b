// Rebuilding the text of an SQL statement from its tokens.
#pragma once

#include <memory_resource>
#include <string>
#include <string_view>

namespace kxscript {

/// The word with which the text of a procedure's declaration begins.
inline constexpr std::string_view kExecuteWord = "execute";

/// Appends a token and, unless it begins with one of `* , . =`, a blank. A dot joins the name
/// before it.
void cmdb_append_token(std::pmr::string& text, std::string_view token);

/// Cuts the text before its last word WHERE.
void cmdb_strip_where(std::pmr::string& text);

/// Blanks out single quotes around the name that follows kExecuteWord.
void UnquoteProcedureName(std::pmr::string& text);

}  // namespace kxscript
