// The settings file, tamrin.ini.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/types.h"
#include "zorvan/app/local_files.h"

namespace zorvan {

/// In the order in which the file lists them.
enum class FontRole : uint8_t {
  Normal,
  Header1,
  Header2,
  Header3,
  Header4,
  Header5,
  Header6,
  FixedWidth,
  Terminal,
};

inline constexpr size_t kFontRoleCount = static_cast<size_t>(FontRole::Terminal) + 1;

struct FontSetting {
  std::string face;
  int16_t points = 0;
  int16_t weight = 0;
  uint8_t underline = 0;
  uint8_t italic = 0;

  /// The font, and the height of its em, on a device of that resolution.
  LOGFONT LogFont(int dpi) const;
  int PixelHeight(int dpi) const;

  /// Takes over face, weight, underline and italic from a font that the user chose.
  void Adopt(const LOGFONT& font, int chosenPoints);
};

struct MediaEntry {
  std::string extension;  ///< At most four characters, in lower case.
  std::string command;
};

struct Settings {
  /// The defaults, with an empty media table.
  Settings();

  FontSetting& Font(FontRole role) { return fonts[static_cast<size_t>(role)]; }
  const FontSetting& Font(FontRole role) const { return fonts[static_cast<size_t>(role)]; }

  /// The first entry with a command whose extension ends the path or its ExtensionTo83 name.
  const MediaEntry* FindMedia(std::string_view path) const;

  std::vector<MediaEntry> MediaTable;
  std::string HomePage;
  std::string HotListFile;
  std::string SourceEditor;
  std::array<FontSetting, kFontRoleCount> fonts;
  bool SaveSettingsOnExit = true;

  /// Reading stopped at a malformed line, so writing would lose what follows it.
  bool partlyRead = false;
};

inline constexpr std::string_view kSettingsFileName = "tamrin.ini";

/// The defaults, and what the file holds where it can be read.
Settings ReadSettings(const UserFile& file);

/// Writes the whole file, with the save-on-exit switch as it is, unless the file was only partly
/// read. False when it cannot be written, with errno saying why.
bool WriteSettings(const Settings& settings, std::string_view path);

/// Records "no" as the save-on-exit entry of the file that is read, keeping every other line, in
/// the file that is written. Where there is no file at all, writes the settings that a start reads
/// then, with the switch off; nothing is written when a file is there and cannot be read. False
/// when it cannot be written, with errno saying why.
bool PatchSaveSettings(const UserFile& file);

}  // namespace zorvan
