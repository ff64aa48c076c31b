// What the registry has to know about the server. A host needs no more than this header.
#pragma once

#include "ole/class_id.h"

namespace sample_note {

enum Verb : int32_t { kEditVerb, kOpenVerb };

inline ole::ClassRegistration Registration() {
  return {.id = *ole::CLSIDFromString("{5A4D0E10-3C71-4B6E-9F20-6B786E6F7465}"),
          .progId = "Sample.Note",
          .fullName = "Sample Note",
          .shortName = "Note",
          .server = "libsample_note.so",
          .verbs = {{kEditVerb, "&Edit"}, {kOpenVerb, "&Open"}}};
}

}  // namespace sample_note
