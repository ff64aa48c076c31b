/*
 * Compiles two headers as C and checks three record sizes.
 */
#include "kxdata/dbi.h"
#include "kxdata/pipeline.h"

_Static_assert(sizeof(DbiRequest) == 2 && sizeof(DbiDataType) == 2 && sizeof(DpArgument) == 42,
               "C callers see the same records");
