/*
 * Opens, reads, writes and positions one stream within a host's storage, and turns OLE failures
 * into facility codes. A successful Open stores the stream and links this object to its storage,
 * so the storage stays referenced while the stream is in use. Read, Write, Seek and Length use the
 * stream pointer without testing it, so they may run only between Open and Close.
 */
#include "kxchart/roi/roi_stream.h"

#include "kernel/ascii.h"
#include "kxchart/roi/lookup.h"

namespace kxchart::roi {
namespace {

using enum Facility;
using ole::SeekOrigin;

static_assert(sizeof(StreamSeekParams) == 6);

// A null buffer is accepted when the count is 0, so a transfer of nothing is not refused here.
bool LacksBuffer(const StreamTransfer& transfer) {
  return transfer.buffer == nullptr && transfer.count > 0;
}

}  // namespace

Facility KXROISTREAM::Open(const StreamOpenParams& params) {
  if (stream_) return StreamAlreadyOpen;
  if (params.storage == nullptr) return NullStorage;
  ole::IStorage* storage = params.storage->GetIStorage();
  if (storage == nullptr) return StreamStorageNotOpen;
  const std::optional<ole::Access> access = AccessOf(params.access);
  if (!access) return BadStreamAccess;
  if (params.sharing != kRoiExclusive && params.sharing != kRoiDefault) return BadStreamSharing;

  const std::string_view name = kernel::FieldText(params.name);
  const ole::StorageMode mode{*access};
  ole::HRESULT result = params.create != 0 ? storage->CreateStream(name, mode, stream_)
                                           : storage->OpenStream(name, mode, stream_);
  // Any access but Read creates a missing stream. If that fails too, the first result stands, so
  // the host is told StreamNotFound and not why the creation failed.
  if (result == ole::STG_E_FILENOTFOUND && *access != ole::Access::Read) {
    if (Succeeded(storage->CreateStream(name, mode, stream_))) result = ole::S_OK;
  }
  if (Failed(result)) {
    return Lookup(result,
                  {{ole::STG_E_FILENOTFOUND, StreamNotFound},
                   {ole::STG_E_ACCESSDENIED, StreamAccessDenied},
                   {ole::STG_E_FILEALREADYEXISTS, StreamExists},
                   {ole::STG_E_INVALIDNAME, BadStreamName}},
                  StreamOpenFailed);
  }
  // Reached only on success, so a failed Open keeps the name of the one before.
  name_ = name;
  parent_.MoveTo(params.storage);
  return Ok;
}

Facility KXROISTREAM::Close() {
  // The stream goes before the link, because leaving the storage may drop its last reference and
  // end it.
  stream_ = nullptr;
  parent_.MoveTo(nullptr);
  return Ok;
}

Facility KXROISTREAM::Read(StreamTransfer& transfer) {
  transfer.done = 0;
  if (LacksBuffer(transfer)) return ReadFailed;
  const std::span buffer(static_cast<char*>(transfer.buffer), transfer.count);
  return Failed(stream_->Read(buffer, transfer.done)) ? ReadFailed : Ok;
}

Facility KXROISTREAM::Write(StreamTransfer& transfer) {
  transfer.done = 0;
  if (LacksBuffer(transfer)) return WriteFailed;
  const std::string_view bytes(static_cast<const char*>(transfer.buffer), transfer.count);
  if (Failed(stream_->Write(bytes))) return WriteFailed;
  // The count is all or nothing: 10 bytes give 10 on success and 0 on failure. Read differs, as
  // the stream itself sets the number there.
  transfer.done = transfer.count;
  return Ok;
}

Facility KXROISTREAM::Seek(const StreamSeekParams& params) {
  const auto origin =
      Lookup<int, std::optional<SeekOrigin>>(params.origin,
                                             {{kRoiFromStart, SeekOrigin::Start},
                                              {kRoiDefault, SeekOrigin::Start},
                                              {kRoiFromCurrent, SeekOrigin::Current},
                                              {kRoiFromEnd, SeekOrigin::End}},
                                             std::nullopt);
  if (!origin) return BadSeekOrigin;
  return Failed(stream_->Seek(params.offset, *origin)) ? SeekFailed : Ok;
}

Facility KXROISTREAM::Length(uint32_t& size) {
  ole::STATSTG status;
  if (Failed(stream_->Stat(status))) return StatFailed;
  size = static_cast<uint32_t>(status.size);
  return Ok;
}

}  // namespace kxchart::roi
