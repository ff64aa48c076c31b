/* The types of KXCORE that cross the libraries' interfaces, for C and C++. */
#pragma once

#include <stdint.h>

/* A storage manager owns pools, and a pool owns blocks. Pool 0 is the manager's main pool. */
typedef struct KxStorageManager* StorageManager;
typedef uint32_t PoolId;

/* A list and a hash table of pointers, each living in a pool. */
typedef struct KxList KxList;
typedef struct KxHash KxHash;

enum {
  kDateTimeBaseYear = 1900,
  kDateTimeNoDate = -32767, /* in `year`: the value is a time */
  kDateTimeNoTime = 0xFF    /* in `hour`: the value is a date */
};

/* A date, a time, or both, in 12 bytes. */
typedef struct DateTimeValue {
  int32_t microseconds;
  int16_t year;  /* counted from kDateTimeBaseYear */
  uint8_t month; /* 0 to 11 */
  uint8_t day;   /* from 1 */
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t padding;
} DateTimeValue;

/* Receives one trace line, with its line end if it has one. */
typedef void (*TraceSink)(void* user, int16_t level, const char* text);

enum { kDebugOptionCount = 128 };

/* A caller's choices for tracing and debugging. All zeros turns everything off. */
typedef struct DebugRecord {
  TraceSink sink; /* null: standard error */
  int16_t trace;  /* the trace switch: nothing is written while it is 0 */
  void* user;     /* passed to the sink */

  uint8_t options[kDebugOptionCount]; /* non-zero: that debug option is set */
  uint8_t muted[kDebugOptionCount];   /* non-zero: lines of that level are left out */

  int16_t showLevel; /* each line begins with its level */
  int16_t indent;    /* each line is indented by the depth of the traced routines */

  int16_t depth;        /* KXCORE's own */
  int16_t optionTraces; /* KXCORE's own */
} DebugRecord;
