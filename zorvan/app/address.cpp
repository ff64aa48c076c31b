/*
 * Joins a reference to the address of its page, brings the result into one form, and converts
 * between local paths and file addresses. MakeFullUrl takes the longest way: CompleteUrl keeps a
 * reference that holds "://", else ResolveRelativeUrl puts it after the site or the folder of the
 * page, and NormalizeUrl then resolves the dots. ResolveRelativeUrl alone leaves any "../" in its
 * result. The functions work on text only: they keep no state and do not look at the disk.
 */
#include "zorvan/app/address.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kernel/ascii.h"
#include "kernel/format.h"

namespace zorvan {
namespace {

constexpr std::string_view kSchemeMark = "://";
constexpr std::string_view kSeparators = "/\\";
constexpr size_t kNotFound = std::string_view::npos;

bool IsSeparator(char character) { return kSeparators.find(character) != kNotFound; }

// Drive c: is the root of this host, so a local path that names no drive starts there, as the
// pages of this host write their links.
constexpr std::string_view kRootDrive = "c:";
constexpr std::string_view kLocalRoot = "file:///c:";

bool StartsWithDrive(std::string_view path) {
  return path.size() >= 2 && kernel::IsAlpha(path[0]) && path[1] == ':';
}

/// The scheme and host, or for a local file the scheme and drive.
std::string_view SiteOf(std::string_view base) {
  constexpr size_t kShortestHost = std::string_view("/c:").size();
  if (base.starts_with("gopher://")) return "gopher:";
  if (kernel::StartsWithIgnoringCase(base, kFileScheme) &&
      !StartsWithDrive(base.substr(kFileScheme.size()))) {
    return kLocalRoot;
  }
  const size_t mark = base.find(kSchemeMark);
  const size_t from = mark != kNotFound ? mark + kSchemeMark.size() + kShortestHost : 0;
  return base.substr(0, base.find_first_of(kSeparators, from));
}

/// The address of the folder that holds the page, with its final separator.
std::string FolderOf(std::string_view base) {
  const size_t separator = base.find_last_of(base.starts_with("file://") ? kSeparators : "/");
  if (separator == kNotFound) return {};
  if (separator + 1 == base.size()) return std::string(base);
  const bool hasNoPath = separator > 0 && base[separator - 1] == '/';
  if (hasNoPath && base.starts_with(kFileScheme)) return std::string(kFileScheme);
  const bool isPersonalFolder = base.find('~', separator) != kNotFound;
  if (hasNoPath || isPersonalFolder) return std::string(base) + '/';
  return std::string(base.substr(0, separator + 1));
}

/// The length of the "./" that begins the text, or 0.
size_t CurrentFolderLength(std::string_view text) {
  return text.size() >= 2 && text[0] == '.' && IsSeparator(text[1]) ? 2 : 0;
}

/// The length of the "../", or of the final "..", that begins the text, or 0.
size_t ParentFolderLength(std::string_view text) {
  if (!text.starts_with("..")) return 0;
  if (text.size() == 2) return 2;
  return IsSeparator(text[2]) ? 3 : 0;
}

bool EndsInFolderName(std::string_view address) {
  const size_t last = address.find_last_of("./");
  return last != kNotFound && last > 2 && address[last] == '/' && last + 1 < address.size();
}

/// Each '%' and two hexadecimal digits become that byte, except a zero byte, which no path holds.
std::string Unescaped(std::string_view text) {
  std::string unescaped;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool hasDigits = text[at] == '%' && at + 2 < text.size();
    const int high = hasDigits ? kernel::HexDigitValue(text[at + 1]) : -1;
    const int low = hasDigits ? kernel::HexDigitValue(text[at + 2]) : -1;
    // "%41" gives 4 * 16 + 1 = 65, the letter A. A '%' that lacks its two digits is kept as it
    // stands, and so is "%00".
    if (high < 0 || low < 0 || high + low == 0) {
      unescaped += text[at];
      continue;
    }
    unescaped += static_cast<char>(high * 16 + low);
    at += 2;
  }
  return unescaped;
}

}  // namespace

std::string FileAddress(std::string_view path) { return std::string(kFileScheme).append(path); }

std::optional<std::string> LocalPathOf(std::string_view address) {
  if (!kernel::StartsWithIgnoringCase(address, kFileScheme)) return std::nullopt;
  const std::string_view path = address.substr(kFileScheme.size());
  if (StartsWithDrive(path)) return std::string(path);
  std::string local(kRootDrive);
  if (path.empty() || !IsSeparator(path.front())) local += '/';
  return local.append(path);
}

