// What a compound file costs through the storage interface, against libgsf alone.
#include <benchmark/benchmark.h>
#include <gsf/gsf.h>

#include <string>
#include <vector>

#include "bench/support/ratio.h"
#include "kernel/ascii.h"
#include "kxchart/roi.h"
#include "tests/support/temp_folder.h"

namespace {

struct Member {
  std::string name;
  uint32_t size;
};

// This is 4096 bytes. A compound file keeps only streams shorter than that in its mini stream, so
// these just reach the size that gets ordinary sectors.
constexpr uint32_t kSmallSize = 4 << 10;
constexpr uint32_t kLargeSize = 32 << 20;

// Both benchmarks move this same load: 2,000 small streams, 8,192,000 bytes together, and one of
// 33,554,432.
struct Workload {
  Workload() {
    for (int i = 0; i < 2000; ++i) members.push_back({"stream" + std::to_string(i), kSmallSize});
    members.push_back({"large", kLargeSize});
  }

  support::TempFolder folder;
  // Uses the folder in its initializer, so it has to be declared after it.
  std::string path = folder.Path("file");
  std::vector<Member> members;
  // As long as the largest member. Each transfer uses it from the start, as the source when
  // writing and as the target when reading.
  std::string buffer = std::string(kLargeSize, 'x');
};

/// Opens the file, transfers every member and closes it; false when anything fails.
bool TransferAll(Workload& work, int16_t access,
                 RoiResult (*transfer)(HROISTREAM, StreamTransfer*)) {
  HROISTORAGE storage = nullptr;
  HROISTREAM stream = nullptr;
  StorageOpenParams open{.access = access, .transacted = 1};
  kernel::CopyToField(open.name, work.path);
  // A result other than zero counts as failure, and || skips the calls after the first one.
  bool failed = KXROI_STORAGECREATE(0, &storage) || KXROI_STREAMCREATE(&stream) ||
                KXROI_STORAGEOPEN(storage, &open);
  for (const Member& member : work.members) {
    StreamOpenParams params{.storage = storage, .access = access};
    kernel::CopyToField(params.name, member.name);
    StreamTransfer bytes{member.size, work.buffer.data()};
    // One stream handle serves all members in turn, so each must be closed before the next is
    // opened. After a failure the loop runs on, but the leading test keeps it from making further
    // calls. A transfer that moves fewer bytes than asked is a failure too.
    failed = failed || KXROI_STREAMOPEN(stream, &params) || transfer(stream, &bytes) ||
             bytes.done != member.size || KXROI_STREAMCLOSE(stream);
  }
  failed = failed || KXROI_STORAGECLOSE(storage);
  // Called after success and failure alike, whereas the storage is closed only if everything
  // before went well.
  KXROI_TERM();
  return !failed;
}

void ThroughStorages(benchmark::State& state) {
  Workload work;
  for (auto _ : state) {
    // Each pass has to create the file anew. On the first there is nothing to remove, which is not
    // an error.
    std::filesystem::remove(work.path);
    // The read depends on the file just written, and || leaves it out when the write fails.
    if (!TransferAll(work, kRoiReadWrite, KXROI_STREAMWRITE) ||
        !TransferAll(work, kRoiReadOnly, KXROI_STREAMREAD)) {
      state.SkipWithError("a transfer failed");
    }
  }
}
BENCHMARK(ThroughStorages);

void WriteWithGsf(Workload& work) {
  GsfOutput* output = gsf_output_stdio_new(work.path.c_str(), nullptr);
  GsfOutfile* file = gsf_outfile_msole_new(output);
  for (const Member& member : work.members) {
    GsfOutput* stream = gsf_outfile_new_child(file, member.name.c_str(), /*is_dir=*/FALSE);
    gsf_output_write(stream, member.size, reinterpret_cast<guint8*>(work.buffer.data()));
    // Each stream is closed before the next begins and before the file that contains it. Closing
    // the file is what writes its directory and allocation tables, so that comes last.
    gsf_output_close(stream);
    g_object_unref(stream);
  }
  gsf_output_close(GSF_OUTPUT(file));
  g_object_unref(file);
  g_object_unref(output);
}

void ReadWithGsf(Workload& work) {
  GsfInput* input = gsf_input_stdio_new(work.path.c_str(), nullptr);
  GsfInfile* file = gsf_infile_msole_new(input, nullptr);
  for (const Member& member : work.members) {
    GsfInput* stream = gsf_infile_child_by_name(file, member.name.c_str());
    // Given a buffer, libgsf copies the bytes into it instead of returning a pointer to memory of
    // its own.
    gsf_input_read(stream, member.size, reinterpret_cast<guint8*>(work.buffer.data()));
    g_object_unref(stream);
  }
  g_object_unref(file);
  g_object_unref(input);
}

void GsfAlone(benchmark::State& state) {
  Workload work;
  for (auto _ : state) {
    std::filesystem::remove(work.path);
    WriteWithGsf(work);
    ReadWithGsf(work);
  }
}
BENCHMARK(GsfAlone);

// Both sides write and then read the same members, and both include removing the old file.
const bool kReported =
    bench::Report({"2,000 streams of 4 KB and one of 32 MB, written and read / libgsf",
                   "ThroughStorages", "GsfAlone", 2.0});

}  // namespace
