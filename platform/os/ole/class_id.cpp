/*
 * Turns class identifiers into braced text and back, and reads and writes what the registry holds
 * about a class. Class data sits below the key that KeyOf builds from the identifier's text, so
 * the lookups find what RegisterServerClass wrote. A programmatic identifier has its own key,
 * whose value under kClassIdKey leads back to the class.
 */
#include "ole/class_id.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "ole/registry.h"
#include "platform/os/ole/class_keys.h"

namespace ole {
namespace {

constexpr std::string_view kClassIdKey = "CLSID";
constexpr std::string_view kProgIdKey = "ProgID";
constexpr std::string_view kShortNameKey = "AuxUserType\\2";
constexpr std::string_view kVerbsKey = "Verb";
constexpr std::string_view kMiscStatusKey = "MiscStatus";
constexpr std::string_view kInsertableKey = "Insertable";
constexpr std::string_view kOle1Key = "Ole1Class";

// A zero stands for any hexadecimal digit; braces and hyphens must match exactly. StringFromCLSID
// starts from the same text and overwrites every zero.
constexpr std::string_view kTextPattern = "{00000000-0000-0000-0000-000000000000}";

/// Where each byte's two digits stand in the text. The first three fields are little-endian.
constexpr std::array<size_t, sizeof(CLSID)> kDigitPositions = {7,  5,  3,  1,  12, 10, 17, 15,
                                                               20, 22, 25, 27, 29, 31, 33, 35};

std::optional<CLSID> ParseBraces(std::string_view text) {
  const auto fits = [](char c, char pattern) {
    return pattern == '0' ? kernel::HexDigitValue(c) >= 0 : c == pattern;
  };
  // This also refuses text of another length, so the reads below stay in range and meet only
  // digits. In "{12345678-...", byte 0 comes from position 7 and is 0x78, and byte 3 from position
  // 1 is 0x12.
  if (!std::ranges::equal(text, kTextPattern, fits)) return std::nullopt;
  CLSID id;
  std::ranges::transform(kDigitPositions, id.bytes.begin(), [&](size_t at) {
    return static_cast<uint8_t>(kernel::HexDigitValue(text[at]) << 4 |
                                kernel::HexDigitValue(text[at + 1]));
  });
  return id;
}

RegistryKey KeyOf(const CLSID& id) {
  return {kernel::Format("%s\\%s", kClassIdKey, StringFromCLSID(id))};
}

}  // namespace

std::optional<std::string> ClassValue(const CLSID& id, std::string_view subKey) {
  return RegQueryValue(KeyOf(id), subKey);
}

std::string StringFromCLSID(const CLSID& id) {
  std::string text(kTextPattern);
  for (size_t i = 0; i < id.bytes.size(); ++i) {
    // Two characters replace two, so later positions stay valid; the padding turns 5 into "05".
    text.replace(kDigitPositions[i], 2, kernel::Format("%02X", id.bytes[i]));
  }
  return text;
}

std::optional<CLSID> CLSIDFromString(std::string_view text) {
  // Malformed text that starts with a brace gives nothing; it is not looked up as a programmatic
  // identifier.
  return text.starts_with('{') ? ParseBraces(text) : CLSIDFromProgID(text);
}

std::optional<CLSID> CLSIDFromProgID(std::string_view progId) {
  // A missing value becomes empty text, which ParseBraces refuses for its length.
  return ParseBraces(RegQueryValue({std::string(progId)}, kClassIdKey).value_or(""));
}

std::optional<std::string> ProgIDFromCLSID(const CLSID& id) { return ClassValue(id, kProgIdKey); }

std::optional<std::string> ClassUserType(const CLSID& id, UserClassType form) {
  std::optional<std::string> name;
  if (form == UserClassType::Short) name = ClassValue(id, kShortNameKey);
  // An empty short name counts as missing. The full name is the class key's own value.
  return name && !name->empty() ? name : ClassValue(id, "");
}

std::vector<OLEVERB> ClassVerbs(const CLSID& id) {
  std::vector<OLEVERB> verbs;
  const std::optional<RegistryKey> list = RegOpenKey(KeyOf(id), kVerbsKey);
  if (!list) return verbs;
  for (size_t i = 0; const std::optional<std::string> name = RegEnumKey(*list, i); ++i) {
    const std::optional<int64_t> number = kernel::ParseInteger(*name);
    // Negative numbers belong to the standard verbs, so they cannot be an object's own.
    if (!number || *number < 0) continue;
    const std::string value = RegQueryValue(*list, *name).value_or("");
    // The name ends at the first comma: "Edit,0,2" gives "Edit". Without a comma the whole value
    // is taken.
    verbs.push_back({kernel::Saturate<int32_t>(*number), value.substr(0, value.find(','))});
  }
  // Sorting by number puts 2 before 10, whatever order the registry lists them in.
  std::ranges::sort(verbs, {}, &OLEVERB::number);
  return verbs;
}

uint32_t ClassMiscStatus(const CLSID& id) {
  const std::string bits = ClassValue(id, kMiscStatusKey).value_or("");
  return kernel::Saturate<uint32_t>(kernel::ReadLeadingInteger(bits).value);
}

bool CoIsOle1Class(const CLSID& id) { return ClassValue(id, kOle1Key).has_value(); }

std::vector<CLSID> InsertableClasses() {
  std::vector<CLSID> classes;
  const RegistryKey all{std::string(kClassIdKey)};
  for (size_t i = 0; const std::optional<std::string> name = RegEnumKey(all, i); ++i) {
    const std::optional<CLSID> id = ParseBraces(*name);
    // The presence of the value decides, not its content, since registration writes it empty.
    if (id && ClassValue(*id, kInsertableKey)) classes.push_back(*id);
  }
  return classes;
}

bool RegisterServerClass(const ClassRegistration& entry) {
  const RegistryKey key = KeyOf(entry.id);
  const RegistryKey progId{entry.progId};
  const auto setVerb = [&](const OLEVERB& verb) {
    // Verb 0 goes to "Verb\0" below the class key, where ClassVerbs enumerates it.
    return RegSetValue(key, kernel::Format("%s\\%d", kVerbsKey, verb.number), verb.name);
  };
  // The chain stops at the first write that fails, so no later write can disturb errno. Entries
  // written before it remain.
  return RegSetValue(progId, "", entry.fullName) &&
         RegSetValue(progId, kClassIdKey, StringFromCLSID(entry.id)) &&
         RegSetValue(key, "", entry.fullName) && RegSetValue(key, kProgIdKey, entry.progId) &&
         RegSetValue(key, kShortNameKey, entry.shortName) &&
         RegSetValue(key, kLocalServerKey, entry.server) &&
         RegSetValue(key, kMiscStatusKey, std::to_string(entry.miscStatus)) &&
         RegSetValue(key, kInsertableKey, "") &&
         (!entry.isOle1 || RegSetValue(key, kOle1Key, entry.progId)) &&
         std::ranges::all_of(entry.verbs, setVerb);
}

}  // namespace ole
