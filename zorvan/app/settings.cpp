/*
 * Turns the settings file into a Settings object and back. Reading goes line by line: a header
 * selects a section, and the lines after it are data for that section until the next header.
 * Writing uses the same tables of headers and font keys, so that its output can be read again. A
 * malformed media line ends the reading and marks the object, and a marked object is never written
 * back. Switching off the save on exit edits the file's lines instead, which keeps the sections
 * that reading ignores.
 */
#include "zorvan/app/settings.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "kernel/ascii.h"
#include "kernel/dos_path.h"
#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "zorvan/app/local_files.h"

namespace zorvan {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr size_t kMaxExtensionLength = 4;
// Keeps blank lines away from ReadMediaLine, which would take one for a malformed entry and end
// the reading.
constexpr size_t kShortestDataLine = 2;

struct FontDefault {
  std::string_view key;
  std::string_view face;
  int16_t points;
  int16_t weight;
  uint8_t italic = 0;
};

constexpr std::string_view kSerif = "Times New Roman";

// In the order of FontRole.
constexpr std::array<FontDefault, kFontRoleCount> kFontDefaults = {{
    {"normal", kSerif, 11, gdi::kNormalWeight},
    {"header1", kSerif, 18, gdi::kBoldWeight},
    {"header2", kSerif, 16, gdi::kBoldWeight},
    {"header3", kSerif, 14, gdi::kBoldWeight},
    {"header4", kSerif, 12, gdi::kBoldWeight},
    {"header5", kSerif, 11, gdi::kBoldWeight},
    {"header6", kSerif, 10, gdi::kBoldWeight, 1},
    {"fixedwidth", "fixedsys", 11, gdi::kNormalWeight},
    {"terminal", "fixedsys", 9, gdi::kNormalWeight},
}};

enum class Section { Ignored, Media, Fonts, HomePage, HotList, SourceEditor, SaveOnExit };

struct SectionHeader {
  std::string_view text;
  Section section = Section::Ignored;
};

constexpr std::string_view kSaveOnExitHeader = "[Save Settings on Exit]";

// Headers without a section are listed because they end the section before them. Were `[port]`
// missing here, that line after the media entries would count as an entry without a blank, and
// reading would stop there. The brackets tell the header `[terminal]` from the font key
// `terminal`.
constexpr SectionHeader kHeaders[] = {
    {"[Tamrin media file extensions]", Section::Media},
    {"[port]"},
    {"[dial]"},
    {"[internet host program name]"},
    {"[load in-line image]"},
    {"[use local cache file]"},
    {"[clean cache on exit]"},
    {"[Fonts]", Section::Fonts},
    {"[terminal]"},
    {"[host tickle interval]"},
    {"[modem]"},
    {"[shell account setup]"},
    {"[Homepage]", Section::HomePage},
    {"[Hot list]", Section::HotList},
    {"[HTML Source File Editor]", Section::SourceEditor},
    {"[transfer dialog]"},
    {kSaveOnExitHeader, Section::SaveOnExit},
};

std::vector<MediaEntry> DefaultMediaTable() {
  return {{".avi", "mplayer.exe"},
          {".mov", "mplayer.exe"},
          {".wri", "write.exe"},
          {".txt", "notepad.exe"}};
}

/// What a start reads where there is no settings file.
Settings DefaultSettings() {
  Settings settings;
  // Filled here and not in the constructor, because ReadMediaLine appends: the entries of a file
  // would otherwise come after the defaults, and FindMedia takes the first match.
  settings.MediaTable = DefaultMediaTable();
  return settings;
}

/// Whether nothing at all has that name, as for a new user.
bool NamesNothing(std::string_view path) {
  const auto file = kernel::ResolveDosPath(path);
  std::error_code error;
  // A path that does not resolve, or a lookup that fails, gives false. PatchSaveSettings then
  // leaves the file alone instead of writing defaults where something may exist.
  return file && !std::filesystem::exists(*file, error) && !error;
}

std::optional<Section> SectionBegunBy(std::string_view line) {
  for (const SectionHeader& header : kHeaders) {
    if (kernel::FindIgnoringCase(line, header.text) != kNotFound) return header.section;
  }
  return std::nullopt;
}

bool ReadMediaLine(std::string_view line, Settings& settings) {
  const size_t blank = line.find(' ');
  // Malformed are a line that starts with a blank, one without a blank, and one that ends at its
  // first blank.
  if (blank == 0 || blank == kNotFound || blank + 1 == line.size()) return false;
  // The command is all that follows the first blank, further blanks included: `.html view.exe -x`
  // gives `.htm` and `view.exe -x`.
  settings.MediaTable.push_back({std::string(line.substr(0, std::min(blank, kMaxExtensionLength))),
                                 std::string(line.substr(blank + 1))});
  return true;
}

// key "face"-points-weight-underline-italic
void ReadFontLine(std::string_view line, Settings& settings) {
  const auto* role = std::ranges::find(kFontDefaults, line.substr(0, line.find_first_of(" \t")),
                                       &FontDefault::key);
  // An unknown key or a missing quote skips just this line, so the role keeps its default font and
  // reading goes on.
  if (role == kFontDefaults.end() || std::ranges::count(line, '"') < 2) return;
  kernel::TakeUntil(line, '"');
  const std::string_view face = kernel::TakeUntil(line, '"');
  kernel::TakeUntil(line, '-');
  // Each call uses up one field of the line. Braced initializers are evaluated from left to right,
  // so `"arial"-10-700-0-1` gives 10 points, weight 700, no underline and italic. The fields must
  // stay in the order in which FontLines writes them.
  const auto takeNumber = [&line] {
    return kernel::Saturate<int16_t>(
        kernel::ReadLeadingInteger(kernel::TakeUntil(line, '-')).value);
  };
  settings.fonts[static_cast<size_t>(role - kFontDefaults.begin())] = {
      .face = std::string(face.substr(0, kFaceNameSize - 1)),
      .points = takeNumber(),
      .weight = takeNumber(),
      .underline = takeNumber() != 0,
      .italic = takeNumber() != 0};
}

/// False for a line at which reading must stop.
bool ReadDataLine(Section section, std::string_view line, Settings& settings) {
  switch (section) {
    case Section::Media: return ReadMediaLine(line, settings);
    case Section::Fonts: ReadFontLine(line, settings); break;
    case Section::HomePage: settings.HomePage = line; break;
    case Section::HotList: settings.HotListFile = line; break;
    case Section::SourceEditor: settings.SourceEditor = line; break;
    // ReadSettings has lowered the line already, so `Yes` counts as well; any other text turns the
    // switch off.
    case Section::SaveOnExit: settings.SaveSettingsOnExit = line.starts_with("yes"); break;
    case Section::Ignored: break;
  }
  return true;
}

std::string SectionText(Section section, std::string_view lines) {
  // The section must have an entry in kHeaders, since the result is used without a test.
  const auto* header = std::ranges::find(kHeaders, section, &SectionHeader::section);
  return kernel::Format("%s\n%s\n", header->text, lines);
}

std::string MediaLines(const std::vector<MediaEntry>& table) {
  std::string lines;
  // An empty table is written as the default one, so the next start reads those entries from the
  // file.
  for (const MediaEntry& entry : table.empty() ? DefaultMediaTable() : table) {
    lines += kernel::Format("%s %s\n", entry.extension, entry.command);
  }
  return lines;
}

std::string FontLines(const Settings& settings) {
  std::string lines;
  for (size_t role = 0; role < kFontRoleCount; ++role) {
    const FontSetting& font = settings.fonts[role];
    lines += kernel::Format("%s \"%s\"-%d-%d-%d-%d\n", kFontDefaults[role].key, font.face,
                            font.points, font.weight, font.underline, font.italic);
  }
  return lines;
}

}  // namespace

