/*
 * Checks the address functions against tables of inputs and exact results, then looks up clicks in
 * image maps written to a temporary folder. The addresses mix URL and DOS forms, so the tables
 * settle details such as which slash is kept, when drive c: is supplied and which escapes stay
 * undecoded. The image map test ends with mutated maps, where only the form of the result is
 * checked.
 */
#include "zorvan/app/address.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "tests/support/mutator.h"
#include "tests/support/temp_folder.h"
#include "zorvan/app/image_map.h"
#include "zorvan/app/local_files.h"

namespace zorvan {
namespace {

// A plain name replaces what follows the last slash of the base. A rooted one replaces the whole
// path, and gets c: when a file base has no drive. /~user counts as a folder although it has no
// closing slash.
TEST(AddressTest, ReferencesAreResolvedAgainstThePage) {
  const struct {
    const char *base, *reference, *expected;
  } kCases[] = {
      {"file:///c:/site/dir/page.htm", "pic.gif", "file:///c:/site/dir/pic.gif"},
      {"file:///c:/site/dir/page.htm", "/top.htm", "file:///c:/top.htm"},
      {"file:///c:\\site\\page.htm", "b.htm", "file:///c:\\site\\b.htm"},
      {"file:///c:\\site\\page.htm", "\\b.htm", "file:///c:\\b.htm"},
      {"file:///page.htm", "b.htm", "file:///b.htm"},
      {"file:///usr/doc/a.html", "b.htm", "file:///usr/doc/b.htm"},
      {"file:///usr/doc/a.html", "/top.htm", "file:///c:/top.htm"},
      {"FILE:///usr/doc/a.html", "/top.htm", "file:///c:/top.htm"},
      {"http://host/dir/", "a.htm", "http://host/dir/a.htm"},
      {"http://host/dir/x", "//a.htm", "http://host/a.htm"},
      {"http://host/~user", "a.htm", "http://host/~user/a.htm"},
      {"http://host", "a.htm", "http://host/a.htm"},
      {"gopher://host/x", "/a", "gopher:/a"},
      {"", "a.htm", "a.htm"},
  };
  for (const auto& [base, reference, expected] : kCases) {
    EXPECT_EQ(ResolveRelativeUrl(reference, base), expected) << base;
  }
}

TEST(AddressTest, AddressesAreBroughtIntoOneForm) {
  // Each .. removes the component before it: c:\a\b\..\.\..\x.htm goes back to c:\a, then to c:\,
  // and ends as c:\x.htm. A last component without a dot, such as readme, gains a slash as a
  // folder would.
  const std::pair<const char*, const char*> kCases[] = {
      {"file:///c:/site/dir/../up.htm", "file:///c:/site/up.htm"},
      {"file:///c:\\a\\b\\..\\.\\..\\x.htm", "file:///c:\\x.htm"},
      {"file:///c:/a/.hidden/../x.htm", "file:///c:/a/x.htm"},
      {"file:///c:/a/b/..", "file:///c:/a/"},
      {"file:///c|/x/y.htm", "file:///c:/x/y.htm"},
      {"file:///c:/dir/readme", "file:///c:/dir/readme/"},
      {"http://h/\"a$!b\\!.htm", "http://h/a\\!b\\!.htm"},
      {"../../a.htm", "a.htm"},
      {"", ""},
  };
  for (const auto& [address, expected] : kCases) EXPECT_EQ(NormalizeUrl(address), expected);

  // At 300 levels the .. must still remove just last/, with nothing cut from the long address.
  std::string deep = "file:///c:/";
  for (int level = 0; level < 300; ++level) deep += "d/";
  EXPECT_EQ(NormalizeUrl(deep + "last/../a.htm"), deep + "a.htm");
}

TEST(AddressTest, ALocalPathWithoutADriveStartsAtTheRoot) {
  // The kind of slash and a given drive stay as written; a missing drive becomes c:. std::nullopt
  // says that the address names no local file.
  const std::pair<const char*, std::optional<std::string>> kCases[] = {
      {"file:///usr/share/doc/a.html", "c:/usr/share/doc/a.html"},
      {"file:////tmp/a.htm", "c:/tmp/a.htm"},
      {"FILE:///C:\\site\\a.htm", "C:\\site\\a.htm"},
      {"file:///", "c:/"},
      {"http://host/a.htm", std::nullopt},
  };
  for (const auto& [address, expected] : kCases) EXPECT_EQ(LocalPathOf(address), expected);
}

TEST(AddressTest, AFileUrlOfTheDesktopNamesItsLocalFile) {
  // Valid escapes are decoded, so %25 gives a percent sign, while %zz, %4 and %00 stay as text.
  // The query and the fragment are cut. A host other than localhost, or a path that is not rooted,
  // gives no result.
  const std::pair<const char*, std::optional<std::string>> kCases[] = {
      {"file:///home/me/page.htm", "c:/home/me/page.htm"},
      {"FILE://LocalHost/home/My%20page.htm", "c:/home/My page.htm"},
      {"file:/tmp/caf%C3%a9%2Fx.htm?q=1#part", "c:/tmp/caf\xC3\xA9/x.htm"},
      {"file:///100%25%zz%4%00.htm", "c:/100%%zz%4%00.htm"},
      {"file:///c:\\site\\a.htm", "c:\\site\\a.htm"},
      {"file://host/home/page.htm", std::nullopt},
      {"file://localhost", std::nullopt},
      {"file:page.htm", std::nullopt},
      {"http://localhost/page.htm", std::nullopt},
      {"/home/me/page.htm", std::nullopt},
  };
  for (const auto& [url, expected] : kCases) EXPECT_EQ(PathOfFileUrl(url), expected) << url;
}

TEST(AddressTest, QueryValuesAreEncoded) {
  EXPECT_EQ(UrlEncode("a b&c"), "a+b%26c");
  // A hyphen is escaped, while the dot, underscore, asterisk, at sign and the byte E9 pass
  // unchanged.
  EXPECT_EQ(UrlEncode("x-y.z_w*@\xE9\r\n"), "x%2Dy.z_w*@\xE9%0D%0A");
}

TEST(AddressTest, OnlyTheLastComponentsExtensionIsCut) {
  EXPECT_EQ(ExtensionTo83("c:\\a.long\\index.html"), "c:\\a.long\\index.htm");
  EXPECT_EQ(ExtensionTo83("c:/a.long/readme"), "c:/a.long/readme");
}

TEST(ImageMapTest, AClickFindsItsAreaOrTheFallBack) {
  const support::TempFolder folder;
  // rect short.htm lacks its second corner and is passed over without an error. The circle gives
  // its centre and a point on its edge, so its radius is 10 and a click at 56,58 is exactly on it:
  // 36 + 64 = 100.
  const std::string shapes =
      "# a comment 1\r\n\r\ndefault none.htm\r\nrect short.htm 0,0\nRECT r.htm 10,10 20,20\n"
      "circle c:/c.htm 50,50 50,60\npoly http://h/p.htm 100,0 120,0 100,20\n";
  // The nearest point wins, and the first one on a tie: 5,0 is 5 away from both, while 6,0 is 4
  // from b.htm and 6 from a.htm. Neither default is used here.
  const std::string points = "default d.htm\npoint a.htm 0,0\npoint b.htm 10,0\ndefault e.htm\n";
  const struct {
    std::string map;
    gdi::Point click;
    std::string target, error;
  } kCases[] = {
      {shapes, {20, 20}, FileAddress(folder.Path("r.htm")), ""},
      {shapes, {21, 20}, FileAddress(folder.Path("none.htm")), ""},
      {shapes, {56, 58}, "file:///c:/c.htm", ""},
      {shapes, {105, 5}, "http://h/p.htm", ""},
      {shapes, {115, 15}, FileAddress(folder.Path("none.htm")), ""},
      {points, {5, 0}, FileAddress(folder.Path("a.htm")), ""},
      {points, {6, 0}, FileAddress(folder.Path("b.htm")), ""},
      {"default unterminated.htm", {}, "", "No default specified."},
      {"default d.htm\nrect r.htm 1,2 3\n", {}, "", "Missing Y Coordinate"},
  };
  // A default on a last line without a line end does not count, which is why unterminated.htm
  // leads to an error.
  for (const auto& [map, click, target, error] : kCases) {
    const ImageMapResult result = LookupImageMap(folder.Write("m.map", map), click);
    EXPECT_EQ(result.target, target);
    EXPECT_EQ(result.error, error);
  }
  EXPECT_EQ(LookupImageMap("d:/m.map", {}).error, "Couldn't open configuration file: d:/m.map");

  support::Mutator mutator(1);
  for (int round = 0; round < 300; ++round) {
    const auto result = LookupImageMap(folder.Write("m.map", mutator.Mutate(shapes)), {15, 15});
    // A damaged map may give a target or an error, but not both at once.
    EXPECT_TRUE(result.target.empty() || result.error.empty());
  }
}

}  // namespace
}  // namespace zorvan
