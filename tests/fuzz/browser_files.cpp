// The browser's own files, which a user or another program may have written: the settings file,
// the cache index, a hot-list file and an image-map file, each read and used as the browser does,
// and written back where the browser writes it.
//
// Input: one byte for the kind of file (kKinds), two for a click or for the entries to pick, then
// the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/temp_folder.h"
#include "zorvan/app/cache_index.h"
#include "zorvan/app/hot_list.h"
#include "zorvan/app/image_map.h"
#include "zorvan/app/program_state.h"
#include "zorvan/app/settings.h"

namespace {

enum class Kind { Settings, CacheIndex, HotList, ImageMap };
constexpr Kind kKinds[] = {Kind::Settings, Kind::CacheIndex, Kind::HotList, Kind::ImageMap};

constexpr int kScreenDpi = 96;
constexpr const char* kMediaPaths[] = {"c:/clips/a.avi", "song.WAV", "c:/long.name/readme.txt",
                                       "noextension"};

void UseSettings(const support::TempFolder& folder, std::string_view file) {
  const zorvan::UserFile settingsFile{folder.Write("tamrin.ini", file),
                                      folder.Path("share/tamrin.ini")};
  zorvan::ProgramState state{.ProgramDirectory = folder.Root(),
                             .DataDirectory = folder.Path("share"),
                             .settings = zorvan::ReadSettings(settingsFile)};
  const zorvan::Settings& settings = state.settings;
  for (const char* path : kMediaPaths) settings.FindMedia(path);
  for (const zorvan::FontSetting& font : settings.fonts) {
    font.LogFont(kScreenDpi);
    font.PixelHeight(kScreenDpi);
  }
  zorvan::HotListFileOf(state).Readable();
  zorvan::WriteSettings(settings, settingsFile.path);
  zorvan::ReadSettings(settingsFile);
  folder.Write("tamrin.ini", file);
  zorvan::PatchSaveSettings(settingsFile);
}

void UseCacheIndex(const support::TempFolder& folder, std::string_view file, int first,
                   int second) {
  for (const char* name : {"cache/a.htm", "cache/pic.bmp", "cache/pic.gif", "tamrin.ini"}) {
    folder.Write(name, "");
  }
  folder.Write("cache/index", file);
  const zorvan::CacheIndex index(folder.Root().native());
  index.Addresses();
  const std::vector<int> numbers{std::min(first, second), std::max(first, second) + 1};
  index.Clean(numbers);
  index.CleanAll();
}

void UseHotList(const support::TempFolder& folder, std::string_view file, int first, int second) {
  zorvan::HotList list({folder.Write("hotlist.lst", file), ""});
  for (size_t i = 0; i < list.size(); ++i) {
    list.Title(i);
    list.Find(list.Address(i));
  }
  list.Add("file:///c:/added.htm", "Added");
  for (const int index : {first, second}) {
    if (static_cast<size_t>(index) < list.size()) list.Delete(static_cast<size_t>(index));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const Kind kind = kKinds[input.Below(std::size(kKinds))];
  const int first = input.Below(256);
  const int second = input.Below(256);
  const gdi::Point click{first - 16, second - 16};
  const std::string_view file = input.Rest();
  const support::TempFolder folder;
  switch (kind) {
    case Kind::Settings: UseSettings(folder, file); break;
    case Kind::CacheIndex: UseCacheIndex(folder, file, first, second); break;
    case Kind::HotList: UseHotList(folder, file, first, second); break;
    case Kind::ImageMap: zorvan::LookupImageMap(folder.Write("map.map", file), click); break;
  }
  return 0;
}
