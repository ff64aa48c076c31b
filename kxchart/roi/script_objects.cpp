// The entry points of the script class OLEOBJECT.
#include <vector>

#include "kernel/ascii.h"
#include "kernel/scope.h"
#include "kxchart/roi/export_frame.h"
#include "kxchart/roi/roi_dispatcher.h"

using namespace kxchart::roi;
using enum Facility;
using kxrun::ScriptContext;

namespace {

// The numbers count up from 532, so PropertyFailed is 539. They go to the script's run-time as
// they are, and a new entry in the middle would shift those after it.
enum class ScriptError : int16_t {
  UnknownMethodName = 532,
  ArgumentType,
  ArgumentCount,
  MethodFailed,
  UnknownPropertyName,
  PropertyType,
  PropertySubscripts,
  PropertyFailed,
};

/// What a script passes when it uses a member.
struct MemberUse {
  ScriptContext& context;
  HROIDISPATCHER dispatcher;
  const char* name;
  uint16_t objectClass;
};

/// Null unless the next argument is a text.
const char* NextText(ScriptContext& context) {
  // Takes the next argument in turn, so calls must follow the order in which the script passes its
  // arguments. The text is not copied and is only as durable as the argument.
  const RunValue* value = context.NextArgument();
  if (value == nullptr || value->type != kRunTypeString) return nullptr;
  return static_cast<const char*>(kxrun::ValueData(*value));
}

void Raise(const MemberUse& use, ScriptError error) {
  use.context.RaiseError(static_cast<int16_t>(error), kernel::View(use.name));
}

/// Nothing when one is missing, or, with a run-time error, when one holds no whole number.
std::optional<std::vector<int32_t>> NextSubscripts(const MemberUse& use) {
  ScriptContext& context = use.context;
  const RunValue* argument = context.NextArgument();
  const kxrun::ValueList* list = argument != nullptr ? kxrun::ListOf(*argument) : nullptr;
  // Ends without raising an error. The caller sees the same empty answer as for a bad subscript,
  // and only the error raised below tells the two apart.
  if (list == nullptr) return std::nullopt;
  std::vector<int32_t> subscripts;
  // List elements are numbered from 1, so the loop includes the count itself.
  for (int number = 1; number <= context.ListArgumentCount(); ++number) {
    const RunValue* subscript = kxrun::ListElement(list, number);
    if (subscript == nullptr || kxrun::IsNull(*subscript)) return std::nullopt;
    // Besides reals, this refuses values that keep their data elsewhere, such as the strings that
    // NextText reads through ValueData. Their content holds no number to use as a subscript.
    if (subscript->type == kRunTypeReal || kxrun::ValueData(*subscript) != nullptr) {
      Raise(use, ScriptError::PropertySubscripts);
      return std::nullopt;
    }
    // The type decides which member of the content is valid: both long types are read from
    // longValue, and what remains is widened from intValue.
    const bool isLong = subscript->type == kRunTypeLong || subscript->type == kRunTypeULong;
    subscripts.push_back(isLong ? subscript->content.longValue : subscript->content.intValue);
  }
  return subscripts;
}

/// The body of an entry point that uses a member by name. Both the script's object and its
/// dispatcher are held through the call.
template <typename Use>
int16_t ServeMember(RunCallRecord* call, Use use) {
  if (call == nullptr || call->context == nullptr) return 0;
  ScriptContext& context = *call->context;
  const std::optional<RunObjectRef> object = context.ThisObject();
  if (!object) return 0;
  // Declared before the dispatcher's Ref, so it runs after that Ref is dropped on the way out. The
  // script's object is thus given back last, and freed only if ReleaseCheck answers 0.
  const kernel::ScopeExit giveBack([&] {
    if (context.ReleaseCheck(*object) == 0) context.ReleaseObject(*object);
  });
  const ole::Ref dispatcher(HandleIn<KXROIDISPATCHER>(context, *object));
  // The member's name is the script's first argument. It is taken here, before use runs, so that
  // the next argument is the subscript list where there is one.
  const MemberUse member{context, dispatcher.get(), NextText(context),
                         context.ObjectClass(*object)};
  // Without a dispatcher the answer is 0 and use never runs, so no run-time error is raised
  // either.
  return dispatcher && kernel::Guarded(false, [&] { return use(member); });
}

/// Raises the run-time error for a failure, and answers whether there was none.
bool Check(const MemberUse& use, RoiResult result, Table<Facility, ScriptError> errors,
           ScriptError otherwise) {
  if (result == 0) return true;
  // Only the facility part of the packed result chooses the error. For a method call,
  // UnknownMethod raises 532, while a facility that is not in the table raises the fallback, 535.
  Raise(use, Lookup(Facility{RoiFacilityCode(result)}, errors, otherwise));
  return false;
}

enum class Direction : bool { Get, Set };
enum class Subscripts : bool { None, Listed };

int16_t ServeProperty(RunCallRecord* call, Direction direction, Subscripts kind) {
  return ServeMember(call, [&](const MemberUse& use) {
    // A plain property gets an empty list, which is a valid answer and goes on with a count of 0.
    // Only a missing or bad list stops the call.
    const auto subscripts =
        kind == Subscripts::Listed ? NextSubscripts(use) : std::vector<int32_t>();
    if (!subscripts) return false;
    // For a set with the arguments name, {2, 3} and value, the record holds a count of 2, the two
    // subscripts and the value as last argument. It points into the local vector, so the
    // dispatcher may use the subscripts only during the call.
    const DispatchPropertyParams params{call,
                                        use.context.LastArgument(),
                                        use.name,
                                        static_cast<int16_t>(subscripts->size()),
                                        subscripts->data(),
                                        use.objectClass};
    const RoiResult result = direction == Direction::Get
                                 ? KXROI_DISPATCHERGETPROPERTY(use.dispatcher, &params)
                                 : KXROI_DISPATCHERSETPROPERTY(use.dispatcher, &params);
    return Check(use, result,
                 {{UnknownGetName, ScriptError::UnknownPropertyName},
                  {UnknownSetName, ScriptError::UnknownPropertyName},
                  {SetTypeError, ScriptError::PropertyType},
                  {GetSubscriptError, ScriptError::PropertySubscripts},
                  {SetSubscriptError, ScriptError::PropertySubscripts}},
                 ScriptError::PropertyFailed);
  });
}

// Reports a failure through the script's return value and not as a run-time error, unlike Check.
// The answer is true either way, so the entry point counts as served even when the result is a
// failure.
bool ReturnUserCode(ScriptContext& context, RoiResult result) {
  context.SetReturnValue(kxrun::ShortValue(kRunTypeInt, RoiUserCode(result)));
  return true;
}

/// The instance block of the object that the call runs on, or null.
RunValue* OwnBlock(RunCallRecord* call) {
  if (call == nullptr || call->context == nullptr) return nullptr;
  return call->context->InstanceBlock(call->context->ThisObject().value_or(0),
                                      KXROIDISPATCHER::kInstanceSelector);
}

}  // namespace

