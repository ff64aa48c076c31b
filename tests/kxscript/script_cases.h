// The scripts under scripts/, which say in their comments what they must compile to:
//
//   i = 1   //= AddressOfLocal(i) PushLong(1) LongToInt(1) StoreInt
//   i = zz  //! Error C0015: Undefined variable: zz
//
// `//=` gives all the code of its line (see listing.h); a line that has none is not looked at.
// `//!` gives a message at its line, and there must be no others. On a line of its own, either
// belongs to the last line that has script text. How the script is compiled is said by:
//
//   //@ check           only check it
//   //@ dashes          allow dashes in identifiers
//   //@ database        lend a FakeDatabase; `plain database` has no cursor features
//   //@ no signon       offer a connection and have none
//   //@ entry NAME      compile what follows for a new window class in an entry of its own
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/kxscript/compiler_fixture.h"

namespace kxscript::testing {

struct ScriptSection {
  std::string entry;  ///< Empty for the host's own class.
  std::string text;   ///< With the lines before it left empty.
  std::map<uint16_t, std::string> code;
  Texts messages;
};

struct ScriptCase {
  bool Has(std::string_view directive) const;
  HostOptions Options(FakeDatabase& database) const;
  /// Compiles a section as the script asks.
  bool Compile(Host& host, const ScriptSection& section) const;

  Texts directives;
  std::vector<ScriptSection> sections;
};

/// Such as "statements/for_loops".
Texts ScriptNames();

ScriptCase ReadScript(const std::string& name);

}  // namespace kxscript::testing
