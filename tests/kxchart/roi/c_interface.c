/* The interface compiles as C. */
#include "kxchart/roi.h"

_Static_assert(sizeof(StreamSeekParams) == 6, "a record without pointers keeps its bytes");