LOGFONT FontSetting::LogFont(int dpi) const {
  // A negative height asks for the height of the em, a positive one for that of the whole
  // character cell.
  LOGFONT font = gdi::MakeLogFont(face, kernel::Saturate<int16_t>(-PixelHeight(dpi)));
  font.lfWeight = weight;
  font.lfUnderline = underline;
  font.lfItalic = italic;
  return font;
}

// Multiplies first and then truncates: 11 points at 96 dpi are 1056 / 72, so 14 pixels.
int FontSetting::PixelHeight(int dpi) const { return points * dpi / gdi::kPointsPerInch; }

// The size comes separately because a LOGFONT holds its height in device units, which give no
// points without a resolution.
void FontSetting::Adopt(const LOGFONT& font, int chosenPoints) {
  *this = {.face = std::string(gdi::FaceName(font)),
           .points = kernel::Saturate<int16_t>(chosenPoints),
           .weight = font.lfWeight,
           .underline = font.lfUnderline != 0,
           .italic = font.lfItalic != 0};
}

Settings::Settings()
    : HomePage("homepage.htm"), HotListFile("hotlist.lst"), SourceEditor("notepad.exe") {
  std::ranges::transform(kFontDefaults, fonts.begin(), [](const FontDefault& font) {
    return FontSetting{std::string(font.face), font.points, font.weight, 0, font.italic};
  });
}

