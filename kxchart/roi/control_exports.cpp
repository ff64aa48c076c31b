/*
 * Exposes a control to its host as plain exported functions. Many run a method of the control or,
 * through OnObject, of the object in it, and pack the resulting Facility with a table that gives
 * expected outcomes a user code. Slow operations go through PerformWaiting, and answers come back
 * through Report or AskObject. A later group returns the bare Facility instead, and the last
 * functions serve scripts, which pass a call record. A handle comes from KXROI_CONTROLCREATE and
 * is dead after KXROI_CONTROLDESTROY.
 */
#include "kernel/ascii.h"
#include "kxchart/roi/export_frame.h"
#include "kxchart/roi/ole_control.h"
#include "user/icon.h"

using namespace kxchart::roi;
using enum Facility;

namespace {

using Control = KXOLECONTROL;
using DataObject = KXOLEDATAOBJECT;
using Setting = int16_t KXROICONTROL::Settings::*;

// A pair names a result and the user code that Pack gives it. Hosts see these codes, and where two
// results share one, as in the next table, the code does not tell them apart.
const UserCodes kObjectCodes = {{NoObject, -1}};
const UserCodes kObjectOrControlCodes = {{NoObject, -1}, {NullControl, -1}};
// Cancelling has a positive code, which sets it apart from the failures below zero.
const UserCodes kPasteCodes = {{ClipboardEmpty, -1}, {PasteDialogFailed, -1}, {DialogCancelled, 1}};

// Functions that return this give the facility's own number and no user code, so a host must not
// read it like a packed result.
RoiResult Raw(Facility result) { return static_cast<RoiResult>(result); }

RoiResult PackCopyResult(Facility result) {
  constexpr int16_t kCopyFailure = -2;
  // Failures without a pair of their own are to become -2, so a null control is listed to keep the
  // general code.
  return Pack(result, {{NoObject, -1}, {NullControl, kGeneralFailure}}, kCopyFailure);
}

/// Turns an operation of the data object into one of its control.
template <typename Operation>
auto OnObject(Operation operation) {
  return [=](Control& control, auto&... records) {
    // The local reference keeps the object alive during the operation, even if the control lets go
    // of it meanwhile. An empty control answers NoObject, and the operation does not run.
    const ole::Ref<DataObject> object = control.object();
    return object ? std::invoke(operation, *object, records...) : NoObject;
  };
}

template <typename... Arguments>
Facility PerformWaiting(Arguments... arguments) {
  // The cursor object lives until Perform has returned, so the hourglass covers the whole
  // operation and ends on every way out.
  const user::WaitCursor hourglass;
  return Perform(arguments...);
}

/// The body of an export that stores one value.
template <typename Getter>
Facility Report(HROICONTROL control, int16_t* answer, Getter get) {
  // The lambda takes a reference where the caller has a pointer. Perform does the dereferencing,
  // so nothing is stored unless it runs the lambda.
  const auto store = [&](Control& asked, int16_t& value) {
    value = get(asked);
    return Ok;
  };
  return Perform(control, store, answer);
}

RoiResult GetSetting(HROICONTROL control, Setting setting, int16_t* value) {
  return Pack(Report(control, value, [&](Control& asked) { return asked.settings().*setting; }));
}

RoiResult SetSetting(HROICONTROL control, Setting setting, int16_t value) {
  // This bypasses Perform, so the null check is made by hand. The value is stored as it comes, and
  // nothing is repainted.
  if (control != nullptr) control->settings().*setting = value;
  return Pack(control != nullptr ? Ok : NullControl);
}

/// The body of an export that answers a question about the object with 1 or 0.
template <typename Question>
int16_t AskObject(HROICONTROL control, Question question) {
  const ole::Ref<DataObject> object = control != nullptr ? control->object() : nullptr;
  // A null handle and an empty control both answer 0, as does a question that Guarded has to cut
  // short, so a host cannot tell these from a plain no.
  return object && kernel::Guarded(false, [&] { return question(*object); });
}

bool CanPaste(const Control& control) {
  // The setting is tested first, so the clipboard is not opened at all when embedding is off.
  return control.AllowsEmbedding() && Control::ClipboardOffers(ObjectKind::Embedded);
}

bool CanPasteLink(const Control& control) {
  return control.AllowsLinks() && Control::ClipboardOffers(ObjectKind::Linked);
}

bool CanPasteSpecial(const Control& control) { return CanPaste(control) || CanPasteLink(control); }

RoiResult Paste(HROICONTROL control, ObjectKind kind) {
  const auto paste = [&](Control& target) { return target.ClipboardPaste(kind); };
  return Pack(PerformWaiting(control, paste), kPasteCodes);
}

/// An empty control has no image, which is no failure.
Facility GetBinary(Control& control, kernel::UniqueGlobal& image) {
  return control.object() ? control.object()->SaveToHGlobal(image) : Ok;
}

bool GetObjectData(kxrun::ScriptContext& context, Control& control) {
  kernel::UniqueGlobal image;
  if (Failed(GetBinary(control, image))) return false;
  // The image is freed on return, so the script gets a copy from its context's pool. A pointer to
  // the image's own bytes would dangle.
  const RunBlob* blob = kxrun::CopyBlob(context.Pool(), kernel::GlobalBytes(image.get()));
  if (blob != nullptr) context.SetReturnValue(kxrun::PointerValue(kRunTypeBlob, blob));
  return blob != nullptr;
}

int16_t ServeClassName(RunCallRecord* call, ole::UserClassType form) {
  return ServeText<Control>(call, [&](Control& control) {
    return control.object() ? control.object()->ClassName(form) : "";
  });
}

}  // namespace

