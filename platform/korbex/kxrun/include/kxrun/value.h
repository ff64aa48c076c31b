#pragma once

// The run-time value that scripts and libraries exchange. Compiles as C and as C++.

#include <stdint.h>

/// The built-in type codes. A code with one of its two top bits set names a class instead.
enum RunTypeCode {
  kRunTypeUntyped = 0,
  kRunTypeInt = 1,
  kRunTypeLong = 2,
  kRunTypeReal = 3,
  kRunTypeDouble = 4,
  kRunTypeDecimal = 5,
  kRunTypeString = 6,
  kRunTypeBoolean = 7,
  kRunTypeAny = 8,
  kRunTypeUInt = 9,
  kRunTypeULong = 10,
  kRunTypeBlob = 11,
  kRunTypeDate = 12,
  kRunTypeTime = 13,
  kRunTypeDateTime = 14,
  kRunTypeCursor = 15,
  kRunTypeProcedure = 16,
  kRunTypePlaceholder = 17,  ///< Stands for any argument; allowed in prototypes only.
  kRunTypeChar = 18,
  kRunTypeHandle = 19,    ///< An object of a library, which scripts only pass around.
  kRunTypeDispatch = 99,  ///< An automation object: the content is its `IDispatch`.

  kRunTypeOleObject = 0x405A,      ///< The system class of automation objects.
  kRunTypeControlObject = 0x4061,  ///< The same, for the object that an OLE control holds.
};

/// The bits of `RunValue::flags`. A value has one of the `kRunValueHolds` patterns, which says
/// which member of its content is in use.
enum RunValueFlags {
  kRunValueNull = 0x0100,
  kRunValueArray = 0x2000,

  kRunValueHoldsShort = 0x0480,
  kRunValueHoldsReal = 0x0880,
  kRunValueHoldsPointer = 0x0C80,
  kRunValueHoldsObject = 0x1880,
  kRunValueHoldsLong = 0x1C80,
};

/// Names an instance of a script class; 0 names none.
typedef uintptr_t RunObjectRef;

/// A value of a script, or a pointer to it.
typedef struct RunValue {
  uint16_t flags;  ///< `RunValueFlags`.
  uint16_t type;   ///< A `RunTypeCode`, or the code of a class.
  union {
    uintptr_t bits;    ///< Spans every other member, so that `= {0}` clears them all.
    int16_t intValue;  ///< int, boolean, char, enumerations.
    uint16_t uintValue;
    int32_t longValue;
    uint32_t ulongValue;
    float realValue;
    void* pointer;  ///< Text, double, `DecimalValue`, `DateTimeValue`, blob, array or handle.
    RunObjectRef object;
  } content;
} RunValue;

/// The object model that scripts are compiled into; see "kxrun/run_object.h".
#ifdef __cplusplus
namespace kxrun {
class RunObject;
}
typedef kxrun::RunObject KxRunObject;
#else
typedef struct KxRunObject KxRunObject;
#endif
