/* What the engine hands to a library's script entry point. Compiles as C and as C++. */
#pragma once

#include <stdint.h>

#include "kxrun/value.h"

/** The state of the running scripts; see "kxrun/script_call.h". */
#ifdef __cplusplus
namespace kxrun {
class ScriptContext;
}
typedef kxrun::ScriptContext KxRunContext;
#else
typedef struct KxRunContext KxRunContext;
#endif

typedef struct RunCallRecord {
  void* caller; /**< The engine's own. */
  KxRunContext* context;
} RunCallRecord;

/** Answers 1 when it served the call, and 0 when it did not, with or without raising an error. */
typedef int16_t (*RunEntryPoint)(RunCallRecord* call, int16_t argumentCount);

/** Names a script variable. */
typedef RunValue* RunVariableRef;

/** The content of a blob value: this header, followed by `size` bytes. */
typedef struct RunBlob {
  uint32_t size;
} RunBlob;