std::optional<std::string> PathOfFileUrl(std::string_view url) {
  constexpr std::string_view kScheme = "file:";
  constexpr std::string_view kAuthorityMark = "//";
  if (!kernel::StartsWithIgnoringCase(url, kScheme)) return std::nullopt;
  std::string_view path = url.substr(kScheme.size());
  if (path.starts_with(kAuthorityMark)) {
    path.remove_prefix(kAuthorityMark.size());
    const size_t hostEnd = path.find('/');
    const std::string_view host = path.substr(0, hostEnd);
    if (hostEnd == kNotFound || !(host.empty() || kernel::EqualsIgnoringCase(host, "localhost"))) {
      return std::nullopt;
    }
    path.remove_prefix(hostEnd);
  }
  if (!path.starts_with('/')) return std::nullopt;
  path.remove_prefix(1);  // the root, or the slash before a drive
  // The query and fragment are cut off before the escapes are resolved, so a file name may hold
  // '#' or '?' written as "%23" or "%3F".
  return LocalPathOf(FileAddress(Unescaped(path.substr(0, path.find_first_of("?#")))));
}

bool IsMailAddress(std::string_view address) {
  constexpr std::array<std::string_view, 3> kSpellings = {"mailto:", "Mailto:", "MAILTO:"};
  // The scheme is looked for anywhere in the text, since CompleteUrl puts a "mailto:" reference,
  // which has no "://", behind the folder of the page.
  return std::ranges::any_of(
      kSpellings, [address](std::string_view scheme) { return address.find(scheme) != kNotFound; });
}

std::string ResolveRelativeUrl(std::string_view reference, std::string_view base) {
  if (reference.empty() || !IsSeparator(reference.front())) return FolderOf(base).append(reference);
  if (reference.starts_with("//")) reference.remove_prefix(1);
  return std::string(SiteOf(base)).append(reference);
}

std::string CompleteUrl(std::string_view reference, std::string_view base) {
  if (reference.find(kSchemeMark) != kNotFound) return std::string(reference);
  return ResolveRelativeUrl(reference, base);
}

std::string NormalizeUrl(std::string_view address) {
  const size_t driveMark = address.starts_with(kFileScheme) ? kFileScheme.size() + 1 : kNotFound;
  std::string result;
  std::vector<size_t> segmentStarts;
  for (size_t at = 0; at < address.size();) {
    if (const size_t length = CurrentFolderLength(address.substr(at))) {
      at += length;
      continue;
    }
    if (const size_t length = ParentFolderLength(address.substr(at))) {
      at += length;
      if (segmentStarts.empty()) continue;
      result.resize(segmentStarts.back());
      segmentStarts.pop_back();
      continue;
    }
    const char previous = at > 0 ? address[at - 1] : '/';
    const char character = at == driveMark && address[at] == '|' ? ':' : address[at];
    ++at;
    const bool startsSegment = IsSeparator(previous) && character != '/';
    // A segment whose characters were all dropped leaves the result no longer than before, so its
    // start is not recorded twice; a second record would make a later ".." remove nothing.
    if (startsSegment && (segmentStarts.empty() || segmentStarts.back() < result.size())) {
      segmentStarts.push_back(result.size());
    }
    if (character == '!' && previous != '\\') result += '\\';
    if (character != '"' && character != '$') result += character;
  }
  if (EndsInFolderName(result)) result += '/';
  return result;
}

std::string MakeFullUrl(std::string_view path, std::string_view reference) {
  // A separator must follow the drive, so "c:a.htm" is treated as a relative reference.
  const bool hasDrive =
      StartsWithDrive(reference) && reference.size() > 2 && IsSeparator(reference[2]);
  return NormalizeUrl(hasDrive ? FileAddress(reference)
                               : CompleteUrl(reference, FileAddress(path)));
}

std::string UrlEncode(std::string_view text) {
  constexpr std::string_view kEscaped = "\t\n\r!\"#$%&'()+,-/:;<=>?[\\]^`{|}~";
  std::string encoded;
  for (const char character : text) {
    // A space becomes '+', so a real '+' has to be escaped: "a b+c" gives "a+b%2Bc". Bytes outside
    // ASCII pass unchanged.
    if (kEscaped.find(character) != kNotFound) {
      encoded += kernel::Format("%%%02X", character);
    } else {
      encoded += character == ' ' ? '+' : character;
    }
  }
  return encoded;
}

}  // namespace zorvan
