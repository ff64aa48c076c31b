// Deciding which function a call names.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kxrun/calls.h"
#include "kxscript/declare/declaration_state.h"

namespace kxscript {

struct CompilerContext;

/// Where a function was found, which decides the instructions that call it.
enum class CallKind : uint8_t {
  System,
  External,  ///< In a library that the application names.
  Global,
  FirstArgument,  ///< In the object that is written as the first argument.
  This,
  Parent,
  Outermost,
  Object,  ///< In the object before a dot.
};

struct Call {
  std::string_view name;
  std::span<const kxrun::ActualArgument> arguments;
};

struct ResolvedCall {
  CallKind kind = CallKind::System;
  kxrun::MemberIndex index = 0;      ///< By which the code refers to the function.
  Type return_type = Type::Untyped;  ///< In the numbering of the class being compiled.
  std::span<const kxrun::FormalArgument> formals = {};
  Type qualifier = Type::None;
};

// Each of these returns nothing after a message.

/// Looks in every place that can define a function, in their fixed order.
std::optional<ResolvedCall> cm_resolve_call(CompilerContext& context, const Call& call);
std::optional<ResolvedCall> cm_resolve_qualified_call(CompilerContext& context, const Call& call,
                                                      const Qualifier& qualifier);
/// Makes a call of what a search has found.
std::optional<ResolvedCall> AcceptMatch(CompilerContext& context, const kxrun::CallMatch& match,
                                        CallKind kind);

/// Searches the class of an object. Reports nothing.
kxrun::CallMatch cm_resolve_object_call(CompilerContext& context, const Call& call, TypeRef object);

/// Reports why no function was found. Returns false.
bool cm_report_call_error(CompilerContext& context, std::string_view name,
                          kxrun::CallStatus status);

}  // namespace kxscript
