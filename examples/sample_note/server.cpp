/*
 * Makes a note for the one class it knows, and passes the reference on to the caller.
 */
#include "examples/sample_note/note.h"
#include "examples/sample_note/registration.h"
#include "ole/runtime.h"

extern "C" ole::ServerEntry CreateOleObject;

ole::IUnknown* CreateOleObject(const ole::CLSID* id) {
  if (*id != sample_note::Registration().id) return nullptr;
  return ole::Ref<ole::IOleObject>(ole::New<sample_note::Note>(*id)).Detach();
}