int16_t KXROI_CREATE_OBJECT(RunCallRecord* call, int16_t) {
  if (EnsureSetUp() != 0) return 0;
  RunValue* block = OwnBlock(call);
  if (block == nullptr) return 0;
  HROIDISPATCHER dispatcher = nullptr;
  const std::string_view className = kernel::View(NextText(*call->context));
  // Only the automation class itself gets a dispatcher. For another class name the block receives
  // a null handle and the creation still succeeds, so later calls must expect a null pointer
  // there.
  if (kernel::EqualsIgnoringCase(className, kxrun::kAutomationClassName) &&
      KXROI_DISPATCHERCREATE(&dispatcher) != 0) {
    return 0;
  }
  *block = kxrun::PointerValue(kRunTypeHandle, dispatcher);
  return 1;
}

int16_t KXROI_DESTROY_OBJECT(RunCallRecord* call, int16_t) {
  RunValue* block = OwnBlock(call);
  if (block == nullptr || block->content.pointer == nullptr) return 0;
  // The block is emptied before the dispatcher is given up, so a second destroy finds null and
  // answers 0. A member call still in progress holds its own reference.
  KXROI_DISPATCHERDESTROY(
      static_cast<HROIDISPATCHER>(std::exchange(block->content.pointer, nullptr)));
  return 1;
}

int16_t KXROI_CLEAR_OBJECT(RunCallRecord* call, int16_t) {
  return ServeScript<KXROIDISPATCHER>(call, [](ScriptContext& context, KXROIDISPATCHER& object) {
    return ReturnUserCode(context, KXROI_DISPATCHERCLEAR(&object));
  });
}

int16_t KXROI_NEW_OBJECT(RunCallRecord* call, int16_t) {
  return ServeScript<KXROIDISPATCHER>(call, [](ScriptContext& context, KXROIDISPATCHER& object) {
    const char* progId = NextText(context);
    // An argument that is not a text ends the call with 0 and sets no return value. Once the
    // program id is there, a failed open still answers 1, with its user code as the return value.
    return progId != nullptr && ReturnUserCode(context, KXROI_DISPATCHEROPENNEW(&object, &progId));
  });
}

int16_t KXROI_OPEN_OBJECT(RunCallRecord* call, int16_t argumentCount) {
  return ServeScript<KXROIDISPATCHER>(call, [&](ScriptContext& context, KXROIDISPATCHER& object) {
    // The file name is the script's first argument but the record's second field, so it must be
    // read before the record is built.
    const char* file = NextText(context);
    // A program id is read only when there are exactly two arguments. If that second one is not a
    // text, the null makes the call fail below, while the default for a missing one passes the
    // test.
    const DispatchOpenParams params{argumentCount == 2 ? NextText(context) : "", file};
    return params.fileName != nullptr && params.progId != nullptr &&
           ReturnUserCode(context, KXROI_DISPATCHEROPEN(&object, &params));
  });
}

int16_t KXROI_GET_PROPERTY(RunCallRecord* call, int16_t) {
  return ServeProperty(call, Direction::Get, Subscripts::None);
}

int16_t KXROI_SET_PROPERTY(RunCallRecord* call, int16_t) {
  return ServeProperty(call, Direction::Set, Subscripts::None);
}

int16_t KXROI_GET_PROPERTY_ITEM(RunCallRecord* call, int16_t) {
  return ServeProperty(call, Direction::Get, Subscripts::Listed);
}

int16_t KXROI_SET_PROPERTY_ITEM(RunCallRecord* call, int16_t) {
  return ServeProperty(call, Direction::Set, Subscripts::Listed);
}

int16_t KXROI_INVOKE_METHOD(RunCallRecord* call, int16_t) {
  return ServeMember(call, [&](const MemberUse& use) {
    // Only the name has been taken so far. The call record goes along, so the dispatcher can reach
    // the method's arguments itself.
    const DispatchCallParams params{call, use.name, use.context.ListArgumentCount(),
                                    use.context.LastArgument(), use.objectClass};
    return Check(use, KXROI_DISPATCHERCALLMETHOD(use.dispatcher, &params),
                 {{UnknownMethod, ScriptError::UnknownMethodName},
                  {CallTypeError, ScriptError::ArgumentType},
                  {CallCountError, ScriptError::ArgumentCount}},
                 ScriptError::MethodFailed);
  });
}
