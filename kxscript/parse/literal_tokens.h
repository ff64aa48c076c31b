// The lexer's readers of literals. A bad literal is reported and still gives a token.
#pragma once

#include <string>

#include "kxscript/parse/lexer.h"

namespace kxscript {

/// Takes the number, date or time that comes next and queues its value.
Token ScanNumber(CompilerContext& context);

/// Takes the quoted string that comes next and returns its value.
std::string ScanString(CompilerContext& context);

}  // namespace kxscript
