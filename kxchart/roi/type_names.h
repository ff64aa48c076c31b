#pragma once

#include <string>

#include "ole/automation.h"

namespace kxchart::roi {

/// How a list of members writes the type of a parameter: "long", "REF string", "variant[]".
std::string VTTypeAsString(ole::VARTYPE type);

}  // namespace kxchart::roi
