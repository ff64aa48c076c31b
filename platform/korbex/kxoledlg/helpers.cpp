/*
 * Helps a container of OLE objects with its menu, with icons and with shading. AddVerbMenu takes
 * away the object item of an earlier call and inserts the one that VerbItem builds: a greyed item,
 * a single command or a popup of verbs. No state is kept between calls; the old item is known only
 * by the end of its text.
 */
#include "kxoledlg/helpers.h"

#include "gdi/shapes.h"
#include "user/menu.h"

namespace kxoledlg {
namespace {

constexpr std::string_view kObjectSuffix = "&Object";

user::MenuItem VerbItem(ole::IOleObject* object, const VerbMenuPlace& place) {
  std::vector<ole::OLEVERB> verbs;
  std::string text;
  if (object != nullptr) {
    object->EnumVerbs(verbs);
    if (ole::Query<ole::IOleLink>(object)) text = "Linked ";
    std::string type;
    if (Succeeded(object->GetUserType(ole::UserClassType::Short, type))) text += type + ' ';
  }
  text += kObjectSuffix;

  const bool addsConvert = object != nullptr && place.addConvert;
  if (verbs.empty() && !addsConvert) return {.text = text, .flags = user::MF_GRAYED};
  if (verbs.size() == 1 && !addsConvert) {
    // The label keeps a single mnemonic, the one in the suffix: the verb `&Edit` of a type `Chart`
    // gives `Edit Chart &Object`.
    std::erase(verbs[0].name, '&');
    return {verbs[0].name + ' ' + text, place.firstCommand + verbs[0].number};
  }

  const HMENU popup = user::CreateMenu();
  for (const ole::OLEVERB& verb : verbs) {
    user::AppendMenu(popup, {verb.name, place.firstCommand + verb.number});
  }
  if (addsConvert && !verbs.empty()) user::AppendMenu(popup, {.flags = user::MF_SEPARATOR});
  if (addsConvert) user::AppendMenu(popup, {"&Convert..."});
  return {.text = text, .popup = popup};
}

}  // namespace

ole::HRESULT SwitchToIcon(ole::IOleObject& object, const ole::METAFILEPICT& icon,
                          ole::DVASPECT& aspect) {
  const ole::Ref<ole::IOleCache> cache = ole::Query<ole::IOleCache>(&object);
  // Without a cache the caller's aspect stays untouched.
  if (!cache) return ole::E_NOINTERFACE;
  aspect = ole::DVASPECT_ICON;
  return cache->SetPicture(ole::DVASPECT_ICON, icon);
}

void AddVerbMenu(ole::IOleObject* object, const VerbMenuPlace& place) {
  const std::vector<user::MenuItem> items = user::GetMenuItems(place.menu);
  // A position outside the menu appends, so the last item is the one of the time before.
  const int last = static_cast<int>(items.size()) - 1;
  // With three items, the positions -1 and 5 both mean index 2. An empty menu gives -1, and
  // nothing is removed.
  const int old = place.position < 0 || place.position > last ? last : place.position;
  if (old >= 0 && items[old].text.ends_with(kObjectSuffix)) {
    user::RemoveMenu(place.menu, old);
    // RemoveMenu only detaches a popup, so it has to be destroyed separately.
    user::DestroyMenu(items[old].popup);
  }
  const user::MenuItem item = VerbItem(object, place);
  // An inserted popup belongs to the menu. If the insertion fails nobody owns it, and it is
  // destroyed here.
  if (!user::InsertMenu(place.menu, place.position, item)) user::DestroyMenu(item.popup);
}

void DrawShading(HDC dc, const gdi::Rect& area) {
  const ole::DeviceUnits deviceUnits(dc);
  const gdi::Owned hatch(gdi::CreateHatchBrush(gdi::Hatch::BackwardDiagonal, gdi::kBlack));
  // Leaves what is already drawn visible between the hatch lines.
  gdi::SetBkMode(dc, gdi::BkMode::Transparent);
  gdi::FillRect(dc, area.Normalized(), hatch.get());
}

}  // namespace kxoledlg
