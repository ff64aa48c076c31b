/*
 * Exercises storages as files on disk: opening and sharing, members, transactions, saving under
 * another name, and failures in the middle of a write. Most tests write through one handle, save
 * or close it, and read the result back through a new handle, the raw bytes or another program.
 * Failures are provoked with process limits on file size and open files, which a scope guard lifts
 * again. After a failed save the tests look at three things: the code, the old bytes of each file
 * involved, and the absence of leftover files.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "kernel/scope.h"
#include "ole/storage.h"
#include "tests/kxchart/roi/fixture.h"
#include "tests/support/mutator.h"
#include "tests/support/program.h"

namespace roi_test {
namespace {

class StorageTest : public TaskTest {
 protected:
  RoiResult SaveAs(HROISTORAGE storage, std::string_view name, HROISTORAGE target = nullptr) const {
    // The name becomes a path in the test's folder only when it stands for a file. A member name
    // for a target, or an empty name, must reach the entry point unchanged.
    const std::string full =
        target != nullptr || name.empty() ? std::string(name) : folder_.Path(name);
    const auto params = With({.target = target}, &StorageSaveAsParams::name, full);
    return KXROI_STORAGESAVEAS(storage, &params);
  }

  static std::vector<std::string> List(HROISTORAGE storage, int16_t kind = kRoiListAll) {
    const HWND box = user::CreateWindow({user::kListBoxClass});
    // An item from before the call, which the call has to remove; otherwise it would show up in
    // every expected list.
    user::AddItem(box, "stale");
    const MemberListParams params{box, 0, kind};
    EXPECT_EQ(KXROI_STORAGEMEMBERLISTBOX(storage, &params), 0);
    const std::vector<std::string> items = ItemsOf(box);
    user::DestroyWindow(box);
    return items;
  }

  /// The names of the files in the test's folder.
  std::vector<std::string> Files() const {
    // The iterator's order is unspecified, so callers compare without regard to order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Root())) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  /// Makes every open of one more file fail, as when the process has too many open.
  static auto LimitOpenFiles() {
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    // dup returns the lowest free descriptor, and the limit is one above the highest one allowed.
    // If 0 to 6 are in use, dup gives 7, and a limit of 7 leaves no number for another file while
    // those already open keep working.
    const int lowestFree = dup(STDIN_FILENO);
    close(lowestFree);
    // Only the soft limit drops. The hard one stays, so that the guard can raise the soft one
    // again.
    const rlimit limit{static_cast<rlim_t>(lowestFree), old.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
    return kernel::ScopeExit([old] { setrlimit(RLIMIT_NOFILE, &old); });
  }

  /// Makes every write beyond that many bytes of a file fail, or with `signal` end the process.
  static auto LimitFileSize(rlim_t bytes, sighandler_t signal = SIG_IGN) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit limit{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signal);
    return kernel::ScopeExit([old] { setrlimit(RLIMIT_FSIZE, &old); });
  }
};

TEST_F(StorageTest, ATransactedFileKeepsOnlyWhatWasSavedAndAnotherReaderAgrees) {
  // Transacted, so writes stay in memory of the storage's pending state until a save, and clearing
  // drops whatever came after it.
  const HROISTORAGE storage = Opened("file", {.transacted = 1});
  Write(storage, "a", "first");
  const HROISTORAGE child = Opened("caf\xE9", {.parent = storage, .create = 1});
  // Longer than the 4096 bytes below which the compound file format packs streams into small
  // sectors, so together with "first" and the empty stream this covers each way a stream is
  // stored.
  Write(child, "\1big", std::string(5000, 'x'));
  Write(child, "empty", "");
  EXPECT_EQ(Of(Open(NewStorage(), "file")), Codes(-4136, -3));
  ASSERT_EQ(KXROI_STORAGESAVE(storage), 0);
  // The file is still held exclusively after a save; saving must not let go of it.
  EXPECT_EQ(Of(Open(NewStorage(), "file")), Codes(-4136, -3));
  Write(storage, "b", "second");
  Write(storage, "a", "FI");
  ASSERT_EQ(KXROI_STORAGECLEAR(storage), 0);

  const HROISTORAGE again = Opened("file");
  EXPECT_THAT(List(again), ElementsAre("a", "caf\xE9"));
  // Member names are found regardless of case. The content is the saved one, not the later "FI".
  EXPECT_EQ(Read(again, "A"), "first");
  // An independent reader. The lowered threshold makes it raise an error for incorrect structures
  // that it would otherwise tolerate.
  const char* kReader =
      "import olefile, sys\n"
      "f = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "print(f.sectorsize, ascii([(p, f.openstream(p).read()[:5], f.get_size(p)) for p in "
      "f.listdir()]))";
  EXPECT_EQ(support::RunProgram({"/usr/bin/python3", "-c", kReader, folder_.Path("file")}).output,
            R"(512 [(['a'], b'first', 5), (['caf\xe9', '\x01big'], b'xxxxx', 5000), )"
            R"((['caf\xe9', 'empty'], b'', 0)])"
            "\n");
}

TEST_F(StorageTest, AChildPublishesToItsParentAndOnlyTheRootWritesTheFile) {
  const HROISTORAGE root = Opened("file");
  const std::string empty = folder_.Read("file");
  const HROISTORAGE child = Opened("child", {.parent = root, .create = 1, .transacted = 1});
  Write(child, "saved", "1");
  // Saving a transacted child hands its changes to the parent only, so the file's bytes must still
  // equal those read before.
  ASSERT_EQ(KXROI_STORAGESAVE(child), 0);
  Write(child, "dropped", "2");
  EXPECT_EQ(folder_.Read("file"), empty);
  // The root is not transacted, so clearing it still brings what the child has published into the
  // file. What the child wrote after its save is lost, and its handle no longer has an open
  // storage.
  ASSERT_EQ(KXROI_STORAGECLEAR(root), 0);

  EXPECT_EQ(Of(KXROI_STORAGESAVE(child)), Codes(-4059, -1));
  EXPECT_THAT(List(Opened("child", {.parent = Opened("file")})), ElementsAre("saved"));
}

TEST_F(StorageTest, OpeningChecksItsRecordAndTheFile) {
  folder_.Write("text", "no storage");
  const HROISTORAGE readOnly = NewStorage();
  // Opening a missing file creates it; closing it at once leaves an empty storage for the
  // read-only case.
  KXROI_STORAGECLOSE(Opened("file"));
  ASSERT_EQ(Open(readOnly, "file", {.access = kRoiReadOnly}), 0);
  const HROISTORAGE parent = Opened("", {.kind = kRoiTemporaryStorage});
  // The handle stays open on purpose, so that the cases below find the member in use.
  Opened("open", {.parent = parent, .create = 1});

  // The last row shows that explicit defaults are accepted. The rows before it are refused for the
  // file, for a value in the record, or for the parent: not open, read-only, lacking the member,
  // or having it open already. A member cannot be opened for sharing either.
  const struct {
    const char* name;
    StorageOpenParams params;
    Codes expected;
  } cases[] = {
      {"missing", {.access = kRoiReadOnly}, {-4070, -1}},
      {"text", {.create = 1, .convert = 1}, {-4070, -1}},
      {".", {}, {-4070, -1}},
      {"no/folder", {}, {-4136, -3}},
      {"new", {.access = 5}, {-4042, -9}},
      {"new", {.sharing = 4}, {-4041, -9}},
      {"new", {.kind = 1}, {-6053, -9}},
      {"member", {.parent = NewStorage()}, {-4089, -2}},
      {"missing", {.parent = parent}, {-4136, -3}},
      {"open", {.parent = parent}, {-4136, -3}},
      {"open", {.parent = parent, .create = 1}, {-4136, -3}},
      {"shared", {.sharing = kRoiDenyNone, .parent = parent, .create = 1}, {-4136, -3}},
      {"member", {.parent = readOnly, .create = 1}, {-4136, -3}},
      {"new", {.access = kRoiDefault, .sharing = kRoiDefault}, {0, 0}},
  };
  for (const auto& [name, params, expected] : cases) {
    EXPECT_EQ(Of(Open(NewStorage(), name, params)), expected) << name;
  }
  // The refused row with create and convert has not touched the file that is no storage.
  EXPECT_EQ(folder_.Read("text"), "no storage");

  auto params = With({}, &StorageOpenParams::name, folder_.Path("made"));
  EXPECT_EQ(KXROI_STORAGEOPEN(parent, &params), 0);
  // The call writes back into the record that it had to create the file.
  EXPECT_EQ(params.create, 1);
  // Leaves the name without a terminating null; the call must refuse it instead of reading past
  // the field.
  std::ranges::fill(params.name, 'x');
  EXPECT_EQ(Of(KXROI_STORAGEOPEN(parent, &params)), Codes(-4070, -1));
}

TEST_F(StorageTest, SharersSeeEachOtherAndARefusedCreationTruncatesNothing) {
  const HROISTORAGE first = Opened("file", {.sharing = kRoiDenyNone});
  const HROISTORAGE second = Opened("file", {.sharing = kRoiDenyNone});
  Write(first, "a", "1");
  Write(second, "b", "2");
  ASSERT_EQ(KXROI_STORAGECLOSE(first), 0);
  // The second handle still has the file open, so creating it anew is refused. That must be
  // decided before anything is truncated, since both members are expected below.
  EXPECT_EQ(Of(Open(first, "file", {.create = 1})), Codes(-4136, -3));
  // Denying writers fails as long as the second handle has write access.
  EXPECT_EQ(Of(Open(first, "file", {.access = kRoiReadOnly, .sharing = kRoiDenyWrite})),
            Codes(-4136, -3));
  ASSERT_EQ(KXROI_STORAGECLOSE(second), 0);

  ASSERT_EQ(Open(first, "file", {.access = kRoiReadOnly, .sharing = kRoiDenyWrite}), 0);
  EXPECT_THAT(List(first), ElementsAre("a", "b"));
  EXPECT_EQ(Open(second, "file", {.access = kRoiReadOnly, .sharing = kRoiDenyWrite}), 0);
  // Refused because the first handle denies writing. The second has nevertheless given up the file
  // it had, or the exclusive creation in the next step could not succeed.
  EXPECT_EQ(Of(Open(second, "file", {.sharing = kRoiDenyNone})), Codes(-4136, -3));
  ASSERT_EQ(Open(first, "file", {.create = 1}), 0);
  EXPECT_THAT(List(first), IsEmpty());
}

TEST_F(StorageTest, MembersAreListedRenamedAndDeleted) {
  const HROISTORAGE storage = Opened("file");
  Write(storage, "one", "1");
  Write(storage, "two", "2");
  const HROISTORAGE child = Opened("folder", {.parent = storage, .create = 1});
  EXPECT_THAT(List(storage, kRoiListStreams), ElementsAre("one", "two"));
  EXPECT_THAT(List(storage, kRoiListStorages), ElementsAre("folder"));
  EXPECT_TRUE(Has(storage, "ONE"));

  // Clashes with "two", because names are compared without regard to case.
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERRENAME(storage, "one", "TWO")), Codes(-4061, -6));
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERRENAME(storage, "none", "x")), Codes(-4060, -2));
  // An open member cannot be renamed, but it can be deleted, as happens below. Its handle then
  // remains and reports -4064 for each use.
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERRENAME(storage, "folder", "x")), Codes(-4063, -4));
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERRENAME(storage, "one", "a/b")), Codes(-4065, -9));
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERDELETE(storage, nullptr)), Codes(-4065, -9));
  EXPECT_EQ(KXROI_STORAGEMEMBERRENAME(storage, "one", "Three"), 0);
  EXPECT_EQ(KXROI_STORAGEMEMBERDELETE(storage, "two"), 0);
  EXPECT_EQ(KXROI_STORAGEMEMBERDELETE(storage, "folder"), 0);
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERDELETE(child, "x")), Codes(-4064, -5));

  // Opening a handle that is in use first closes its old storage, which puts the changes into the
  // file.
  ASSERT_EQ(Open(storage, "file", {.access = kRoiReadOnly}), 0);
  EXPECT_THAT(List(storage), ElementsAre("Three"));
  EXPECT_EQ(Read(storage, "three"), "1");
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERDELETE(storage, "three")), Codes(-4063, -4));
}

TEST_F(StorageTest, ADestroyedStorageLivesUntilItsLastChildLetsGo) {
  const HROISTORAGE root = Opened("file");
  const HROISTORAGE middle = Opened("middle", {.parent = root, .create = 1});
  const HROISTREAM stream = OpenedStream(middle, "s");
  // The facility code 1 is no error: the handle is gone, but the storage stays open for the stream
  // below it. The file is therefore still locked for others until that stream closes.
  EXPECT_EQ(Of(KXROI_STORAGEDESTROY(middle)), Codes(1, -9));
  EXPECT_EQ(Of(KXROI_STORAGEDESTROY(root)), Codes(1, -9));
  EXPECT_EQ(Of(Open(NewStorage(), "file")), Codes(-4136, -3));
  EXPECT_EQ(KXROI_STREAMCLOSE(stream), 0);

  const HROISTORAGE again = Opened("file");
  const HROISTORAGE held = Opened("middle", {.parent = again});
  OpenedStream(held, "s");
  KXROI_STORAGEDESTROY(held);
  // The other way round, closing the root ends everything below it, including the stream that was
  // never closed. Destroying the root then reports 0 instead of 1.
  EXPECT_EQ(KXROI_STORAGECLOSE(again), 0);
  EXPECT_EQ(KXROI_STORAGEDESTROY(again), 0);
}

TEST_F(StorageTest, SaveAsCarriesOnInTheCopy) {
  Script script;
  const HROISTORAGE storage = Opened("old", {.transacted = 1});
  const RunObjectRef scripted = script.Wrap(storage);
  const HROISTORAGE child = Opened("child", {.parent = storage, .create = 1});
  Write(child, "s", "nested");
  // Four refusals: an empty name, a target that is not open, a target inside the storage itself,
  // and the storage's own file. None of them may change the document name.
  EXPECT_EQ(Of(SaveAs(storage, "")), Codes(-4100, -2));
  EXPECT_EQ(Of(SaveAs(storage, "x", NewStorage())), Codes(-4099, -3));
  EXPECT_EQ(Of(SaveAs(storage, "s", child)), Codes(-6050, -9));
  EXPECT_EQ(Of(SaveAs(storage, "old")), Codes(-6018, -9));
  EXPECT_EQ(script.TextFrom(KXROI_STORAGESYSGETDOCNAME, scripted), folder_.Path("old"));

  ASSERT_EQ(SaveAs(storage, "new"), 0);
  // The child belonged to the old file, so its handle is dead once the storage has moved to the
  // copy.
  EXPECT_EQ(Of(KXROI_STORAGEMEMBERDELETE(child, "s")), Codes(-4064, -5));
  const HROISTORAGE outer = Opened("outer");
  ASSERT_EQ(SaveAs(storage, "inner", outer), 0);
  // Goes into the member of the outer storage, where the storage has carried on since the second
  // save.
  Write(storage, "later", "1");
  EXPECT_EQ(script.TextFrom(KXROI_STORAGESYSGETDOCNAME, scripted), "inner");
  // Closing the target also closes the storage that now lives in it, which leaves it without a
  // name.
  ASSERT_EQ(KXROI_STORAGECLOSE(outer), 0);
  EXPECT_EQ(script.TextFrom(KXROI_STORAGESYSGETDOCNAME, scripted), "");

  // The old file was transacted and never saved itself, so what was written before SaveAs is found
  // only in the copies.
  EXPECT_THAT(List(Opened("old")), IsEmpty());
  EXPECT_EQ(Read(Opened("child", {.parent = Opened("new")}), "s"), "nested");
  EXPECT_THAT(List(Opened("inner", {.parent = Opened("outer")})), ElementsAre("child", "later"));
}

TEST_F(StorageTest, SaveAsSaysWhyTheNewFileCannotBeMade) {
  const HROISTORAGE storage = Opened("old");
  Write(storage, "a", "kept");
  folder_.Write("plain", "");
  enum class Limit { None, FileSize, OpenFiles };
  const struct {
    std::string name;
    Limit limit;
    // The codes tell a lack of file handles and an unusable name apart from all other causes. A
    // name of 300 characters exceeds the 255 that file systems commonly allow and is reported like
    // an empty one.
    Codes expected;
  } kCases[] = {
      {"full", Limit::FileSize, Codes(-6018, -9)},  // a full disk is not a denied write
      {"many", Limit::OpenFiles, Codes(-4114, -6)},
      {std::string(300, 'n'), Limit::None, Codes(-4100, -2)},
      {"missing/new", Limit::None, Codes(-6018, -9)},
      {"plain/new", Limit::None, Codes(-6018, -9)},
  };
  for (const auto& [name, limit, expected] : kCases) {
    const auto save = [&] { return Of(SaveAs(storage, name)); };
    if (limit == Limit::FileSize) {
      // The guard lives to the end of the branch, so only the save runs under the limit. 100 bytes
      // do not even hold the file's 512-byte header.
      const auto full = LimitFileSize(100);
      EXPECT_EQ(save(), expected) << name;
    } else if (limit == Limit::OpenFiles) {
      const auto few = LimitOpenFiles();
      EXPECT_EQ(save(), expected) << name;
    } else {
      EXPECT_EQ(save(), expected) << name;
    }
  }
  // None of the failed attempts may leave a partly written file behind.
  EXPECT_THAT(Files(), testing::UnorderedElementsAre("old", "plain"));
  EXPECT_EQ(Read(storage, "a"), "kept");
}

TEST_F(StorageTest, SaveAsFromAStorageThatCannotBeReadLeavesItsTargetAlone) {
  const HROISTORAGE outer = Opened("outer");
  Write(outer, "member", "kept");
  // Write-only, so the copy fails on reading its source. The target must be left untouched, first
  // as an open member and then as a closed file.
  const HROISTORAGE source = Opened("source", {.access = kRoiWriteOnly});
  EXPECT_EQ(Of(SaveAs(source, "member", outer)), Codes(-6050, -9));
  ASSERT_EQ(KXROI_STORAGECLOSE(outer), 0);
  EXPECT_EQ(Of(SaveAs(source, "outer")), Codes(-6050, -9));
  EXPECT_EQ(Read(Opened("outer"), "member"), "kept");
}

TEST_F(StorageTest, ATemporaryStorageThatWasGivenAFileSavesToIt) {
  const HROISTORAGE storage = Opened("", {.kind = kRoiTemporaryStorage});
  ASSERT_EQ(SaveAs(storage, "file"), 0);
  Write(storage, "a", std::string(100'000, 'x'));
  {
    const auto full = LimitFileSize(10'000);
    // The pending 100,000 bytes do not fit. The failed close must keep the storage open with its
    // data, so that the save below succeeds once the limit is lifted.
    EXPECT_EQ(Of(KXROI_STORAGECLOSE(storage)), Codes(-6052, -9));
  }
  ASSERT_EQ(KXROI_STORAGESAVE(storage), 0);
  EXPECT_GT(folder_.Read("file").size(), 100'000);
}

TEST_F(StorageTest, ASaveThatFailsOrIsKilledLeavesTheOldFileWhole) {
  const HROISTORAGE storage = Opened("file", {.transacted = 1});
  Write(storage, "a", "old");
  ASSERT_EQ(KXROI_STORAGESAVE(storage), 0);
  const std::string old = folder_.Read("file");
  Write(storage, "b", std::string(100'000, 'x'));
  {
    const auto full = LimitFileSize(10'000);
    EXPECT_EQ(Of(KXROI_STORAGECLOSE(storage)), Codes(-6052, -9));
    EXPECT_EQ(Of(SaveAs(storage, "other")), Codes(-6051, -9));
  }
  // The statement runs in a child process, so neither the kill nor the limit reaches this one. The
  // handler kills the child at its first write beyond 10,000 bytes, in the middle of the save.
  EXPECT_EXIT(
      {
        const auto deadly = LimitFileSize(10'000, [](int) { std::raise(SIGKILL); });
        KXROI_STORAGESAVE(storage);
      },
      testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(folder_.Read("file"), old);
  // The parent's storage still holds "b" after three failed or interrupted attempts and can now
  // write it.
  EXPECT_EQ(KXROI_STORAGECLOSE(storage), 0);
  EXPECT_TRUE(Has(Opened("file"), "b"));
}

TEST_F(StorageTest, EverySaveBeyondTheRoomLeftFailsWithItsCodeAndItsCauseAndLosesNothing) {
  const HROISTORAGE another = Opened("other");
  Write(another, "b", "another's");
  ASSERT_EQ(KXROI_STORAGECLOSE(another), 0);
  const std::string others = folder_.Read("other");
  const struct {
    std::string call;
    std::function<RoiResult(HROISTORAGE)> save;
    Codes expected;
  } kCalls[] = {
      {"save", KXROI_STORAGESAVE, Codes(-6052, -9)},
      {"close", KXROI_STORAGECLOSE, Codes(-6052, -9)},
      {"save as a new file", [&](HROISTORAGE s) { return SaveAs(s, "new"); }, Codes(-6051, -9)},
      {"save as another file", [&](HROISTORAGE s) { return SaveAs(s, "other"); }, Codes(-6051, -9)},
  };
  // Each size is above the 65,536 bytes of room, by a factor of 2 up to 64, so running out happens
  // at different stages of the write.
  for (const size_t size : {130'000, 1 << 20, 4 << 20}) {
    for (const auto& [call, save, expected] : kCalls) {
      const HROISTORAGE storage = Opened("file", {.transacted = 1});
      Write(storage, "a", "old");
      ASSERT_EQ(KXROI_STORAGESAVE(storage), 0);
      // Read again for each case, since the file is carried over from one case to the next.
      const std::string old = folder_.Read("file");
      Write(storage, "big", std::string(size, 'x'));
      {
        const auto room = LimitFileSize(64 * 1024);
        EXPECT_EQ(Of(save(storage)), expected) << call << ", " << size;
        // The cause is the system's text for the failed write, and it has to survive whatever the
        // save does to clean up.
        EXPECT_EQ(ole::LastFileFault().value_or(ole::FileFault{}).Text(), "File too large");
      }
      EXPECT_EQ(folder_.Read("file"), old) << call << ", " << size;
      EXPECT_EQ(folder_.Read("other"), others) << call << ", " << size;
      EXPECT_THAT(Files(), testing::UnorderedElementsAre("file", "other")) << call << ", " << size;
      // The failed call has left the storage open, and it would keep the file locked for the next
      // case.
      KXROI_STORAGEDESTROY(storage);
    }
  }
}

TEST_F(StorageTest, ASaveAsThatFailedWritesNothingLaterThoughRoomAppears) {
  const HROISTORAGE another = Opened("other");
  Write(another, "b", "another's");
  ASSERT_EQ(KXROI_STORAGECLOSE(another), 0);
  const std::string others = folder_.Read("other");
  // The room appears in the moment after the first write that found none.
  const auto makeRoom = [](int) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  // LimitFileSize restores only the limit, so the handler has to be removed here.
  const kernel::ScopeExit restore([] { std::signal(SIGXFSZ, SIG_DFL); });
  for (const std::string name : {"new", "other"}) {
    const HROISTORAGE storage = Opened("file", {.transacted = 1});
    Write(storage, "a", "old");
    ASSERT_EQ(KXROI_STORAGESAVE(storage), 0);
    Write(storage, "big", std::string(1 << 20, 'x'));
    {
      const auto room = LimitFileSize(64 * 1024, makeRoom);
      EXPECT_EQ(Of(SaveAs(storage, name)), Codes(-6051, -9)) << name;
      EXPECT_EQ(ole::LastFileFault().value_or(ole::FileFault{}).Text(), "File too large") << name;
    }
    // Neither a partial "new" nor a changed "other" may appear, although there was room again
    // right after the failure.
    EXPECT_THAT(Files(), testing::UnorderedElementsAre("file", "other")) << name;
    EXPECT_TRUE(folder_.Read("other") == others) << name;
    // The storage goes on with its own file, which now takes what it holds.
    ASSERT_EQ(KXROI_STORAGECLOSE(storage), 0) << name;
    const HROISTORAGE saved = Opened("file");
    EXPECT_EQ(Read(saved, "big").size(), size_t{1} << 20) << name;
    EXPECT_THAT(Files(), testing::UnorderedElementsAre("file", "other")) << name;
    // Both handles have to let go of "file" before the next round opens it.
    KXROI_STORAGEDESTROY(saved);
    KXROI_STORAGEDESTROY(storage);
  }
}

TEST_F(StorageTest, ADamagedFileOpensOrIsRefused) {
  const HROISTORAGE storage = Opened("whole");
  Write(storage, "small", "text");
  // At 4200 bytes this is above the 4096 limit for small streams and "small" is below it, so
  // damage can hit both kinds of storage.
  Write(Opened("child", {.parent = storage, .create = 1}), "large", std::string(4200, 'x'));
  ASSERT_EQ(KXROI_STORAGECLOSE(storage), 0);
  const std::string whole = folder_.Read("whole");

  support::Mutator mutator(15);
  // Even rounds mutate the file anywhere. Odd rounds set one byte of the last 2048 to a value from
  // 0 to 15; an offset of 0 hits the very last byte. Opening may succeed or give one of two
  // refusals, but nothing else.
  for (int round = 0; round < 1500; ++round) {
    std::string damaged = round % 2 == 0 ? mutator.Mutate(whole) : whole;
    // The directory and the sector tables are at the end.
    if (round % 2 != 0) damaged[whole.size() - 1 - mutator.Below(2048)] = char(mutator.Below(16));
    folder_.Write("damaged", damaged);
    EXPECT_THAT(Of(Open(storage, "damaged", {.access = kRoiReadOnly})),
                testing::AnyOf(Codes(0, 0), Codes(-4070, -1), Codes(-4136, -3)));
    KXROI_STORAGECLEAR(storage);
  }
  // Cuts the file at each sector boundary: 512, 1024 and so on, short of the full size. Every cut
  // loses some of the tables at the end, so none of these may open.
  for (size_t size = 512; size < whole.size(); size += 512) {
    folder_.Write("cut", whole.substr(0, size));
    EXPECT_EQ(Of(Open(storage, "cut")), Codes(-4136, -3)) << size;
  }
}

// Each kind of missing argument has a code of its own: the handle, the record, the member's name,
// and the place for the answer. Closing a storage that was never opened is not a null and gives
// -4059.
TEST_F(StorageTest, NullsAreRefused) {
  const HROISTORAGE storage = Opened("file");
  int16_t flag = 1;
  EXPECT_EQ(Of(KXROI_STORAGESAVE(nullptr)), Codes(-4010, -9));
  EXPECT_EQ(Of(KXROI_STORAGEDESTROY(nullptr)), Codes(-4010, -9));
  EXPECT_EQ(Of(KXROI_STORAGEOPEN(storage, nullptr)), Codes(-4074, -9));
  EXPECT_EQ(Of(KXROI_STORAGEHASCHANGED(storage, nullptr)), Codes(-4015, -9));
  EXPECT_EQ(Of(KXROI_STORAGEMEMBEREXISTS(storage, nullptr, &flag)), Codes(-6092, -9));
  EXPECT_EQ(Of(KXROI_STORAGEMEMBEREXISTS(storage, "a", nullptr)), Codes(-6093, -9));
  EXPECT_EQ(Of(KXROI_STORAGECLOSE(NewStorage())), Codes(-4059, -1));
}

}  // namespace
}  // namespace roi_test
