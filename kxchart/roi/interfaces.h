// The interfaces through which an object, a drag and the link dialogs call a control back. Each is
// a member of its owner, and only passes calls on to it or to the host.
#pragma once

#include "kxchart/roi/host.h"
#include "kxoledlg/link_container.h"
#include "ole/drag_drop.h"
#include "ole/in_place.h"

namespace kxchart::roi {

class KXOLECONTROL;
class KXOLEDATAOBJECT;

/// Passes a host's answer on to an object; E_FAIL when there was none.
template <typename Value>
ole::HRESULT Deliver(const std::optional<Value>& answer, Value& result) {
  if (answer) result = *answer;
  return answer ? ole::S_OK : ole::E_FAIL;
}

/// A member whose references count as its data object's. Once that is torn down, every call but
/// AddRef and Release fails.
template <typename Implemented>
class KX_EXPORTED DataObjectMember : public Implemented {
 public:
  explicit DataObjectMember(KXOLEDATAOBJECT& owner) : owner_(owner) {}

  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

 protected:
  /// Makes a call on the owner, which lives through it.
  template <typename Call, typename... Arguments>
  ole::HRESULT Forward(Call call, Arguments&&... arguments) const;

  /// Sends a request: S_OK when the host answers 0, else E_FAIL.
  ole::HRESULT Request(NotifyCode code, NotifyData data = {}) const;

  ole::HRESULT GetDocumentWindow(HWND& window) const;

 private:
  KXOLEDATAOBJECT& owner_;
};

class KX_EXPORTED KXIADVISESINK final : public DataObjectMember<ole::IAdviseSink> {
 public:
  using DataObjectMember::DataObjectMember;

  void OnDataChange(const ole::FORMATETC& format, const ole::STGMEDIUM& medium) override;
  void OnViewChange(ole::DVASPECT aspect) override;
  void OnRename(const ole::Moniker& name) override;
  void OnSave() override;
  void OnClose() override;
};

class KX_EXPORTED KXIOLECLIENTSITE final : public DataObjectMember<ole::IOleClientSite> {
 public:
  using DataObjectMember::DataObjectMember;

  ole::HRESULT SaveObject() override;

  /// A control has no name that others could link to, so these two fail.
  ole::HRESULT GetMoniker(std::optional<ole::Moniker>& name) override;
  ole::HRESULT GetContainer(ole::Ref<ole::IOleItemContainer>& container) override;

  ole::HRESULT ShowObject() override;
  ole::HRESULT OnShowWindow(bool shown) override;
  ole::HRESULT RequestNewObjectLayout() override;
};

class KX_EXPORTED KXIOLEINPLACEFRAME final : public DataObjectMember<ole::IOleInPlaceFrame> {
 public:
  using DataObjectMember::DataObjectMember;

  /// Answers itself for every interface that it extends, IUnknown included.
  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;

  ole::HRESULT GetWindow(HWND& window) override;
  ole::HRESULT ContextSensitiveHelp(bool enter) override;
  ole::HRESULT GetBorder(gdi::Rect& border) override;
  ole::HRESULT RequestBorderSpace(const ole::BORDERWIDTHS* widths) override;
  ole::HRESULT SetBorderSpace(const ole::BORDERWIDTHS* widths) override;
  ole::HRESULT SetActiveObject(ole::IOleInPlaceActiveObject* object, const char* name) override;
  ole::HRESULT InsertMenus(HMENU shared, ole::OLEMENUGROUPWIDTHS& widths) override;
  ole::HRESULT SetMenu(HMENU shared, const ole::MenuDescriptor* descriptor,
                       HWND activeWindow) override;
  ole::HRESULT RemoveMenus(HMENU shared) override;
  ole::HRESULT SetStatusText(const char* text) override;
  ole::HRESULT EnableModeless(bool enable) override;
  ole::HRESULT TranslateAccelerator(const user::MSG& message, uint16_t command) override;
};

class KX_EXPORTED KXIOLEINPLACEUIWINDOW final : public DataObjectMember<ole::IOleInPlaceUIWindow> {
 public:
  using DataObjectMember::DataObjectMember;

  /// Answers itself for every interface that it extends, IUnknown included.
  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;

