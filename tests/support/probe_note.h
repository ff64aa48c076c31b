// An OLE server for tests: the sample note, which logs its calls and fails on request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "examples/sample_note/note.h"

namespace support {

inline constexpr const char* kNoteClass = "Probe.Note";
inline constexpr const char* kRecomposingClass = "Probe.Recomposing";
inline constexpr const char* kPlainClass = "Probe.Plain";  ///< No automation, and no files.
inline constexpr const char* kOle1Class = "Probe.Old";

struct Probe {
  /// Enters the four classes into the registry, and forgets what was logged and forced.
  void Reset();

  std::vector<sample_note::Note*> notes;  ///< Those that exist, the newest last.
  int started = 0;

  /// "DoVerb -2", "SetHostNames Host/Place" and the like.
  std::vector<std::string> calls;

  /// What a method, by its name, answers in place of doing its work.
  std::map<std::string, ole::HRESULT> forced;

  ole::IOleClientSite* site = nullptr;  ///< The last that a note was given.
  std::vector<ole::VARIANT> arguments;  ///< Of the last automation call, as they arrived.
};

extern Probe probe;

}  // namespace support
