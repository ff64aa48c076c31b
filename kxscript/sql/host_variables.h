// The script values that an SQL statement uses. The code of each is compiled into the statement's
// scratch buffer and stored from there as a fragment.
#pragma once

#include <optional>

#include "kxscript/sql/records.h"

namespace kxscript {

struct CompilerContext;

// Each completes the host variable that waits for an indicator, if there is one. An input variable
// leaves its placeholder in the text. False after a message.
bool FlushInput(CompilerContext& context, ConstantRef indicator = kNoReference);
bool FlushOutput(CompilerContext& context, ConstantRef indicator = kNoReference);

/// The fragment of the statement's transaction object: that of its `using` clause, which has just
/// been compiled, or else sqlca. Nothing after a message.
std::optional<ConstantRef> cmdb_transaction_ref(CompilerContext& context);

}  // namespace kxscript
