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

}  // namespace

bool cm_dispatch_action(CompilerContext& context, int action) {
  TraceDispatch(context.debug, cm_action_name(action), action);
  return kActions[action].run(context);
}

std::string_view cm_action_name(int action) { return kActions[action].name; }

}  // namespace kxscript
