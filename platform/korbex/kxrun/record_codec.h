// A class record as the bytes of a library entry. Source texts are not stored, nor the types that
// a record imports, which have a meaning only among the entries of one run object.
#pragma once

#include <string>
#include <string_view>

#include "kxrun/class_record.h"

namespace kxrun {

std::string EncodeRecord(ClassRecord& record);

/// Fills an empty record. False when the bytes are not a record; it is then of no use.
bool DecodeRecord(std::string_view bytes, ClassRecord& record);

}  // namespace kxrun
