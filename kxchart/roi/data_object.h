#pragma once

#include <functional>
#include <string>

#include "kernel/global_memory.h"
#include "kxchart/graph/pool_object.h"
#include "kxchart/roi/control.h"
#include "kxchart/roi/facility.h"
#include "kxchart/roi/interfaces.h"
#include "kxchart/roi/shared_menu.h"
#include "kxoledlg/dialogs.h"

namespace kxchart::roi {

enum class ObjectKind : bool { Embedded, Linked };

/// What the window of an object that is active in place carries while its focus is reported.
struct SubclassBlock {
  KXOLEDATAOBJECT* owner = nullptr;
  user::WindowProc replaced = nullptr;
};

/// The container's side of one embedded or linked object.
///
/// The object holds references to the member interfaces, and the host may empty the control in the
/// middle of any request. So the control tears its data object down at once, the memory goes with
/// the last reference, and whoever calls an operation holds a reference through it.
class KX_EXPORTED KXOLEDATAOBJECT final : public PoolObject {
 public:
  /// Comes with one reference, and without an object until one of the creations succeeds.
  KXOLEDATAOBJECT(const Pool& pool, KXOLECONTROL& control);

  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result);
  uint32_t AddRef();
  uint32_t Release();

  /// Deselects and closes the object, unsaved, and forgets the control.
  void TearDown();
  bool IsTornDown() const { return control_ == nullptr; }

  /// After the teardown, one without a callback.
  const Host& host() const;

  // Making and loading. A new object goes into the control's member of its storage, which is not
  // touched unless the object could be made, or else into a temporary storage.

  Facility CreateFromClassName(std::string_view progId);
  Facility CreateFromDialog(const kxoledlg::InsertObjectBlock& block);
  Facility CreateFromFile(std::string_view file, std::string_view item, ObjectKind kind);
  Facility CreateFromData(ole::IDataObject& data, ObjectKind kind);
  Facility CreateFromPasteSpecial(const kxoledlg::PasteSpecialBlock& block);
  Facility CreateFromBlob(std::string_view image);
  Facility Open(std::string_view file, bool convert);
  Facility OpenFromStorage();

  // Saving

  const ole::Ref<ole::IStorage>& storage() const { return storage_; }
  void SetStorage(ole::Ref<ole::IStorage> storage) { storage_ = std::move(storage); }

  /// Takes a member of another storage as the object's own. A failure keeps the old one.
  Facility Reopen(ole::IStorage& parent, std::string_view name);

  /// Saves into the object's own storage and commits that.
  Facility Save(bool sameAsLoad);

  /// Saves into any storage, without a commit.
  Facility WriteTo(ole::IStorage& storage, bool sameAsLoad) const {
    return SaveObject(*object_, storage, sameAsLoad);
  }

  /// Gives the image of a compound file that holds the object.
  Facility SaveToHGlobal(kernel::UniqueGlobal& image) const;

  // Showing and using

  void SetHostNames(std::string_view application, std::string_view object);
  Facility Activate(ActivateParams& params);
  Facility AddVerbsToMenu(const SelectParams& params) const;
  Facility Select(const SelectParams& params);
  Facility Draw(DrawParams& params);
  void Repaint() const;
  ole::HRESULT OnShowWindow(bool shown);

  /// Offers the host a rectangle of the object's own size, if it follows that.
  void UpdateExtentFromObject();

  Facility ClipboardCopy() const;
  Facility DoDragDrop();
  bool IsBeingDragged() const { return dragging_; }

  /// Each is empty when there is none.
  std::string ClassName(ole::UserClassType form) const;
  std::string LinkSourceName() const;

  /// Starts the object and hands its automation interface to the dispatcher, which may be null.
  Facility UpdateDispatcher(KXROIDISPATCHER* dispatcher) const;

  // In-place activation: what the object asks

  ole::HRESULT CanInPlaceActivate() const;
  ole::HRESULT OnInPlaceActivate();
  ole::HRESULT OnInPlaceDeactivate();
  ole::HRESULT GetWindowContext(ole::WindowContext& context);

  /// Serves the frame and the document window alike.
  ole::HRESULT SetActiveObject(ole::IOleInPlaceActiveObject* object);