RoiResult KXROI_CONTROLCREATE(const ControlCreateParams* params, HROICONTROL* control) {
  // Tested here because the record is dereferenced for the call to CreateHandle.
  if (params == nullptr) return Pack(NullRecord);
  return CreateHandle(control, ControlNotAllocated, kGeneralFailure, *params);
}

RoiResult KXROI_CONTROLDESTROY(HROICONTROL control) {
  return Pack(Perform(control, [](Control& ending) {
    // Ownership is taken before Close, so the control is deleted when the lambda ends, however
    // Close leaves it. Close itself still runs on a whole control, and nothing may use `ending`
    // after the lambda.
    const kxcore::PoolPtr<Control> owned(&ending);
    ending.Close();
    return Ok;
  }));
}

RoiResult KXROI_CONTROLCLEAR(HROICONTROL control) {
  return Pack(PerformWaiting(control, &Control::Clear));
}

RoiResult KXROI_CONTROLOPEN(HROICONTROL control, const ControlOpenParams* params) {
  return Pack(PerformWaiting(control, &Control::Open, params),
              {{Ole1FileNotFound, -1}, {NotACompoundFile, -1}, {ControlStorageNotOpen, -2}});
}

RoiResult KXROI_CONTROLINSERT(HROICONTROL control, const ControlInsertParams* params) {
  return Pack(Perform(control, &Control::Insert, params),
              {{FileNotFound, -1}, {ItemNotFound, -2}, {DialogCancelled, 1}});
}

RoiResult KXROI_CONTROLINSERTCLASS(HROICONTROL control, const ControlInsertClassParams* params) {
  return Pack(PerformWaiting(control, &Control::InsertClass, params), {{BadInsertClass, -1}});
}

RoiResult KXROI_CONTROLSAVE(HROICONTROL control) {
  const auto save = [](Control& saved) { return saved.Save(); };
  return Pack(PerformWaiting(control, save), kObjectOrControlCodes);
}

RoiResult KXROI_CONTROLSAVEAS(HROICONTROL control, const ControlSaveAsParams* params) {
  return Pack(
      PerformWaiting(control, &Control::SaveAs, params),
      {{NoObject, -1}, {StorageNotOpen, -2}, {SaveAsBadName, -3}, {SaveAsTargetNotOpen, -4}});
}

RoiResult KXROI_CONTROLACTIVATE(HROICONTROL control, ActivateParams* params) {
  // Each way in which a verb can fail keeps its own code, so a host can tell an invalid verb (-2)
  // from one that is refused for now (-5).
  const UserCodes codes = {
      {NoObject, -1}, {InvalidVerb, -2}, {VerbNotImplemented, -3}, {NoVerbs, -4}, {VerbNotNow, -5}};
  return Pack(PerformWaiting(control, OnObject(&DataObject::Activate), params), codes);
}

RoiResult KXROI_CONTROLADDVERBSTOMENU(HROICONTROL control, const SelectParams* params) {
  return Pack(PerformWaiting(control, OnObject(&DataObject::AddVerbsToMenu), params), kObjectCodes);
}

RoiResult KXROI_CONTROLSELECT(HROICONTROL control, const SelectParams* params) {
  return Pack(Perform(control, OnObject(&DataObject::Select), params), kObjectOrControlCodes);
}

RoiResult KXROI_CONTROLSHOW(HROICONTROL control, DrawParams* params) {
  return Pack(Perform(control, OnObject(&DataObject::Draw), params));
}

RoiResult KXROI_CONTROLCANPASTE(HROICONTROL control, int16_t* can) {
  return Pack(Report(control, can, CanPaste));
}

