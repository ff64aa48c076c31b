#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

class StreamTest : public TaskTest {
 protected:
  static RoiResult Seek(HROISTREAM stream, int32_t offset, int16_t origin) {
    const StreamSeekParams params{offset, origin};
    return KXROI_STREAMSEEK(stream, &params);
  }

  static RoiResult Put(HROISTREAM stream, std::string bytes) {
    StreamTransfer transfer{uint32_t(bytes.size()), bytes.data()};
    return KXROI_STREAMWRITE(stream, &transfer);
  }

  HROISTORAGE storage_ = Opened("file");
};

TEST_F(StreamTest, SeeksFromEveryOriginAndFillsAGapWithZeros) {
  const HROISTREAM stream = OpenedStream(storage_, "s");
  Put(stream, "abcdef");
  Seek(stream, 1, kRoiDefault);
  Put(stream, "B");
  Seek(stream, 1, kRoiFromCurrent);
  Put(stream, "D");
  EXPECT_EQ(Of(Seek(stream, -7, kRoiFromEnd)), Codes(-4039, -9));
  EXPECT_EQ(Of(Seek(stream, 0, 3)), Codes(-4055, -9));
  Seek(stream, 2, kRoiFromEnd);
  Put(stream, "!");
  uint32_t size = 0;
  EXPECT_EQ(KXROI_STREAMINFO(stream, &size), 0);
  EXPECT_EQ(size, 9);
  Seek(stream, INT32_MAX, kRoiFromStart);
  EXPECT_EQ(Of(Put(stream, "too far")), Codes(-4038, -2));

  ASSERT_EQ(KXROI_STORAGECLOSE(storage_), 0);
  EXPECT_EQ(Read(Opened("file"), "s"), std::string("aBcDef\0\0!", 9));
}

TEST_F(StreamTest, OpeningChecksItsRecord) {
  Write(storage_, "closed", "1");
  const HROISTREAM open = OpenedStream(storage_, "open");
  Opened("folder", {.parent = storage_, .create = 1});
  const struct {
    StreamOpenParams params;
    Codes expected;
  } cases[] = {
      {{storage_, "missing", kRoiReadOnly}, {-4052, -1}},
      {{storage_, "folder"}, {-4052, -1}},
      {{storage_, "closed", 0, 0, /*create=*/1}, {-4051, -2}},
      {{NewStorage(), "s"}, {-4103, -4}},
      {{storage_, "open"}, {-4050, -5}},
      {{storage_, "a!b"}, {-4049, -6}},
      {{storage_, "a name of thirty-two characters."}, {-4049, -6}},
      {{storage_, "s", 3}, {-4043, -9}},
      {{storage_, "s", 0, kRoiDenyNone}, {-4044, -9}},
      {{nullptr, "s"}, {-4010, -9}},
      {{storage_, "a name of thirty-one characters", kRoiWriteOnly}, {0, 0}},
  };
  for (const auto& [params, expected] : cases) {
    HROISTREAM stream = nullptr;
    KXROI_STREAMCREATE(&stream);
    EXPECT_EQ(Of(KXROI_STREAMOPEN(stream, &params)), expected) << params.name;
  }
  EXPECT_EQ(Of(KXROI_STREAMOPEN(open, &cases[0].params)), Codes(-4053, -3));
}

TEST_F(StreamTest, TransfersNeedTheirAccessAndEndWithASave) {
  Script script;
  Write(storage_, "in", "1");
  const HROISTREAM reader = OpenedStream(storage_, "in", kRoiReadOnly);
  char byte = 0;
  StreamTransfer transfer{1, &byte, 7};
  EXPECT_EQ(Of(Put(reader, "x")), Codes(-4038, -2));
  EXPECT_EQ(Of(KXROI_STREAMREAD(OpenedStream(storage_, "out", kRoiWriteOnly), &transfer)),
            Codes(-4037, -2));
  EXPECT_EQ(transfer.done, 0);

  ASSERT_EQ(KXROI_STORAGESAVE(storage_), 0);
  transfer.done = 7;
  EXPECT_EQ(Of(KXROI_STREAMREAD(reader, &transfer)), Codes(-4048, -1));
  EXPECT_EQ(transfer.done, 7);
  EXPECT_EQ(Of(KXROI_STREAMLENGTH(reader, nullptr)), Codes(-4048, -1));
  EXPECT_EQ(script.TextFrom(KXROI_STREAMSYSGETNAME, script.Wrap(reader)), "in");
  EXPECT_EQ(Of(Put(nullptr, "x")), Codes(-4035, -9));
}

}  // namespace
}  // namespace roi_test