  ole::HRESULT FrameGetBorder(gdi::Rect& border) const;
  ole::HRESULT FrameRequestBorderSpace(const ole::BORDERWIDTHS* widths) const;
  ole::HRESULT FrameSetBorderSpace(const ole::BORDERWIDTHS* widths) const;
  ole::HRESULT UIWindowGetBorder(gdi::Rect& border) const;
  ole::HRESULT UIWindowRequestBorderSpace(const ole::BORDERWIDTHS* widths) const;
  ole::HRESULT UIWindowSetBorderSpace(const ole::BORDERWIDTHS* widths) const;
  ole::HRESULT FrameInsertMenus(HMENU shared, ole::OLEMENUGROUPWIDTHS& widths);
  ole::HRESULT FrameSetMenu(HMENU shared, const ole::MenuDescriptor* descriptor, HWND activeWindow);
  ole::HRESULT FrameRemoveMenus(HMENU shared);

  // In-place activation: what the host asks

  Facility InPlaceDeactivate();
  bool PointInIPWindow(gdi::Point point) const;
  Facility WindowActivated(bool isFrame, bool activated) const;
  Facility ResizeBorder(bool isFrame, RECT& border);
  Facility SetObjectRects(const gdi::Rect& position, const gdi::Rect& clip) const;
  bool TranslateAccelerator(const user::MSG& message) const;

  // For the link dialogs. Each fails for any other link, and for an embedded object.

  static constexpr kxoledlg::LinkId kOnlyLink = 1;

  ole::HRESULT SetLinkSource(kxoledlg::LinkId link, std::string_view displayName, size_t fileLength,
                             bool validate);
  ole::HRESULT GetLinkSource(kxoledlg::LinkId link, kxoledlg::LinkSource& source) const;
  ole::HRESULT UpdateLink(kxoledlg::LinkId link) const;
  ole::HRESULT CancelLink(kxoledlg::LinkId link) const;
  ole::HRESULT SetLinkUpdateOptions(kxoledlg::LinkId link, uint32_t option) const;
  ole::HRESULT GetLinkUpdateOptions(kxoledlg::LinkId link, uint32_t& option) const;

 private:
  using Maker = std::function<Facility(ole::IStorage&, ole::Ref<ole::IOleObject>&)>;

  Facility Create(Facility noMember, const Maker& make);
  Facility Load(ole::Ref<ole::IStorage> storage, Facility failure);
  void Take(ole::Ref<ole::IOleObject> object, ole::Ref<ole::IStorage> storage);
  void Connect(bool resize);
  void ShowAsIcon(const std::optional<ole::METAFILEPICT>& icon);

  /// Takes the aspect from the control, and gives an object that lacks an icon that of its class.
  void UpdateIconAspect();

  /// Gives an object that asks for it the size of the control.
  void ResizeIfRecompose();

  static void EnsureRunning(ole::IOleObject& object);
  static Facility SaveObject(ole::IOleObject& object, ole::IStorage& storage, bool sameAsLoad);

  /// Updates an automatic link, and lets the user repair one whose source is gone. Fails only
  /// when the host does not name the control's window, which the dialogs need.
  Facility SetupLink();
  bool Has(kxoledlg::LinkId link) const { return link == kOnlyLink && link_; }

  void SubClassIPWindow(HWND window);
  void UndoSubclass();

  KXOLECONTROL* control_;
  uint32_t references_ = 1;

  KXIADVISESINK adviseSink_{*this};
  KXIOLECLIENTSITE clientSite_{*this};
  KXIOLEINPLACEFRAME inPlaceFrame_{*this};
  KXIOLEINPLACEUIWINDOW inPlaceUiWindow_{*this};
  KXIOLEINPLACESITE inPlaceSite_{*this};
  KXIOLEDROPSOURCE dropSource_{*this};
  KXIOLEUILINKCONTAINER linkContainer_{*this};

  // The object stays beyond the teardown, closed, for the operation that was under way.
  ole::Ref<ole::IOleObject> object_;
  ole::Ref<ole::IOleLink> link_;  ///< Null for an embedded object.
  ole::Ref<ole::IViewObject> view_;
  ole::Ref<ole::IStorage> storage_;
  ole::Connection connection_ = 0;

  ole::DVASPECT aspect_ = ole::DVASPECT_CONTENT;
  gdi::Rect extent_;  ///< In pixels of the document window.
  uint32_t miscStatus_ = 0;
  std::optional<SelectParams> selection_;  ///< While the object is selected.
  bool drawing_ = false;
  bool dragging_ = false;
  bool openInServer_ = false;
  bool sourceAvailable_ = false;

  ole::Ref<ole::IOleInPlaceObject> inPlaceObject_;
  ole::Ref<ole::IOleInPlaceActiveObject> activeObject_;
  HWND inPlaceWindow_ = nullptr;
  HWND subclassed_ = nullptr;
  SubclassBlock subclass_;
  SharedMenu menu_;
  bool inPlaceActive_ = false;
  bool deactivating_ = false;
  bool lockedRunning_ = false;
};

}  // namespace kxchart::roi
