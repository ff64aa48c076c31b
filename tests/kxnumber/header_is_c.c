/*
 * Compiles the header as C and checks the record's size.
 */
#include "kxnumber/decimal.h"

_Static_assert(sizeof(DecimalValue) == 14, "C callers see the same record");
