/*
 * Reads and writes single keys of INI-style text files. Locate finds a key in the whole text; the
 * getters use the value it returns, and the writer replaces the stretch from its begin to its end
 * and stores the whole text anew. No text is kept between calls, so each one reads the file again.
 */
#include "kernel/profile.h"

#include "kernel/ascii.h"
#include "kernel/file.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kernel/user_folders.h"

namespace kernel {
namespace {

/// Where a key stands in a profile's text, or where it would.
struct Location {
  bool hasSection = false;
  // Set only when the key was found; a view into the profile's text, which must outlive it.
  std::optional<std::string_view> value;
  size_t begin = 0;  ///< Of the key's line, or of the place for it.
  size_t end = 0;
};

// The first section of that name and the first such key in it count. A missing key's place is
// after the section's last line with '=', or else after its heading: in "[a]\nx=1\n\n[b]\n" a new
// key of a goes to offset 8, before the empty line.
Location Locate(std::string_view profile, std::string_view section, std::string_view key) {
  Location location{.begin = profile.size(), .end = profile.size()};
  for (std::string_view rest = profile; !rest.empty();) {
    const size_t begin = profile.size() - rest.size();
    std::string_view line = Trim(TakeUntil(rest, '\n'));
    const size_t end = profile.size() - rest.size();
    if (line.starts_with('[')) {
      if (location.hasSection) break;
      line.remove_prefix(1);
      if (EqualsIgnoringCase(Trim(TakeUntil(line, ']')), section)) location = {true, {}, end, end};
    } else if (location.hasSection && line.find('=') != std::string_view::npos) {
      if (EqualsIgnoringCase(Trim(TakeUntil(line, '=')), key))
        return {true, Trim(line), begin, end};
      location.begin = location.end = end;
    }
  }
  return location;
}

std::string_view Unquoted(std::string_view value) {
  // A lone quote is both the first and the last character, hence the size check.
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::filesystem::path PathOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file : ProfileDirectory() / file;
}

}  // namespace

std::filesystem::path ProfileDirectory() { return UserConfigDirectory("korbex"); }

std::optional<std::string> GetPrivateProfileString(std::string_view section, std::string_view key,
                                                   const std::filesystem::path& file) {
  const std::string profile = ReadFile(PathOf(file)).value_or("");
  const Location location = Locate(profile, section, key);
  if (!location.value) return std::nullopt;
  return std::string(Unquoted(*location.value));
}

// The fallback serves only a missing key; text after the number is ignored, so "12 px" gives 12.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                             const std::filesystem::path& file) {
  const std::optional<std::string> value = GetPrivateProfileString(section, key, file);
  return value ? Saturate<int32_t>(ReadLeadingInteger(*value).value) : fallback;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file) {
  const std::string heading = "[" + std::string(section) + "]";
  const std::string line = std::string(key) + "=" + std::string(value);
  // A line break would let a value add lines or headings of its own.
  if ((heading + line).find_first_of("\r\n") != std::string::npos) return false;

  const std::filesystem::path path = PathOf(file);
  MakeFolders(path.parent_path());
  std::error_code ignored;
  const std::optional<std::string> old = ReadFile(path);
  // A file that exists but cannot be read must not be replaced by one that holds a single key.
  if (!old && std::filesystem::exists(path, ignored)) return false;

  std::string profile = old.value_or("");
  // Comes before Locate, whose offsets must fit the text being changed; without it a line added at
  // the end would join the last one.
  if (!profile.empty() && !profile.ends_with('\n')) profile += '\n';
  const Location location = Locate(profile, section, key);
  profile.replace(location.begin, location.end - location.begin,
                  (location.hasSection ? "" : heading + "\n") + line + "\n");
  return ReplaceFile(path, profile);
}

}  // namespace kernel
