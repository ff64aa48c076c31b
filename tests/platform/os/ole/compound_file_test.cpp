/*
 * Checks storages kept in compound files: reading files laid out by hand, refusing damaged ones,
 * sharing between processes, copying, saving and the reporting of faults. ForeignFile builds the
 * bytes of a file, and the fixture writes them to a temporary folder and holds the storage under
 * test in root_. Clearing root_ lets go of the file, so tests do it before they open the same path
 * again or look at what is left on disk. The sharing tests fork, and their children leave through
 * _exit so that they never run the rest of the test program.
 */
#include <gmock/gmock.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include "kernel/bytes.h"
#include "ole/storage.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace ole {
namespace {

/// Lays a compound file out by hand, as a writer other than ours would: the tables come first, and
/// the members of a storage form a real tree. Streams have whole sectors of their own.
class ForeignFile {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  // Equal to the limit of 4096 that the header states, so a stream lies in ordinary sectors, eight
  // of them, and not in small ones.
  static constexpr size_t kStreamSize = 4096;

  enum Kind : uint8_t { kStorage = 1, kStream = 2, kRoot = 5 };

  // An entry's position in the list is its number, and left, right and child refer to entries by
  // that number. Entry 0 is the root.
  struct Entry {
    std::u16string name;
    Kind kind = kStream;
    uint32_t left = kNone;
    uint32_t right = kNone;
    uint32_t child = kNone;
    char fill = 0;          ///< Of a stream's bytes; 0 makes an empty stream.
    size_t overstated = 0;  ///< Bytes that the entry claims and its sectors lack.
  };

  static std::string Build(const std::vector<Entry>& entries) {
    // Four entries fit in a sector and a part counts as a whole: five entries take 640 bytes, so
    // two sectors.
    const size_t directorySectors = (entries.size() * kEntrySize + kSector - 1) / kSector;
    // A table sector has 128 slots. Dividing by 127 leaves one in each for the table's own
    // sectors, and the 2 covers the rounding and the slots of a few streams.
    const size_t tableSectors = directorySectors / (kSector / 4 - 1) + 2;
    // The table describes itself first, so a sector's number is its position in this vector. The
    // directory's chain therefore begins at number tableSectors, which is what the header says.
    std::vector<uint32_t> table(tableSectors, kTableSector);
    Chain(table, directorySectors);

    kernel::ByteWriter directory;
    std::string streams;
    for (const Entry& entry : entries) {
      const size_t size = entry.fill != 0 ? kStreamSize : 0;
      PutEntry(directory, entry, size > 0 ? Chain(table, size / kSector) : kEnd,
               size + entry.overstated);
      // Streams are appended in the order in which their sectors were chained, or the start
      // numbers in the directory would point at another stream's bytes.
      streams.append(size, entry.fill);
    }
    // Fills up the last sector, so that the streams begin where the table counts them.
    directory.Fill(directorySectors * kSector - directory.Size());

    kernel::ByteWriter file;
    PutHeader(file, uint32_t(tableSectors));
    table.resize(tableSectors * kSector / 4, kNone);
    for (const uint32_t next : table) file.Put<uint32_t>(next);
    // The extra text makes the file end in a part of a sector, which a reader has to put up with.
    return file.Take() + directory.Take() + streams + "padding";
  }

 private:
  static constexpr size_t kSector = 512;
  static constexpr size_t kEntrySize = 128;
  static constexpr uint32_t kEnd = 0xFFFFFFFE;
  static constexpr uint32_t kTableSector = 0xFFFFFFFD;

  // Adds a run of neighbouring sectors, each slot naming the next one and the last holding the end
  // mark, and returns the first number. With 2 slots taken and 3 sectors wanted, slots 2, 3 and 4
  // hold 3, 4 and the end mark.
  static uint32_t Chain(std::vector<uint32_t>& table, size_t sectors) {
    const auto first = uint32_t(table.size());
    for (size_t i = 1; i <= sectors; ++i) table.push_back(i < sectors ? first + i : kEnd);
    return first;
  }