RoiResult KXROI_CONTROLCANPASTELINK(HROICONTROL control, int16_t* can) {
  return Pack(Report(control, can, CanPasteLink));
}

RoiResult KXROI_CONTROLCANPASTESPECIAL(HROICONTROL control, int16_t* can) {
  return Pack(Report(control, can, CanPasteSpecial));
}

RoiResult KXROI_CONTROLCLIPBOARDCUT(HROICONTROL control) {
  // A cut is a copy followed by clearing the control, and so reports its failures with the codes
  // of a copy.
  return PackCopyResult(PerformWaiting(control, &Control::ClipboardCut));
}

RoiResult KXROI_CONTROLCLIPBOARDCOPY(HROICONTROL control) {
  return PackCopyResult(PerformWaiting(control, OnObject(&DataObject::ClipboardCopy)));
}

RoiResult KXROI_CONTROLCLIPBOARDPASTE(HROICONTROL control) {
  return Paste(control, ObjectKind::Embedded);
}

RoiResult KXROI_CONTROLCLIPBOARDPASTELINK(HROICONTROL control) {
  return Paste(control, ObjectKind::Linked);
}

RoiResult KXROI_CONTROLCLIPBOARDPASTESPECIAL(HROICONTROL control, const HWND* owner) {
  return Pack(PerformWaiting(control, &Control::PasteSpecial, owner), kPasteCodes);
}

RoiResult KXROI_CONTROLDODRAGDROP(HROICONTROL control) {
  // The positive codes are outcomes and not failures: 1 for a cancelled drag, 2 for a move, after
  // which the control may already have been cleared.
  return Pack(Perform(control, &Control::DoDragDrop),
              {{NoObject, -1}, {DragCancelled, 1}, {DragMoved, 2}});
}

RoiResult KXROI_CONTROLSETISDROPTARGET(HROICONTROL control, int16_t isTarget) {
  return Pack(
      Perform(control, [&](Control& target) { return target.SetIsDropTarget(isTarget != 0); }));
}

RoiResult KXROI_CONTROLGETDISPLAYTYPE(HROICONTROL control, int16_t* type) {
  return GetSetting(control, &Control::Settings::displayType, type);
}

RoiResult KXROI_CONTROLSETDISPLAYTYPE(HROICONTROL control, int16_t type) {
  return Pack(Perform(control, [&](Control& shown) {
    // The exchange stores the new type and yields the old one. Going from 0 to 1 repaints a
    // control that holds an object; setting 1 again, or changing an empty control, paints nothing.
    const bool changed = std::exchange(shown.settings().displayType, type) != type;
    if (changed && shown.object()) shown.Repaint();
    return Ok;
  }));
}

RoiResult KXROI_CONTROLGETCONTENTSALLOWED(HROICONTROL control, int16_t* contents) {
  return GetSetting(control, &Control::Settings::contentsAllowed, contents);
}

RoiResult KXROI_CONTROLSETCONTENTSALLOWED(HROICONTROL control, int16_t contents) {
  return SetSetting(control, &Control::Settings::contentsAllowed, contents);
}

RoiResult KXROI_CONTROLGETLINKUPDATEOPTIONS(HROICONTROL control, int16_t* option) {
  return GetSetting(control, &Control::Settings::linkUpdateOption, option);
}

RoiResult KXROI_CONTROLSETLINKUPDATEOPTIONS(HROICONTROL control, int16_t option) {
  return SetSetting(control, &Control::Settings::linkUpdateOption, option);
}

RoiResult KXROI_CONTROLINPLACEDEACTIVATE(HROICONTROL control) {
  return Pack(Perform(control, OnObject(&DataObject::InPlaceDeactivate)));
}

RoiResult KXROI_CONTROLINPLACEWINDOWACTIVATED(HROICONTROL control, int16_t isFrame,
                                              int16_t activated) {
  const auto tell = [&](DataObject& object) {
    return object.WindowActivated(isFrame != 0, activated != 0);
  };
  return Pack(Perform(control, OnObject(tell)));
}

RoiResult KXROI_CONTROLINPLACERESIZEBORDER(HROICONTROL control, int16_t isFrame, RECT* border) {
  // The rectangle is a non-const reference, so the object can change the caller's border in place.
  const auto resize = [&](DataObject& object, RECT& rect) {
    return object.ResizeBorder(isFrame != 0, rect);
  };
  return Pack(Perform(control, OnObject(resize), border));
}

RoiResult KXROI_CONTROLINPLACESETOBJECTRECTS(HROICONTROL control, const RECT* position,
                                             const RECT* clip) {
  const auto move = [](DataObject& object, const RECT& newPosition, const RECT& newClip) {
    return object.SetObjectRects(Widened(newPosition), Widened(newClip));
  };
  return Pack(Perform(control, OnObject(move), position, clip));
}

