// P-code as text, with names and values in the place of indexes.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kxrun/class_record.h"

namespace kxscript::testing {

/// The code of each source line of a routine, without the return that closes it. The targets of
/// jumps are labelled L1, L2... in the order of the code, and `end` is that return.
std::map<uint16_t, std::string> ListByLine(const kxrun::ClassRecord& record,
                                           const kxrun::Routine& routine);

/// Instructions as "27(1) 0(0,1)": opcodes and operands by their numbers.
std::string ListNumbers(const kxrun::PcodeBuffer& code);

/// What is wrong with the form of a finished routine's code; empty when nothing is.
std::string FindFlaw(const kxrun::PcodeBuffer& code);

}  // namespace kxscript::testing