  static void PutHeader(kernel::ByteWriter& out, uint32_t tableSectors) {
    out.PutBytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    out.Fill(16);
    // The 9 is the sector size as a power of two, 512, and has to agree with kSector.
    for (const uint16_t field : {0x3E, 3, 0xFFFE, 9, 6}) out.Put<uint16_t>(field);
    out.Fill(10);
    // The link to a small-sector table that has no sectors is a habit of some writers.
    for (const uint32_t field : {tableSectors, tableSectors, 0U, 4096U, 0U, 0U, kEnd, 0U}) {
      out.Put<uint32_t>(field);
    }
    // The rest of the header lists the table's sectors, which are numbered from 0, and fills up
    // with kNone. There is room for 109 of them.
    for (uint32_t i = 0; out.Size() < kSector; ++i) out.Put<uint32_t>(i < tableSectors ? i : kNone);
  }

  static void PutEntry(kernel::ByteWriter& out, const Entry& entry, uint32_t start, size_t size) {
    for (const char16_t c : entry.name) out.Put<uint16_t>(c);
    // The name field is 64 bytes wide and its length counts the closing zero, so "Sub" is stored
    // with length 8 and a name can have at most 31 units.
    out.Fill(64 - 2 * entry.name.size());
    out.Put<uint16_t>(2 * entry.name.size() + 2);
    out.Put<uint8_t>(entry.kind);
    out.Put<uint8_t>(1);
    for (const uint32_t link : {entry.left, entry.right, entry.child}) out.Put<uint32_t>(link);
    // Storages get a class made of sevens, by which a test can tell that the class was read.
    out.Fill(sizeof(CLSID), entry.kind == kStream ? 0 : 7);
    out.Fill(20);
    out.Put<uint32_t>(start);
    out.Put<uint64_t>(size);
  }
};

class CompoundFileTest : public testing::Test {
 protected:
  HRESULT Open(const std::vector<ForeignFile::Entry>& entries) {
    // Lets go of the file of an earlier call before it is overwritten.
    root_ = nullptr;
    return StgOpenStorage(folder_.Write("file", ForeignFile::Build(entries)), kOpenToWrite, root_);
  }

  /// The names of the files in the folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Root())) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  /// Makes the compound file "old", with one stream, and answers its bytes.
  std::string MakeOldFile() {
    EXPECT_EQ(StgCreateDocfile(folder_.Path("old"), kCreateAnew, root_), S_OK);
    EXPECT_EQ(WriteStream(*root_, "a", "kept"), S_OK);
    // No commit is called: letting go of the storage is what saves the stream, so it has to happen
    // before the file is read.
    root_ = nullptr;
    return folder_.Read("old");
  }

  std::vector<std::string> Names() const {
    Ref<IEnumSTATSTG> members;
    root_->EnumElements(members);
    std::vector<std::string> names;
    while (const auto member = members->Next()) names.push_back(member->name);
    return names;
  }

