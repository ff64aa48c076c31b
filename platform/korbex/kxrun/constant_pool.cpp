#include "kxrun/constant_pool.h"

#include "kernel/ascii.h"

namespace kxrun {
namespace {

/// The compiler negates these where they lie, which must not reach another literal.
bool IsChangeable(ConstantKind kind) {
  return kind == ConstantKind::Double || kind == ConstantKind::Decimal;
}

std::string Terminated(std::string_view text) { return std::string(text) + '\0'; }

}  // namespace

std::optional<ConstantRef> ConstantPool::Add(ConstantKind kind, std::string_view bytes) {
  const auto [first, last] = shared_.equal_range(bytes);
  for (auto equal = first; equal != last; ++equal) {
    if (entries_[equal->second].kind == kind) return equal->second;
  }
  return Append(kind, bytes, bytes.size());
}

std::optional<ConstantRef> ConstantPool::AddText(std::string_view text) {
  return Add(ConstantKind::Text, Terminated(text));
}

std::optional<ConstantRef> ConstantPool::AddFragment(const PcodeBuffer& code) {
  const auto reference = Append(ConstantKind::Fragment, {}, code.code_length());
  if (!reference) return std::nullopt;
  PcodeBuffer& copy = fragments_[*reference] = code;
  copy.code_capacity = copy.code_length();
  copy.line_capacity = static_cast<uint16_t>(copy.lines.size());
  return reference;
}

std::string_view ConstantPool::Bytes(ConstantRef reference) const {
  const Entry* entry = Find(reference);
  return entry ? entry->bytes : std::string_view();
}

std::string_view ConstantPool::Text(ConstantRef reference) const {
  const std::string_view bytes = Bytes(reference);
  return bytes.empty() ? "" : bytes.substr(0, bytes.size() - 1);
}

const PcodeBuffer* ConstantPool::Fragment(ConstantRef reference) const {
  const auto found = fragments_.find(reference);
  return found == fragments_.end() ? nullptr : &found->second;
}

std::optional<ConstantKind> ConstantPool::KindOf(ConstantRef reference) const {
  const Entry* entry = Find(reference);
  return entry ? std::optional(entry->kind) : std::nullopt;
}

bool ConstantPool::Overwrite(ConstantRef reference, std::string_view bytes) {
  const Entry* entry = Find(reference);
  if (!entry || !IsChangeable(entry->kind) || entry->bytes.size() != bytes.size()) return false;
  entries_[reference].bytes = bytes;
  return true;
}

std::optional<ConstantRef> ConstantPool::Append(ConstantKind kind, std::string_view bytes,
                                                size_t cost) {
  if (size_ + cost > limits_.areaBytes) return std::nullopt;
  if (entries_.size() == kNoReference) entries_.emplace_back();
  const auto reference = static_cast<ConstantRef>(entries_.size());
  const Entry& entry = entries_.emplace_back(Entry{kind, std::string(bytes)});
  size_ += cost;
  if (!IsChangeable(kind) && kind != ConstantKind::Fragment) {
    shared_.emplace(entry.bytes, reference);
  }
  return reference;
}

const ConstantPool::Entry* ConstantPool::Find(ConstantRef reference) const {
  return reference != kNoReference && reference < entries_.size() ? &entries_[reference] : nullptr;
}

std::optional<DataOffset> DataArea::Add(std::string_view bytes) {
  if (bytes_.size() == kNoReference) bytes_ += '\0';
  if (bytes_.size() + bytes.size() > limits_.areaBytes) return std::nullopt;
  const auto offset = static_cast<DataOffset>(bytes_.size());
  bytes_ += bytes;
  return offset;
}

std::optional<DataOffset> DataArea::AddText(std::string_view text) { return Add(Terminated(text)); }

std::string_view DataArea::From(DataOffset offset) const {
  if (offset == kNoReference || offset > bytes_.size()) return {};
  return std::string_view(bytes_).substr(offset);
}

std::string_view DataArea::Text(DataOffset offset) const { return kernel::FieldText(From(offset)); }

}  // namespace kxrun
