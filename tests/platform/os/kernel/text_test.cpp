/*
 * Checks formatting, number parsing, saturation, code page conversion and byte reading at the
 * edges of their ranges, with literal values and no state shared between the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "kernel/bytes.h"
#include "kernel/code_page.h"
#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"

namespace kernel {
namespace {

TEST(Format, NumbersAre32BitsWide) {
  // The 64-bit argument loses its upper half and prints as 5, and -1 read as unsigned gives 2^32 -
  // 1.
  EXPECT_EQ(Format("%ld %lu %d", -1, -1, int64_t{0x1'0000'0005}), "-1 4294967295 5");
  EXPECT_EQ(Format("%04x:%X|%6d|%-3d|%04d|%.3d", 0xAB, 0xCD, -12, 1, -5, 7),
            "00ab:CD|   -12|1  |-005|007");
}

TEST(Format, TextsAndStrayConversionsAreSafe) {
  EXPECT_EQ(Format("%-5.3s|%c|%s|100%%", "abcdef", 'x', static_cast<const char*>(nullptr)),
            "abc  |x||100%");
  // With no arguments left, %s gives nothing and %d gives 0; %n stores nothing and leaves its
  // letter, and the lone % at the end disappears.
  EXPECT_EQ(Format("%s%d%n%"), "0n");
}

TEST(NumberText, ReadsOnlyPlainDecimals) {
  EXPECT_EQ(ParseDouble(" +1.5e3 "), 1500);
  EXPECT_EQ(ParseDouble("1e-999"), 0);
  for (const char* text : {"", ".", "nan", "inf", "0x10", "1,5", "--1", "1e999", "1 2"}) {
    EXPECT_FALSE(ParseDouble(text)) << text;
  }
  // Where ParseDouble refuses a number that is too large, the leading reader clamps it to infinity
  // and stops at the "x".
  EXPECT_EQ(ReadLeadingDouble("-1e999x").value, -INFINITY);
  EXPECT_EQ(ReadLeadingInteger("-99999999999999999999").value, INT64_MIN);
  EXPECT_EQ(ParseInteger("9223372036854775807"), INT64_MAX);
  EXPECT_FALSE(ParseInteger("9223372036854775808"));
}

TEST(Saturate, ClampsAndTruncates) {
  EXPECT_EQ(Saturate<int16_t>(40000), 32767);
  EXPECT_EQ(Saturate<uint16_t>(-1), 0);
  EXPECT_EQ(Saturate<int32_t>(-2.9), -2);
  // 2^63 is one more than INT64_MAX, so a plain cast of it would be undefined.
  EXPECT_EQ(Saturate<int64_t>(0x1p63), INT64_MAX);
  EXPECT_EQ(Saturate<int32_t>(std::nan("")), 0);
}

TEST(CodePage, EveryByteSurvivesBothEncodings) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "€é");
  EXPECT_EQ(Utf8ToAnsi("ж\xC0\xAF\xE2\x82"), "???");
}

TEST(CodePage, OnlyAPageThatIsUtf8AndNotAsciiIsConverted) {
  // The prefix puts the deciding byte behind the first 8192, so a verdict reached from the start
  // of the page alone would fail.
  const std::string eightKilobytes(8192, 'a');
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"Copyright © 2022 café — x", "Copyright \xA9 2022 caf\xE9 \x97 x"},
      {"\u00A0€ж😀?", "\xA0\x80???"},
      {"\xEF\xBB\xBF<p>", "<p>"},
      {"\xEF\xBB\xBF", ""},
      {"<p>\xEF\xBB\xBF", "<p>?"},
      {eightKilobytes + "é", eightKilobytes + "\xE9"},
      {"plain <b>ASCII</b>", std::nullopt},
      {"", std::nullopt},
      {"caf\xE9 \x97 Windows-1252", std::nullopt},
      {eightKilobytes + "é\xE9", std::nullopt},
      {"é\xC0\xAF", std::nullopt},          // a slash spelled long
      {"é\xED\xA0\x80", std::nullopt},      // a surrogate
      {"é\xF4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
      {"é\xF8\x88\x80\x80\x80", std::nullopt},
      {"é\xE2\x82", std::nullopt},
  };
  for (const auto& [text, ansi] : cases) EXPECT_EQ(Utf8PageToAnsi(text), ansi) << text;
}

TEST(ByteReader, StaysFailedAfterReadingPastTheEnd) {
  ByteReader reader("\x01\x02\x03");
  EXPECT_EQ(reader.Get<uint16_t>(), 0x0201);
  // One byte is left where two are wanted. It would satisfy the next read, which must nevertheless
  // give 0.
  EXPECT_EQ(reader.Get<uint16_t>(), 0);
  EXPECT_EQ(reader.Get<uint8_t>(), 0);
  EXPECT_FALSE(reader.Ok());
}

}  // namespace
}  // namespace kernel
