// The bounds in the declaration of an array.

#include "kxscript/declare/bounds.h"

#include <span>
#include <utility>

#include "kernel/saturate.h"
#include "kxscript/context.h"
#include "kxscript/declare/lookups.h"
#include "kxscript/parse/actions.h"

namespace kxscript {
namespace {

using kxrun::ArrayDescriptor;
using kxrun::BoundsKind;

constexpr int32_t kDefaultLowerBound = 1;

std::optional<ArrayDescriptor> Describe(CompilerContext& context, std::span<const int32_t> bounds) {
  // The list holds a lower and an upper bound for each dimension, so its size halves to the
  // dimension count. With no bounds the descriptor stays at its defaults, and front() and back()
  // below are not reached.
  const auto dimensions = kernel::Saturate<uint16_t>(bounds.size() / 2);
  if (dimensions == 0) return ArrayDescriptor{};
  // One dimension that starts at 1 fits in the descriptor itself: [10] gives the list {1, 10} and
  // stores just 10. [0 to 5] gives {0, 5}, which goes into the constant pool as eight bytes.
  if (dimensions == 1 && bounds.front() == kDefaultLowerBound) {
    return ArrayDescriptor{dimensions, BoundsKind::UpperBound,
                           static_cast<uint32_t>(bounds.back())};
  }
  const auto pairs =
      cm_add_constant(context, kxrun::ConstantKind::Longs,
                      {reinterpret_cast<const char*>(bounds.data()), bounds.size_bytes()});
  if (!pairs) return std::nullopt;
  return ArrayDescriptor{dimensions, BoundsKind::Pairs, *pairs};
}

}  // namespace

bool cm_begin_subs(CompilerContext& context) {
  context.declarations.bounds.clear();
  context.declarations.lower_bound.reset();
  return true;
}

bool cm_lower_subscript(CompilerContext& context) {
  // The upper bound is read into the same last_simple_integer, so the lower one has to be saved
  // before that.
  context.declarations.lower_bound = context.declarations.last_simple_integer;
  return true;
}

bool cm_upper_subscript(CompilerContext& context) {
  DeclarationState& state = context.declarations;
  // Taking the lower bound also clears it, so it can't leak into the next dimension: [2 to 5, 7]
  // becomes {2, 5, 1, 7}. Equal bounds pass as one element, while [0] is reported because 0 lies
  // below the default 1.
  const int32_t lower = std::exchange(state.lower_bound, std::nullopt).value_or(kDefaultLowerBound);
  const int32_t upper = state.last_simple_integer;
  if (upper < lower) return Report(context, Message::IllegalArrayDeclaration);
  state.bounds.insert(state.bounds.end(), {lower, upper});
  return true;
}

std::optional<ArrayDescriptor> cm_arraydef(CompilerContext& context) {
  const kxcore::TraceScope trace(context.debug, TraceLevel::Actions, "cm_arraydef");
  const std::optional<ArrayDescriptor> descriptor = Describe(context, context.declarations.bounds);
  // Describe reads the list in place, so it is emptied only afterwards, and also when no
  // descriptor came back.
  context.declarations.bounds.clear();
  return descriptor;
}

}  // namespace kxscript
