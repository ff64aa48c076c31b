// The standard look of an object in its container.
#pragma once

#include "ole/embedding.h"

namespace kxoledlg {

/// Gives the object that icon, and makes `aspect` the icon's.
ole::HRESULT SwitchToIcon(ole::IOleObject& object, const ole::METAFILEPICT& icon,
                          ole::DVASPECT& aspect);

struct VerbMenuPlace {
  HMENU menu = nullptr;
  int position = 0;
  int firstCommand = 0;     ///< Verb n gets this command plus n.
  bool addConvert = false;  ///< An item "Convert..." with the command 0 follows the verbs.
};

/// Puts an item "... &Object" into the menu, in place of any such item at that position: a popup of
/// the object's verbs, its only verb, or a greyed item when it has none or is null.
void AddVerbMenu(ole::IOleObject* object, const VerbMenuPlace& place);

/// Hatches a rectangle, given in device units, and lets what is there show through.
void DrawShading(HDC dc, const gdi::Rect& area);

}  // namespace kxoledlg
