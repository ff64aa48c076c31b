#pragma once

#include <functional>

#include "kxchart/roi/data_object.h"
#include "kxchart/roi/roi_control.h"
#include "kxchart/roi/roi_storage.h"

namespace kxchart::roi {

/// A control with its object: how one gets in, where it is kept, and how it leaves.
class KX_EXPORTED KXOLECONTROL final : public KXROICONTROL {
 public:
  static constexpr Facility kNullHandle = Facility::NullControl;
  static constexpr auto kInstanceSelector = kxrun::InstanceSelector::Control;

  KXOLECONTROL(KXAPPLICATION& application, const ControlCreateParams& params);
  ~KXOLECONTROL() override;

  /// Null while the control is empty. The reference keeps it alive while the host is called.
  ole::Ref<KXOLEDATAOBJECT> object() const { return object_; }

  /// The storage that the control is attached to; null when there is none or it is closed.
  ole::IStorage* GetOleStorage() const;

  /// The object's member of that storage.
  std::string_view objectName() const { return objectName_; }

  /// The name of the storage that holds the object, or of the file that it was opened from.
  std::string_view DocFileName() const;

  /// Leaves the storage and closes the object, unsaved.
  void Close();

  /// Closes, tells the host so, and answers what the host answers.
  Facility Clear();

  Facility Open(const ControlOpenParams& params);
  Facility Insert(const ControlInsertParams& params);
  Facility InsertClass(const ControlInsertClassParams& params);
  Facility SetObjectData(const RunBlob* blob);

  Facility Save(bool sameAsLoad = true);
  Facility SaveAs(const ControlSaveAsParams& params);

  /// Moves the object to the member of its name in another storage, which holds a copy of it.
  Facility Reopen(ole::IStorage& parent);

  static bool ClipboardOffers(ObjectKind kind);
  Facility ClipboardCut();
  Facility ClipboardPaste(ObjectKind kind);
  Facility PasteSpecial(HWND owner);
  Facility DoDragDrop();
  Facility SetIsDropTarget(bool isTarget);

  ole::HRESULT DragEnter(ole::IDataObject& data, uint32_t keys, gdi::Point point, uint32_t& effect);
  ole::HRESULT DragOver(uint32_t keys, gdi::Point point, uint32_t& effect);
  ole::HRESULT DragLeave();
  ole::HRESULT Drop(ole::IDataObject& data, uint32_t keys, gdi::Point point, uint32_t& effect);

  Facility UpdateDispatcher() override;
  void Abandon() override;

 private:
  /// Fills a new data object.
  using Filler = std::function<Facility(KXOLEDATAOBJECT&)>;

  enum class HostNames : bool { Leave, Set };

  /// Closes the old object, and puts a new one into the control without a storage.
  Facility Replace(HostNames names, const Filler& fill);

  /// The same into a member of a storage, which may be null. After a failure the host is told once
  /// more that the control is closed.
  Facility ReplaceIn(KXROISTORAGE* storage, std::string_view name, const Filler& fill);

  Facility PutIn(HostNames names, const Filler& fill);
  void DropObject();

  bool IsKeptAt(const KXROISTORAGE* storage, std::string_view name) const;
  Facility SaveToStorage(KXOLEDATAOBJECT& object, KXROISTORAGE& target, std::string_view name);
  Facility SaveToFile(KXOLEDATAOBJECT& object, std::string_view name);

  /// Whether the host lets a drag go on at that point.
  bool Accepts(NotifyCode request, gdi::Point point) const;
  void RevokeDropTarget();

  ole::Ref<KXOLEDATAOBJECT> object_;
  KXROISTORAGE::Link<KXOLECONTROL> storage_{*this};
  PoolString objectName_;
  bool inMember_ = false;  ///< Not so for an object that came while the storage was closed.
  PoolString documentFileName_;
  PoolString ownFile_;  ///< The absolute path of the file that is the object's storage, if any.

  KXIOLEDROPTARGET dropTarget_{*this};
  HWND dropWindow_ = nullptr;  ///< For which the drop target is registered.
  ole::Ref<ole::IDataObject> draggedOver_;
};

}  // namespace kxchart::roi
