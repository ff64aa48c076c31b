/*
 * Gives the host plain functions over storage and stream handles, and packs each outcome into one
 * result with a facility and a user code. Operations on an object go through Perform, and those
 * that need an open stream pass OnOpenStream first, which keeps a closed one from being used.
 * Storages are counted, so destroying a handle may leave the object alive, whereas a stream is
 * deleted at once.
 */
#include "kxchart/roi/export_frame.h"
#include "kxchart/roi/roi_stream.h"

using namespace kxchart::roi;
using enum Facility;

namespace {

const UserCodes kStorageCodes = {{StorageNotOpen, -1}};
// The host tells failures apart by these numbers: deleting a member that does not exist gives
// MemberNotFound with -2.
const UserCodes kMemberCodes = {{StorageNotOpen, -1},  {MemberNotFound, -2},
                                {OutOfResources, -3},  {MemberAccessDenied, -4},
                                {StorageReverted, -5}, {DuplicateMember, -6}};

/// The body of an export that needs an open stream.
template <typename Operation, typename... Records>
RoiResult OnOpenStream(HROISTREAM stream, Operation operation, Records*... records) {
  // A null handle does not count as closed. It goes on to Perform, so it is not reported as
  // StreamNotOpen.
  const bool isClosed = stream != nullptr && !stream->IsOpen();
  // The operation must not run on a closed stream, since the stream's methods use their pointer
  // untested. The records stay untouched then, so a transfer keeps the count that the host left in
  // it.
  return Pack(isClosed ? StreamNotOpen : Perform(stream, operation, records...),
              {{StreamNotOpen, -1}, {ReadFailed, -2}, {WriteFailed, -2}});
}

}  // namespace

RoiResult KXROI_STORAGECREATE(uint32_t /*reserved*/, HROISTORAGE* storage) {
  return CreateHandle(storage, StorageNotAllocated, kGeneralFailure);
}

RoiResult KXROI_STORAGEDESTROY(HROISTORAGE storage) {
  if (storage == nullptr) return Pack(NullStorage);
  // Gives up the host's reference only. With one stream still open in the storage the count falls
  // from 2 to 1, and the storage closes when that stream does. The last release runs Close, which
  // is why the call is guarded.
  return kernel::Guarded(Pack(OutOfResources), [&] { return PackCount(storage->Release()); });
}

RoiResult KXROI_STORAGECLEAR(HROISTORAGE storage) {
  // Closes without saving, unlike KXROI_STORAGECLOSE.
  return Pack(Perform(storage, &KXROISTORAGE::Close));
}

RoiResult KXROI_STORAGEOPEN(HROISTORAGE storage, StorageOpenParams* params) {
  return Pack(Perform(storage, &KXROISTORAGE::Open, params),
              {{NotAStorage, -1}, {ParentNotOpen, -2}, {StorageOpenFailed, -3}});
}

RoiResult KXROI_STORAGESAVE(HROISTORAGE storage) {
  return Pack(Perform(storage, &KXROISTORAGE::Save), kStorageCodes);
}

RoiResult KXROI_STORAGESAVEAS(HROISTORAGE storage, const StorageSaveAsParams* params) {
  const UserCodes codes = {{StorageNotOpen, -1},    {SaveAsBadName, -2},  {SaveAsTargetNotOpen, -3},
                           {SaveAsExists, -4},      {SaveAsNoMemory, -5}, {SaveAsTooManyFiles, -6},
                           {SaveAsAccessDenied, -7}};
  return Pack(Perform(storage, &KXROISTORAGE::SaveAs, params), codes);
}

RoiResult KXROI_STORAGECLOSE(HROISTORAGE storage) {
  const auto saveAndClose = [](KXROISTORAGE& open) {
    // Closing can make children give up their references on this storage, so one is held here
    // until Close has returned.
    const ole::Ref keptAlive(&open);
    const Facility saved = open.Save();
    // A failed save leaves the storage open, and the host can try again or save elsewhere.
    return Failed(saved) ? saved : open.Close();
  };
  return Pack(Perform(storage, saveAndClose), kStorageCodes);
}

