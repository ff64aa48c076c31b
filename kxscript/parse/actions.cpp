#include "kxscript/parse/actions.h"

#include "kxscript/context.h"

namespace kxscript {
namespace {

struct Action {
  bool (*run)(CompilerContext&);
  std::string_view name;
};

constexpr Action kActions[] = {
#define KXSCRIPT_ACTION(name) {name, #name},
#include "kxscript/grammar/script_actions.inc"
#undef KXSCRIPT_ACTION
};

/// Apart, so that an untraced dispatch is no more than a test and a jump.
[[gnu::noinline, gnu::cold]] void TraceAction(const DebugRecord* debug, int action) {
  TraceDispatch(debug, kActions[action].name, action);
}

}  // namespace

bool cm_dispatch_action(CompilerContext& context, int action) {
  if (kxcore::IsTracing(context.debug)) [[unlikely]]
    TraceAction(context.debug, action);
  return kActions[action].run(context);
}

std::string_view cm_action_name(int action) { return kActions[action].name; }

}  // namespace kxscript
