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
[[gnu::noinline, gnu::cold]] bool TraceAndRun(CompilerContext& context, int action) {
  TraceDispatch(context.debug, kActions[action].name, action);
  return kActions[action].run(context);
}

}  // namespace

bool cm_dispatch_action(CompilerContext& context, int action) {
  if (kxcore::IsTracing(context.debug)) [[unlikely]]
    return TraceAndRun(context, action);
  return kActions[action].run(context);
}

std::string_view cm_action_name(int action) { return kActions[action].name; }

}  // namespace kxscript