RoiResult KXROI_STORAGEHASCHANGED(HROISTORAGE storage, int16_t* changed) {
  if (storage == nullptr) return Pack(NullStorage);
  if (changed == nullptr) return Pack(NullChangedFlag);
  *changed = 0;
  return Pack(Ok);
}

RoiResult KXROI_STORAGEMEMBEREXISTS(HROISTORAGE storage, const char* name, int16_t* exists) {
  // Perform turns a record pointer into the reference that a method takes. MemberExists takes
  // plain pointers, so the lambda passes them on as they are, null included. The same goes for
  // delete and rename.
  const auto find = [&](KXROISTORAGE& open) { return open.MemberExists(name, exists); };
  return Pack(Perform(storage, find), kStorageCodes);
}

RoiResult KXROI_STORAGEMEMBERDELETE(HROISTORAGE storage, const char* name) {
  const auto remove = [&](KXROISTORAGE& open) { return open.MemberDelete(name); };
  return Pack(Perform(storage, remove), kMemberCodes);
}

RoiResult KXROI_STORAGEMEMBERRENAME(HROISTORAGE storage, const char* oldName, const char* newName) {
  const auto rename = [&](KXROISTORAGE& open) { return open.MemberRename(oldName, newName); };
  return Pack(Perform(storage, rename), kMemberCodes);
}

RoiResult KXROI_STORAGEMEMBERLISTBOX(HROISTORAGE storage, const MemberListParams* params) {
  return Pack(Perform(storage, &KXROISTORAGE::MemberListBox, params));
}

int16_t KXROI_STORAGESYSGETDOCNAME(RunCallRecord* call, int16_t) {
  return ServeText<KXROISTORAGE>(call, &KXROISTORAGE::name);
}

RoiResult KXROI_STREAMCREATE(HROISTREAM* stream) {
  return CreateHandle(stream, StreamNotAllocated, kGeneralFailure);
}

RoiResult KXROI_STREAMDESTROY(HROISTREAM stream) {
  // Works on an open stream too: its members are destroyed in reverse order, so the stream goes
  // first and the link to the storage last. That may end a storage whose handle the host has
  // already destroyed.
  kxcore::Delete(stream);
  return Pack(stream == nullptr ? NullStream : Ok);
}

RoiResult KXROI_STREAMOPEN(HROISTREAM stream, const StreamOpenParams* params) {
  // Opening a handle twice without a close gives -3. A missing stream gives -1, but with write
  // access only if it could not be created either.
  const UserCodes codes = {{StreamNotFound, -1},     {StreamExists, -2},
                           {StreamAlreadyOpen, -3},  {StreamStorageNotOpen, -4},
                           {StreamAccessDenied, -5}, {BadStreamName, -6}};
  return Pack(Perform(stream, &KXROISTREAM::Open, params), codes);
}

// A second close answers StreamNotOpen with -1.
RoiResult KXROI_STREAMCLOSE(HROISTREAM stream) { return OnOpenStream(stream, &KXROISTREAM::Close); }

RoiResult KXROI_STREAMREAD(HROISTREAM stream, StreamTransfer* transfer) {
  return OnOpenStream(stream, &KXROISTREAM::Read, transfer);
}

RoiResult KXROI_STREAMWRITE(HROISTREAM stream, StreamTransfer* transfer) {
  return OnOpenStream(stream, &KXROISTREAM::Write, transfer);
}

RoiResult KXROI_STREAMSEEK(HROISTREAM stream, const StreamSeekParams* params) {
  return OnOpenStream(stream, &KXROISTREAM::Seek, params);
}

RoiResult KXROI_STREAMINFO(HROISTREAM stream, uint32_t* size) {
  return KXROI_STREAMLENGTH(stream, size);
}

RoiResult KXROI_STREAMLENGTH(HROISTREAM stream, uint32_t* size) {
  return OnOpenStream(stream, &KXROISTREAM::Length, size);
}

int16_t KXROI_STREAMSYSGETNAME(RunCallRecord* call, int16_t) {
  // Close leaves the name alone, so this still answers the last opened name for a closed stream.
  return ServeText<KXROISTREAM>(call, &KXROISTREAM::name);
}
