// A compound file from outside, as a host uses one: opened as a storage, its members listed, every
// stream read whole and in pieces after seeks, its substorages walked, a stream written and the
// file saved and saved as a copy; or the same bytes as the stored binary image of a control.
//
// Input: one byte of options (kImageBit: a control's image, else a file; kReadOnlyBit and
// kTransactedBit: how the file is opened), then the bytes that the seeks and reads take, then the
// file itself after a line feed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/ascii.h"
#include "kxchart/roi.h"
#include "kxcore/pool.h"
#include "kxrun/script_call.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/temp_folder.h"
#include "user/controls.h"
#include "user/window.h"

namespace {

// The bits combine: options 6 opens a file read-only and transacted. With kImageBit set, as in 7,
// the other two bits have no effect.
constexpr int kImageBit = 1;
constexpr int kReadOnlyBit = 2;
constexpr int kTransactedBit = 4;

// The root storage has depth 0. Together with the limit on members, this bounds the work that one
// input can cause, however its directory is laid out.
constexpr int kMaxDepth = 3;
constexpr int kMaxMembers = 32;
constexpr int kPiecesPerStream = 4;
constexpr uint32_t kPieceSize = 64;

// One list box, made on first use and kept for later inputs, serves every listing.
HWND ListBox() {
  static const HWND box = user::CreateWindow({user::kListBoxClass});
  return box;
}

// Copies the names out of the shared list box, because Walk lists again at deeper levels while it
// is still going through the names from this level. A listing that fails counts as empty.
std::vector<std::string> Members(HROISTORAGE storage, int16_t kind) {
  const MemberListParams params{ListBox(), 0, kind};
  std::vector<std::string> names;
  if (KXROI_STORAGEMEMBERLISTBOX(storage, &params) != 0) return names;
  const int count = std::min(user::GetItemCount(ListBox()), kMaxMembers);
  for (int i = 0; i < count; ++i) names.push_back(user::GetItemText(ListBox(), i));
  return names;
}

// Returns an open stream, which the caller must destroy, or null. The handle exists before the
// open, so a failed open has to destroy it here.
HROISTREAM OpenStream(HROISTORAGE storage, std::string_view name, int16_t access) {
  HROISTREAM stream = nullptr;
  KXROI_STREAMCREATE(&stream);
  StreamOpenParams params{.storage = storage, .access = access};
  kernel::CopyToField(params.name, name);
  if (KXROI_STREAMOPEN(stream, &params) == 0) return stream;
  KXROI_STREAMDESTROY(stream);
  return nullptr;
}

void ReadStream(HROISTORAGE storage, std::string_view name, fuzz::FuzzInput& input) {
  const HROISTREAM stream = OpenStream(storage, name, kRoiReadOnly);
  if (stream == nullptr) return;
  uint32_t size = 0;
  KXROI_STREAMINFO(stream, &size);
  KXROI_STREAMLENGTH(stream, &size);
  // The read asks for one byte more than the reported length, so it runs up against the end of the
  // stream: for 10 bytes, buffer and request are both 11. An empty stream still gets a buffer of
  // one byte.
  std::string whole(size + 1, '\0');
  StreamTransfer transfer{size + 1, whole.data()};
  KXROI_STREAMREAD(stream, &transfer);
  for (int i = 0; i < kPiecesPerStream; ++i) {
    // Taking kPieceSize away lets offsets be negative: a drawn 10 becomes -54. The origin can be
    // kRoiFromEnd + 1, one past that constant. Braces evaluate left to right, so the offset always
    // takes its input before the origin.
    const StreamSeekParams seek{
        input.Wide(2 * static_cast<int>(kPieceSize)) - static_cast<int>(kPieceSize),
        static_cast<int16_t>(input.Below(kRoiFromEnd + 2))};
    KXROI_STREAMSEEK(stream, &seek);
    char piece[kPieceSize];
    // Lengths run from 0 to 64, so empty reads and reads that fill the piece both occur.
    StreamTransfer part{static_cast<uint32_t>(input.Below(kPieceSize + 1)), piece};
    KXROI_STREAMREAD(stream, &part);
  }
  KXROI_STREAMDESTROY(stream);
}

// Opens the file itself when no parent is given, else a member of the parent. The parameters come
// by value, so the name can be filled in here.
HROISTORAGE OpenStorage(std::string_view name, StorageOpenParams params) {
  HROISTORAGE storage = nullptr;
  KXROI_STORAGECREATE(0, &storage);
  kernel::CopyToField(params.name, name);
  if (KXROI_STORAGEOPEN(storage, &params) == 0) return storage;
  KXROI_STORAGEDESTROY(storage);
  return nullptr;
}

// Streams are read at depths 0 to 3, but storages inside one at depth 3 are not opened. Each child
// is destroyed before its next sibling is opened, so at most four storages are open at once. All
// levels draw on the same input, so the order of the walk decides which bytes each seek gets.
void Walk(HROISTORAGE storage, int16_t access, fuzz::FuzzInput& input, int depth) {
  for (const std::string& name : Members(storage, kRoiListStreams))
    ReadStream(storage, name, input);
  if (depth == kMaxDepth) return;
  for (const std::string& name : Members(storage, kRoiListStorages)) {
    if (const HROISTORAGE child = OpenStorage(name, {.access = access, .parent = storage})) {
      Walk(child, access, input, depth + 1);
      KXROI_STORAGEDESTROY(child);
    }
  }
}

void WriteAndSave(HROISTORAGE storage, const support::TempFolder& folder) {
  if (const HROISTREAM stream = OpenStream(storage, "written", kRoiReadWrite)) {
    std::string bytes = "written by the fuzz target";
    StreamTransfer transfer{static_cast<uint32_t>(bytes.size()), bytes.data()};
    KXROI_STREAMWRITE(stream, &transfer);
    KXROI_STREAMDESTROY(stream);
  }
  KXROI_STORAGESAVE(storage);
  StorageSaveAsParams params{};
  kernel::CopyToField(params.name, folder.Path("copy"));
  KXROI_STORAGESAVEAS(storage, &params);
}

void OpenFile(std::string_view file, int options, fuzz::FuzzInput& input) {
  const support::TempFolder folder;
  const bool readOnly = (options & kReadOnlyBit) != 0;
  const auto access = static_cast<int16_t>(readOnly ? kRoiReadOnly : kRoiReadWrite);
  // The transacted field receives the masked bit itself, 4 or 0.
  const HROISTORAGE storage =
      OpenStorage(folder.Write("file", file),
                  {.access = access, .transacted = static_cast<int16_t>(options & kTransactedBit)});
  if (storage == nullptr) return;
  Walk(storage, access, input, 0);
  if (!readOnly) WriteAndSave(storage, folder);
  KXROI_STORAGEDESTROY(storage);
}

int32_t AnswerNothing(NotifyRequest*, void*) { return 0; }

void LoadImage(std::string_view image) {
  const ControlCreateParams params{.noAutomation = 1, .notify = AnswerNothing};
  HROICONTROL control = nullptr;
  if (KXROI_CONTROLCREATE(&params, &control) != 0) return;
  // Holds the pool for the image's copy, and lives until the function returns, after the control
  // is destroyed.
  const kxcore::Storage memory;
  if (KXROI_CONTROLSETBINARY(control, kxrun::CopyBlob(memory.MainPool(), image)) == 0) {
    int16_t hasObject = 0;
    KXROI_CONTROLHASBINARY(control, &hasObject);
    BinaryBlob blob{};
    if (KXROI_CONTROLGETBINARY(control, &blob) == 0) KXROI_CONTROLFREEBINARY(control, &blob);
  }
  KXROI_CONTROLDESTROY(control);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput whole(data, size);
  const int options = whole.Below(256);
  // The choices have their own input, so however many the walk uses, the file starts at the same
  // byte.
  fuzz::FuzzInput choices(whole.Until('\n'));
  const std::string_view file = whole.Rest();

  KXROI_INIT();
  if ((options & kImageBit) != 0) {
    LoadImage(file);
  } else {
    OpenFile(file, options, choices);
  }
  // Both branches have destroyed their storages, streams and controls by now.
  KXROI_TERM();
  return 0;
}