const MediaEntry* Settings::FindMedia(std::string_view path) const {
  const std::string cutPath = ExtensionTo83(path);
  const auto found = std::ranges::find_if(MediaTable, [&](const MediaEntry& entry) {
    // A line with an extension and two blanks is read with a command of one blank, so the command
    // is trimmed before it is tested. Such an entry is passed over, and a later one may match.
    return !kernel::Trim(entry.command).empty() &&
           (kernel::EndsWithIgnoringCase(path, entry.extension) ||
            kernel::EndsWithIgnoringCase(cutPath, entry.extension));
  });
  // Points into MediaTable, so it holds only until that table changes.
  return found != MediaTable.end() ? &*found : nullptr;
}

Settings ReadSettings(const UserFile& file) {
  auto lines = ReadLines(file.Readable());
  if (!lines) return DefaultSettings();
  Settings settings;
  Section section = Section::Ignored;
  for (std::string& line : *lines) {
    // Applies to values too: file names, font faces and commands all come out in lower case.
    MakeLowerAscii(line);
    if (const auto begun = SectionBegunBy(line)) {
      section = *begun;
    } else if (line.size() >= kShortestDataLine && !ReadDataLine(section, line, settings)) {
      settings.partlyRead = true;
      break;
    }
  }
  return settings;
}

bool WriteSettings(const Settings& settings, std::string_view path) {
  // Leaving the file alone counts as success, since there is no errno to report.
  if (settings.partlyRead) return true;
  const std::string_view saveOnExit = settings.SaveSettingsOnExit ? "yes\n" : "no\n";
  return WriteFile(path,
                   SectionText(Section::Media, MediaLines(settings.MediaTable)) +
                       SectionText(Section::HomePage, settings.HomePage + '\n') +
                       SectionText(Section::HotList, settings.HotListFile + '\n') +
                       SectionText(Section::SourceEditor, settings.SourceEditor + '\n') +
                       SectionText(Section::Fonts, FontLines(settings)) +
                       SectionText(Section::SaveOnExit, saveOnExit),
                   /*makesFolders=*/true);
}

bool PatchSaveSettings(const UserFile& file) {
  // Compares only `[Save Settings on Ex`, in either case, so a header that lacks its closing
  // bracket is found too.
  constexpr size_t kComparedLength = 20;
  const std::string readable = file.Readable();
  const auto lines = ReadLines(readable);
  // With no file to patch, the switch is recorded with the settings that this start read, so that
  // the next one reads the same.
  if (!lines && NamesNothing(readable)) {
    Settings settings = DefaultSettings();
    settings.SaveSettingsOnExit = false;
    return WriteSettings(settings, file.path);
  }
  if (!lines) return true;
  std::vector<std::string> patched;
  bool found = false;
  for (auto line = lines->begin(); line != lines->end(); ++line) {
    patched.push_back(*line);
    if (!kernel::StartsWithIgnoringCase(*line, kSaveOnExitHeader.substr(0, kComparedLength))) {
      continue;
    }
    found = true;
    patched.emplace_back("no");
    // Drops the old value that the new line replaces. If another header follows at once, there was
    // no value, and that header must be kept.
    if (line + 1 != lines->end() && !SectionBegunBy(line[1])) ++line;
  }
  if (!found) patched.insert(patched.end(), {std::string(kSaveOnExitHeader), "no", ""});
  return WriteLines(file.path, patched);
}

}  // namespace zorvan