  ole::HRESULT GetWindow(HWND& window) override;
  ole::HRESULT ContextSensitiveHelp(bool enter) override;
  ole::HRESULT GetBorder(gdi::Rect& border) override;
  ole::HRESULT RequestBorderSpace(const ole::BORDERWIDTHS* widths) override;
  ole::HRESULT SetBorderSpace(const ole::BORDERWIDTHS* widths) override;
  ole::HRESULT SetActiveObject(ole::IOleInPlaceActiveObject* object, const char* name) override;
};

class KX_EXPORTED KXIOLEINPLACESITE final : public DataObjectMember<ole::IOleInPlaceSite> {
 public:
  using DataObjectMember::DataObjectMember;

  /// Answers itself for IOleWindow.
  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;

  ole::HRESULT GetWindow(HWND& window) override;
  ole::HRESULT ContextSensitiveHelp(bool enter) override;
  ole::HRESULT CanInPlaceActivate() override;
  ole::HRESULT OnInPlaceActivate() override;
  ole::HRESULT OnUIActivate() override;
  ole::HRESULT GetWindowContext(ole::WindowContext& context) override;
  ole::HRESULT Scroll(gdi::Size extent) override;
  ole::HRESULT OnUIDeactivate(bool undoable) override;
  ole::HRESULT OnInPlaceDeactivate() override;
  ole::HRESULT DiscardUndoState() override;
  ole::HRESULT DeactivateAndUndo() override;

  /// Grants the position without telling the host.
  ole::HRESULT OnPosRectChange(const gdi::Rect& position) override;
};

class KX_EXPORTED KXIOLEUILINKCONTAINER final
    : public DataObjectMember<kxoledlg::IOleUILinkContainer> {
 public:
  using DataObjectMember::DataObjectMember;

  kxoledlg::LinkId GetNextLink(kxoledlg::LinkId link) override;
  ole::HRESULT SetLinkUpdateOptions(kxoledlg::LinkId link, uint32_t option) override;
  ole::HRESULT GetLinkUpdateOptions(kxoledlg::LinkId link, uint32_t& option) override;
  ole::HRESULT SetLinkSource(kxoledlg::LinkId link, std::string_view displayName, size_t fileLength,
                             bool validate) override;
  ole::HRESULT GetLinkSource(kxoledlg::LinkId link, kxoledlg::LinkSource& source) override;
  ole::HRESULT OpenLinkSource(kxoledlg::LinkId link) override;
  ole::HRESULT UpdateLink(kxoledlg::LinkId link) override;
  ole::HRESULT CancelLink(kxoledlg::LinkId link) override;
};

/// A member that is an object by itself, whose count ends nothing.
template <typename Implemented>
class KX_EXPORTED SeparateMember : public Implemented {
 public:
  ole::HRESULT QueryInterface(ole::IID id, ole::IUnknown** result) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

 private:
  uint32_t references_ = 0;
};

class KX_EXPORTED KXIOLEDROPSOURCE final : public SeparateMember<ole::IDropSource> {
 public:
  explicit KXIOLEDROPSOURCE(KXOLEDATAOBJECT& owner) : owner_(owner) {}

  ole::HRESULT QueryContinueDrag(bool escapePressed, uint32_t keys) override;
  ole::HRESULT GiveFeedback(uint32_t effect) override;

 private:
  KXOLEDATAOBJECT& owner_;
};

class KX_EXPORTED KXIOLEDROPTARGET final : public SeparateMember<ole::IDropTarget> {
 public:
  explicit KXIOLEDROPTARGET(KXOLECONTROL& owner) : owner_(owner) {}

  ole::HRESULT DragEnter(ole::IDataObject& data, uint32_t keys, gdi::Point point,
                         uint32_t& effect) override;
  ole::HRESULT DragOver(uint32_t keys, gdi::Point point, uint32_t& effect) override;
  ole::HRESULT DragLeave() override;
  ole::HRESULT Drop(ole::IDataObject& data, uint32_t keys, gdi::Point point,
                    uint32_t& effect) override;

 private:
  KXOLECONTROL& owner_;
};

}  // namespace kxchart::roi