int16_t KXROI_CONTROLINPLACETRANSLATEACCEL(HROICONTROL control, const KxMessage* message) {
  return AskObject(control, [&](DataObject& object) {
    // AskObject does not pass records through Perform, so the message pointer is tested here.
    // Without a message the answer is 0.
    return message != nullptr && object.TranslateAccelerator(*message);
  });
}

int16_t KXROI_CONTROLPOINTINIPWINDOW(HROICONTROL control, int16_t x, int16_t y) {
  return AskObject(control, [&](DataObject& object) { return object.PointInIPWindow({x, y}); });
}

RoiResult KXROI_CONTROLSETNOTIFY(HROICONTROL control, NotifyCallback notify, void* userData) {
  if (control != nullptr) control->SetHost({notify, userData});
  return Raw(control != nullptr ? Ok : NullControl);
}

RoiResult KXROI_CONTROLSETDISPLAYNAME(HROICONTROL control, const char* name) {
  return Raw(Perform(control, [&](Control& named) {
    named.SetContainerObjectName(kernel::View(name));
    return Ok;
  }));
}

RoiResult KXROI_CONTROLHASBINARY(HROICONTROL control, int16_t* hasObject) {
  // An empty control is a valid answer here, namely 0, and not the failure NoObject.
  return Raw(Report(control, hasObject, [](Control& asked) { return !!asked.object(); }));
}

RoiResult KXROI_CONTROLGETBINARY(HROICONTROL control, BinaryBlob* blob) {
  const auto get = [](Control& source, BinaryBlob& filled) {
    // Emptied first, so that a failure leaves no stale handle for KXROI_CONTROLFREEBINARY to free.
    filled = {};
    kernel::UniqueGlobal image;
    if (const Facility result = GetBinary(source, image); Failed(result)) return result;
    const auto size = static_cast<uint32_t>(kernel::GlobalSize(image.get()));
    // A braced list is evaluated from left to right, so the block is locked through `image` before
    // release() gives it up. From then on the host owns the memory, until it passes the record to
    // KXROI_CONTROLFREEBINARY.
    filled = {kernel::GlobalLock(image.get()), size, image.release()};
    return Ok;
  };
  return Raw(Perform(control, get, blob));
}

RoiResult KXROI_CONTROLFREEBINARY(HROICONTROL control, BinaryBlob* blob) {
  const auto free = [](Control&, BinaryBlob& freed) {
    // The record is cleared as its handle is taken out, so a second call with the same record does
    // not free the block twice.
    kernel::GlobalFree(std::exchange(freed, {}).handle);
    return Ok;
  };
  return Raw(Perform(control, free, blob));
}

RoiResult KXROI_CONTROLSETBINARY(HROICONTROL control, const RunBlob* blob) {
  const auto set = [](Control& target, const RunBlob& data) { return target.SetObjectData(&data); };
  return Raw(Perform(control, set, blob));
}

int16_t KXROI_CONTROLSYSGETCLASSLONGNAME(RunCallRecord* call, int16_t) {
  return ServeClassName(call, ole::UserClassType::Full);
}

int16_t KXROI_CONTROLSYSGETCLASSSHORTNAME(RunCallRecord* call, int16_t) {
  return ServeClassName(call, ole::UserClassType::Short);
}

int16_t KXROI_CONTROLSYSGETDOCFILENAME(RunCallRecord* call, int16_t) {
  return ServeText<Control>(call, &Control::DocFileName);
}

int16_t KXROI_CONTROLSYSGETLINKITEM(RunCallRecord* call, int16_t) {
  return ServeText<Control>(call, [](Control& control) {
    return control.object() ? control.object()->LinkSourceName() : "";
  });
}

int16_t KXROI_CONTROLSYSGETOBJECTDATA(RunCallRecord* call, int16_t) {
  return ServeScript<Control>(call, GetObjectData);
}

int16_t KXROI_CONTROLSYSSETOBJECTDATA(RunCallRecord* call, int16_t) {
  return ServeScript<Control>(call, [](kxrun::ScriptContext& context, Control& control) {
    const RunValue* blob = context.LastArgument();
    // A null value is let through like a blob. Any other type, or a call without arguments, is
    // refused here, and the cast to RunBlob below relies on that.
    if (blob == nullptr || (blob->type != kRunTypeBlob && !kxrun::IsNull(*blob))) return false;
    return !Failed(control.SetObjectData(static_cast<const RunBlob*>(kxrun::ValueData(*blob))));
  });
}