  support::TempFolder folder_;
  Ref<IStorage> root_;
};

using enum ForeignFile::Kind;

TEST_F(CompoundFileTest, AnotherWritersFileIsReadAndLosesNothingWhenItIsRewritten) {
  // Entry 1, "Sub", is the top of the root's tree, with entry 2 on its left and entry 3 on its
  // right; entry 4 lies inside it.
  ASSERT_EQ(Open({{.name = u"Root Entry", .kind = kRoot, .child = 1},
                  {u"Sub", kStorage, 2, 3, 4},
                  {.name = u"\u4E2D", .fill = 'c'},
                  {u"\5Summary"},
                  {.name = u"Data", .fill = 'd'}}),
            S_OK);
  ASSERT_EQ(WriteStream(*root_, "new", "1"), S_OK);
  root_ = nullptr;

  ASSERT_EQ(StgOpenStorage(folder_.Path("file"), kOpenToRead, root_), S_OK);
  EXPECT_THAT(Names(), testing::ElementsAre("\5Summary", "new", "Sub", "?"));
  // The listing can show this name just as "?", but the rewritten file must still hold its UTF-16
  // unit, 4E2D, low byte first.
  EXPECT_THAT(folder_.Read("file"), testing::HasSubstr(std::string("\x2D\x4E\0\0", 4)));
  Ref<IStorage> sub;
  Bytes data;
  ASSERT_EQ(root_->OpenStorage("SUB", kOpenToRead, sub), S_OK);
  EXPECT_EQ(ReadClass(*sub).bytes[0], 7);
  EXPECT_EQ(ReadStream(*sub, "data", data), S_OK);
  EXPECT_EQ(data, std::string(ForeignFile::kStreamSize, 'd'));
}

TEST_F(CompoundFileTest, ADirectoryThatCannotBeTakenWholeIsRefused) {
  const ForeignFile::Entry root{.name = u"Root Entry", .kind = kRoot, .child = 1};
  // The two entries name each other as right neighbour, so a walk along the links would never end.
  EXPECT_EQ(Open({root, {.name = u"a", .right = 2}, {.name = u"b", .right = 1}}),
            STG_E_DOCFILECORRUPT);
  // Names that differ only in case count as the same name, so this storage would have one member
  // twice.
  EXPECT_EQ(Open({root, {.name = u"a", .right = 2}, {u"A"}}), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(Open({root, {.name = u"a", .right = 900}}), STG_E_DOCFILECORRUPT);
  // The entry claims 4097 bytes where its eight sectors hold 4096; the next case claims one byte
  // with no sector at all.
  EXPECT_EQ(Open({root, {.name = u"a", .fill = 'a', .overstated = 1}}), STG_E_DOCFILECORRUPT);
  EXPECT_EQ(Open({root, {.name = u"a", .overstated = 1}}), STG_E_DOCFILECORRUPT);

  std::vector<ForeignFile::Entry> nested = {root};
  // Each storage holds just the next one, so a reader that calls itself for each level could
  // exhaust its stack. The 54,001 entries need 108 table sectors, which still fit in the header's
  // list.
  for (uint32_t i = 1; i < 54'000; ++i) {
    nested.push_back({.name = u"in", .kind = kStorage, .child = i + 1});
  }
  nested.push_back({u"last"});
  EXPECT_EQ(Open(nested), STG_E_DOCFILECORRUPT);
}

TEST_F(CompoundFileTest, AnotherProcessIsKeptOutEvenWhileASaveReplacesTheFile) {
  const std::string path = folder_.Path("file");
  ASSERT_EQ(StgCreateDocfile(path, kCreateAnew, root_), S_OK);
  const pid_t rival = fork();
  ASSERT_GE(rival, 0);
  if (rival == 0) {
    closefrom(STDERR_FILENO + 1);  // the inherited claim
    Ref<IStorage> opened;
    for (int attempt = 0; attempt < 20'000; ++attempt) {
      // Any other answer ends the rival with status 1, including that the file is missing, which a
      // gap during the replacement would cause.
      if (StgOpenStorage(path, kOpenToRead, opened) != STG_E_SHAREVIOLATION) _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  // WNOHANG gives 0 while the rival still runs, so saves go on for as long as it tries.
  while (waitpid(rival, &status, WNOHANG) == 0) {
    WriteStream(*root_, "a", "1");
    EXPECT_EQ(root_->Commit(), S_OK);
  }
  EXPECT_EQ(status, 0);
}

TEST_F(CompoundFileTest, OfOpenersThatClaimAFileInOneInstantExactlyOneGetsIt) {
  const std::string path = folder_.Path("file");
  ASSERT_EQ(StgCreateDocfile(path, kCreateAnew, root_), S_OK);
  root_ = nullptr;

  // Processes, since the storage serves one thread; readers and writers alike deny all others.
  constexpr int kOpeners = 4;
  constexpr int kRounds = 400;
  struct Round {
    std::atomic<int> ready;
    std::array<HRESULT, kOpeners> results;
  };
  struct Race {
    pthread_barrier_t done;
    std::array<Round, kRounds> rounds;
  };
  // The mapping is anonymous and shared, so the forked openers and this process see the same
  // counters and results; ordinary memory would be copied at the fork.
  void* mapped =
      mmap(nullptr, sizeof(Race), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* race = new (mapped) Race{};
  pthread_barrierattr_t shared;
  pthread_barrierattr_init(&shared);
  // A barrier serves the threads of one process unless it is marked as shared.
  pthread_barrierattr_setpshared(&shared, PTHREAD_PROCESS_SHARED);
  pthread_barrier_init(&race->done, &shared, kOpeners);

  std::vector<pid_t> openers;
  for (int opener = 0; opener < kOpeners; ++opener) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const StorageMode mode = opener % 2 == 0 ? kOpenToWrite : kOpenToRead;
      // An opener lets go of its storage at the end of each pass, before it reports ready for the
      // next round, so each round starts with the file unclaimed.
      for (Round& round : race->rounds) {
        // Spinning, so that all set out in the same instant.
        round.ready.fetch_add(1);
        while (round.ready.load() < kOpeners) {
        }
        Ref<IStorage> opened;
        // Each opener writes its own slot, and the parent reads the slots after all of them have
        // ended, so the results need no lock.
        round.results[opener] = StgOpenStorage(path, mode, opened);
        pthread_barrier_wait(&race->done);  // each holds what it got until all have tried
      }
      _exit(0);
    }
    openers.push_back(child);
  }
  for (const pid_t opener : openers) {
    int status = -1;
    waitpid(opener, &status, 0);
    EXPECT_EQ(status, 0);
  }

  int ties = 0;
  for (const Round& round : race->rounds) {
    EXPECT_THAT(round.results, testing::Each(testing::AnyOf(S_OK, STG_E_SHAREVIOLATION)));
    // Counts a round with two winners and also one with none, where the openers refused each
    // other.
    ties += std::ranges::count(round.results, S_OK) != 1;
  }
  EXPECT_EQ(ties, 0) << "of " << kRounds << " rounds";
  pthread_barrier_destroy(&race->done);
  munmap(mapped, sizeof(Race));
}

TEST_F(CompoundFileTest, AClaimThatFailsAgainstAnOpenerDoesNotKeepOutAThirdThatItOpposes) {
  const std::string path = folder_.Path("file");
  ASSERT_EQ(StgCreateDocfile(path, kCreateAnew, root_), S_OK);
  root_ = nullptr;
  Ref<IStorage> glance;
  ASSERT_EQ(StgOpenStorage(path, kOpenShared, glance), S_OK);

  // A writer that keeps trying is refused by the glance, and opposes a reader that denies writing,
  // whom the glance lets in: the reader is let in every time.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Drops the inherited copies of the descriptors, so that the glance is held by the parent
    // alone.
    closefrom(STDERR_FILENO + 1);
    Ref<IStorage> opened;
    for (int attempt = 0; attempt < 100'000; ++attempt) {
      if (StgOpenStorage(path, kOpenToWrite, opened) != STG_E_SHAREVIOLATION) _exit(1);
    }
    _exit(0);
  }
  constexpr StorageMode kReadDenyingWrites{.access = Access::Read, .sharing = Sharing::DenyWrite};
  int refused = 0;
  int tries = 0;
  int status = 0;
  for (; waitpid(writer, &status, WNOHANG) == 0; ++tries) {
    Ref<IStorage> reader;
    // If a claim of the writer could be seen before it is refused, it would turn up here as a
    // refused reader.
    refused += StgOpenStorage(path, kReadDenyingWrites, reader) != S_OK;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(refused, 0) << "of " << tries;
}

TEST_F(CompoundFileTest, ACopyHasTheClassAndTheOpenMembersAndIsIndependent) {
  root_ = CreateTemporaryStorage();
  Ref<IStorage> child;
  Ref<IStream> open;
  root_->SetClass({{1}});
  root_->CreateStorage("child", kCreateAnew, child);
  root_->CreateStream("open", kCreateAnew, open);
  open->Write("before");
  const Ref<IStorage> copy = CreateTemporaryStorage();
  // The open stream has not been committed, yet what was written to it so far belongs to the copy;
  // the write after this does not.
  ASSERT_EQ(root_->CopyTo(*copy), S_OK);
  open->Write(" and after");
  Bytes bytes;
  ReadStream(*copy, "open", bytes);
  EXPECT_EQ(bytes, "before");
  EXPECT_EQ(ReadClass(*copy), CLSID{{1}});
  // A storage cannot be copied into a member of its own.
  EXPECT_EQ(root_->CopyTo(*child), STG_E_ACCESSDENIED);

  root_ = nullptr;
  // The references outlive the root and may still be called, but each call answers that the
  // storage is gone.
  EXPECT_EQ(open->Write("x"), STG_E_REVERTED);
  EXPECT_EQ(child->Commit(), STG_E_REVERTED);
}

TEST_F(CompoundFileTest, KeepsWhyAFileLetTheLastCallDown) {
  const auto fault = [] {
    const std::optional<FileFault> last = LastFileFault();
    return last ? last->Text() : "none";
  };
  const std::string loop = folder_.Path("loop");
  // The link leads to itself, so following it ends in the system's error for too many links.
  std::filesystem::create_symlink("loop", loop);
  const std::string junk = folder_.Write("junk", "not a compound file");
  // The signature is sound and only the directory is broken, so StgIsStorageFile accepts the file
  // and opening it does not.
  const std::string damaged = folder_.Write(
      "damaged", ForeignFile::Build({{.name = u"Root Entry", .kind = kRoot, .child = 1},
                                     {.name = u"a", .right = 900}}));
  const struct {
    std::string path;
    HRESULT isStorage;  ///< What StgIsStorageFile answers.
    std::string fault;  ///< Of both calls, where the signature does not satisfy the first.
  } kCases[] = {
      {folder_.Path("missing"), STG_E_FILENOTFOUND, "No such file or directory"},
      {loop, STG_E_ACCESSDENIED, "Too many levels of symbolic links"},
      {folder_.Root(), STG_E_ACCESSDENIED, "not a regular file"},
      {junk, S_FALSE, "not a compound file"},
      {damaged, S_OK, "a damaged compound file"},
  };
  for (const auto& [path, isStorage, expected] : kCases) {
    EXPECT_EQ(StgIsStorageFile(path), isStorage) << path;
    // The fault is that of the last call, so it has to be asked for before the next one is made.
    EXPECT_EQ(fault(), isStorage == S_OK ? "none" : expected);
    EXPECT_TRUE(Failed(StgOpenStorage(path, kOpenToRead, root_))) << path;
    EXPECT_EQ(fault(), expected) << path;
    EXPECT_FALSE(LastFileFault()->inUse) << path;
  }

  // A call that succeeds has no fault, and a share that another opener denies is said as such.
  const std::string file = folder_.Path("sub/file");
  std::filesystem::create_directory(folder_.Path("sub"));
  ASSERT_EQ(StgCreateDocfile(file, kCreateAnew, root_), S_OK);
  EXPECT_EQ(fault(), "none");
  Ref<IStorage> second;
  EXPECT_EQ(StgOpenStorage(file, kOpenToRead, second), STG_E_SHAREVIOLATION);
  EXPECT_EQ(fault(), "in use by another program");
  EXPECT_TRUE(LastFileFault()->inUse);

  // The new file is written beside the old one, in a folder that is gone.
  ASSERT_EQ(WriteStream(*root_, "a", "1"), S_OK);
  std::filesystem::remove_all(folder_.Path("sub"));
  EXPECT_EQ(root_->Commit(), STG_E_PATHNOTFOUND);
  EXPECT_EQ(fault(), "No such file or directory");
}

TEST_F(CompoundFileTest, ASaveBeyondTheRoomLeftFailsWithItsCauseAndLosesNothing) {
  const std::string old = folder_.Path("old");
  const std::string kept = MakeOldFile();

  // The sizes are those at which the writes of the library below meet the limit at other points.
  for (const size_t size : {130'000, 1 << 20, 4 << 20}) {
    for (const std::string& path : {old, folder_.Path("new")}) {
      ASSERT_EQ(StgCreateDocfile(path, kReplaceOnCommit, root_), S_OK);
      ASSERT_EQ(WriteStream(*root_, "big", std::string(size, 'x')), S_OK);
      {
        // The limit of 64 KiB is below all three sizes. It ends with this block, so the release
        // and the checks after it run without it.
        const support::FileSizeLimit room(64 * 1024);
        EXPECT_EQ(root_->Commit(), STG_E_MEDIUMFULL) << size << " " << path;
        ASSERT_TRUE(LastFileFault());
        EXPECT_EQ(LastFileFault()->Text(), "File too large");
      }
      root_ = nullptr;
      // Neither a half-written file nor "new" may be left, whether the path existed before or not.
      EXPECT_THAT(Files(), testing::ElementsAre("old")) << size << " " << path;
      EXPECT_EQ(folder_.Read("old"), kept);
    }
  }
}

TEST_F(CompoundFileTest, ADiscardedStorageWritesNothingAndTakesBackTheFileItMade) {
  const std::string old = folder_.Path("old");
  const std::string kept = MakeOldFile();

  for (const std::string& path : {old, folder_.Path("new")}) {
    ASSERT_EQ(StgCreateDocfile(path, kCreateAnew, root_), S_OK);
    ASSERT_EQ(WriteStream(*root_, "b", "discarded"), S_OK);
    // Letting go of the storage would otherwise save it, as MakeOldFile relies on. After this call
    // it must leave the old bytes as they were and remove the file made for "new".
    DiscardStorage(*root_);
    EXPECT_EQ(WriteStream(*root_, "c", "later"), STG_E_REVERTED) << path;
    root_ = nullptr;
    EXPECT_THAT(Files(), testing::ElementsAre("old")) << path;
    EXPECT_EQ(folder_.Read("old"), kept) << path;
  }
}

}  // namespace
}  // namespace ole
