// Class identifiers, and what the registry says about a class.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ole {

/// Sixteen bytes, in the order in which files store them.
struct CLSID {
  std::array<uint8_t, 16> bytes{};

  friend constexpr bool operator==(const CLSID&, const CLSID&) = default;
};

inline constexpr CLSID CLSID_NULL{};

/// The form in braces, in upper case.
std::string StringFromCLSID(const CLSID& id);

/// Reads the form in braces, or looks a programmatic identifier up.
std::optional<CLSID> CLSIDFromString(std::string_view text);

std::optional<CLSID> CLSIDFromProgID(std::string_view progId);
std::optional<std::string> ProgIDFromCLSID(const CLSID& id);

enum class UserClassType : uint8_t { Full = 1, Short = 2 };

/// One of an object's own verbs; 0 is the primary one.
struct OLEVERB {
  int32_t number = 0;
  std::string name;
};

/// Bits of an object's miscellaneous status.
inline constexpr uint32_t OLEMISC_RECOMPOSEONRESIZE = 1;

/// A class without a short name answers its full one.
std::optional<std::string> ClassUserType(const CLSID& id, UserClassType form);
std::vector<OLEVERB> ClassVerbs(const CLSID& id);
uint32_t ClassMiscStatus(const CLSID& id);
bool CoIsOle1Class(const CLSID& id);

/// The classes that a user may insert into a document.
std::vector<CLSID> InsertableClasses();

/// What a server tells the registry about one of its classes.
struct ClassRegistration {
  CLSID id;
  std::string progId;
  std::string fullName;
  std::string shortName;
  std::string server;  ///< See CoCreateInstance.
  std::vector<OLEVERB> verbs;
  uint32_t miscStatus = 0;
  bool isOle1 = false;
};

/// Enters an insertable class. False, with errno saying why, when the registry cannot be written.
bool RegisterServerClass(const ClassRegistration& entry);

}  // namespace ole
