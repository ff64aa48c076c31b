// Making addresses complete and bringing them into one form. They have no length limit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

inline constexpr std::string_view kFileScheme = "file:///";

/// The address of a local file.
std::string FileAddress(std::string_view path);

/// The local path of a "file:///" address, in any case: what follows, from the root of drive c:
/// when it names no drive. Nothing for any other address.
std::optional<std::string> LocalPathOf(std::string_view address);

/// The local path, as LocalPathOf gives it, of a file URL in the form that desktops hand to a
/// program: "file:", then "//" and an empty host or "localhost" where there is one, then the path.
/// Each '%' and two hexadecimal digits stand for that byte (but for a zero byte), and a query or
/// fragment is dropped. Nothing for any other text, and for a file of another host.
std::optional<std::string> PathOfFileUrl(std::string_view url);

bool IsMailAddress(std::string_view address);

/// The address of `reference` on the page whose address is `base`.
std::string ResolveRelativeUrl(std::string_view reference, std::string_view base);

/// The reference itself when it holds "://", else ResolveRelativeUrl.
std::string CompleteUrl(std::string_view reference, std::string_view base);

/// Resolves "." and "..", writes a drive with ':', escapes '!', drops '"' and '$', and ends with
/// '/' an address whose last segment has no '.'.
std::string NormalizeUrl(std::string_view address);

/// The complete, normalised address of a reference made in the local file `path`.
std::string MakeFullUrl(std::string_view path, std::string_view reference);

/// The text as a value in a form's query.
std::string UrlEncode(std::string_view text);

}  // namespace zorvan
