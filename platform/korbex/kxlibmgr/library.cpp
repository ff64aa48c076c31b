// A library file is a signature, the entries (each a name and its bytes, both after their 32-bit
// lengths) and a checksum of all that.

#include "kxlibmgr/library.h"

#include <cstdint>

#include "kernel/bytes.h"
#include "kernel/file.h"

namespace kxlibmgr {
namespace {

constexpr std::string_view kSignature = "KXLIB01\n";

/// FNV-1a.
uint32_t Checksum(std::string_view bytes) {
  constexpr uint32_t kOffsetBasis = 2166136261;
  constexpr uint32_t kPrime = 16777619;
  uint32_t hash = kOffsetBasis;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * kPrime;
  return hash;
}

std::string_view GetCounted(kernel::ByteReader& in) { return in.GetBytes(in.Get<uint32_t>()); }

void PutCounted(kernel::ByteWriter& out, std::string_view bytes) {
  out.Put<uint32_t>(static_cast<uint32_t>(bytes.size()));
  out.PutBytes(bytes);
}

}  // namespace

std::optional<Library> Library::Open(std::filesystem::path path) {
  const std::optional<std::string> file = kernel::ReadFile(path);
  if (!file) return std::nullopt;
  kernel::ByteReader in(*file);
  if (in.GetBytes(kSignature.size()) != kSignature) return std::nullopt;

  Library library(std::move(path));
  // The last four bytes are the checksum. An entry takes at least eight, for its two lengths, so
  // the two cannot be confused. With a one-byte name and three bytes of data the file has 8 + 12 +
  // 4 = 24 bytes.
  while (in.Ok() && in.Remaining() > sizeof(uint32_t)) {
    // The name is read in a statement of its own because C++ does not fix the order in which the
    // arguments of one call are evaluated.
    const std::string_view name = GetCounted(in);
    library.entries_.emplace(name, GetCounted(in));
  }
  // Must be computed before the stored checksum is read, since that read moves the position.
  const uint32_t checksum = Checksum(std::string_view(*file).substr(0, in.Position()));
  // Ok is asked after the read, so that a file too short for its checksum is refused too.
  if (in.Get<uint32_t>() != checksum || !in.Ok()) return std::nullopt;
  return library;
}

Library Library::Create(std::filesystem::path path) {
  Library library(std::move(path));
  // Makes Close write the file even if nothing is ever put in.
  library.changed_ = true;
  return library;
}

// The pointer leads into the map: it holds until the entry is removed or the library is destroyed,
// and a Put of the same name changes what it shows.
const std::string* Library::Find(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second;
}

void Library::Put(std::string_view name, std::string bytes) {
  entries_.insert_or_assign(std::string(name), std::move(bytes));
  changed_ = true;
}

void Library::Remove(std::string_view name) {
  if (entries_.erase(std::string(name)) > 0) changed_ = true;
}

bool Library::Close() {
  if (!changed_) return true;
  kernel::ByteWriter out;
  out.PutBytes(kSignature);
  for (const auto& [name, bytes] : entries_) {
    PutCounted(out, name);
    PutCounted(out, bytes);
  }
  out.Put<uint32_t>(Checksum(out.Bytes()));
  // After a failed write the changes still count as pending, so Close can be called again.
  changed_ = !kernel::ReplaceFile(path_, out.Bytes());
  return !changed_;
}

}  // namespace kxlibmgr
