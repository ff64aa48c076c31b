/*
 * Reads and writes stream contents held in memory, each open stream keeping its own position in
 * its node's bytes. Writes go through WritableBytes, which parts the stream from copies that share
 * its bytes, and then note the change. The helpers at the end move whole streams in and out of
 * storages.
 */
#include <algorithm>
#include <limits>
#include <new>

#include "platform/os/ole/storage/element.h"

namespace ole {
namespace {

/// The most that a compound file with small sectors holds in one stream.
constexpr int64_t kMaxStreamSize = std::numeric_limits<int32_t>::max();

// `position_` may lie past the end of the bytes but not past kMaxStreamSize.
class Stream final : public Object<IStream>, public OpenElement {
 public:
  Stream(NodePtr node, Access access, OpenElement* parent)
      : OpenElement(std::move(node), access, parent) {}

  HRESULT Read(std::span<char> buffer, uint32_t& done) override {
    done = 0;
    if (const HRESULT refusal = Check(Access::Read)) return refusal;
    const Bytes& bytes = *OwnNode().bytes;
    // At or past the end this reads nothing and still succeeds, with `done` at 0.
    if (position_ < bytes.size()) {
      done = static_cast<uint32_t>(bytes.copy(buffer.data(), buffer.size(), position_));
    }
    position_ += done;
    return S_OK;
  }

  HRESULT Write(std::string_view data) override {
    if (const HRESULT refusal = Check(Access::Write)) return refusal;
    if (data.empty()) return S_OK;
    if (position_ + data.size() > kMaxStreamSize) return STG_E_MEDIUMFULL;
    try {
      Bytes& bytes = OwnNode().WritableBytes(position_ + data.size());
      // Fills the gap that a Seek past the end left: 5 bytes written at 20 into a 10-byte stream
      // first extend it to 20, then end at 25.
      if (bytes.size() < position_) bytes.resize(position_);
      bytes.replace(position_, data.size(), data);
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    // Moves only after success, so a write that ran out of memory can be repeated at the same
    // place.
    position_ += data.size();
    NoteChange();
    return S_OK;
  }

  HRESULT Seek(int64_t offset, SeekOrigin origin) override {
    if (IsReverted()) return STG_E_REVERTED;
    int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<int64_t>(position_);
    if (origin == SeekOrigin::End) base = std::ssize(*OwnNode().bytes);
    // Compares against the distance to each limit, as base + offset could overflow. From 100,
    // offsets of -100 to 2147483547 pass.
    if (offset < -base || offset > kMaxStreamSize - base) return STG_E_INVALIDPARAMETER;
    position_ = static_cast<size_t>(base + offset);
    return S_OK;
  }

  HRESULT Stat(STATSTG& status) override {
    if (IsReverted()) return STG_E_REVERTED;
    status = {.type = ElementType::Stream, .size = OwnNode().bytes->size()};
    return S_OK;
  }

 private:
  size_t position_ = 0;
};

}  // namespace

Ref<IStream> OpenStreamNode(NodePtr node, Access access, OpenElement* parent) {
  return New<Stream>(std::move(node), access, parent);
}

Ref<IStream> CreateTemporaryStream() {
  return OpenStreamNode(Node::Make(ElementType::Stream), Access::ReadWrite, nullptr);
}

// Starts at the stream's present position: a 10-byte stream at 4 gives 6 bytes, the buffer being
// sized for all 10 and then cut to what was read.
HRESULT ReadToEnd(IStream& stream, Bytes& bytes) {
  STATSTG status;
  if (const HRESULT failure = stream.Stat(status)) return failure;
  bytes.resize(status.size);
  uint32_t done = 0;
  const HRESULT result = stream.Read(bytes, done);
  bytes.resize(done);
  return result;
}

HRESULT ReadStream(IStorage& storage, std::string_view name, Bytes& bytes) {
  Ref<IStream> stream;
  if (const HRESULT failure = storage.OpenStream(name, kOpenToRead, stream)) return failure;
  return ReadToEnd(*stream, bytes);
}

HRESULT WriteStream(IStorage& storage, std::string_view name, std::string_view bytes) {
  Ref<IStream> stream;
  if (const HRESULT failure = storage.CreateStream(name, kCreateAnew, stream)) return failure;
  return stream->Write(bytes);
}

}  // namespace ole
