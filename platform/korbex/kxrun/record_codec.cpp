#include "platform/korbex/kxrun/record_codec.h"

#include <algorithm>
#include <utility>

#include "kernel/bytes.h"
#include "kernel/scope.h"

namespace kxrun {

/// Writes or reads. Each structure lists its stored members once, for both directions.
class RecordCodec {
 public:
  RecordCodec() = default;
  explicit RecordCodec(std::string_view bytes) : in_(bytes) {}

  std::string TakeBytes() { return out_.Take(); }
  bool ReadEverything() const { return Sound() && in_->Remaining() == 0; }

  void Transfer(ClassRecord& record) {
    uint16_t version = kFormatVersion;
    Transfer(version);
    Require(version == kFormatVersion);
    Members(record.slots_, record.nextSlot_, record.defined_, record.variables, record.constants,
            record.data.bytes_, record.globalFunctions, record.enumerators, record.application,
            record.namelessHolder_);
    for (size_t index = 0; index < record.slots_.size(); ++index) {
      const auto& definition = record.slots_[index].definition;
      Require(!definition || definition->type == MakeType(record.origin_, uint16_t(index)));
    }
  }

 private:
  static constexpr uint16_t kFormatVersion = 2;

  bool Sound() const { return sound_ && in_->Ok(); }
  void Require(bool condition) { sound_ = sound_ && condition; }

  template <typename... Member>
  void Members(Member&... members) {
    (Transfer(members), ...);
  }

  // The object model

  void Transfer(ClassRecord::Slot& slot) { Members(slot.name, slot.definition); }
  void Transfer(ClassRecord::EnumeratorRef& it) { Members(it.type, it.value); }
  void Transfer(Enumerator& it) { Members(it.name, it.value); }
  void Transfer(Event& it) { Members(it.name, it.token); }
  void Transfer(ArrayDescriptor& it) { Members(it.dimensions, it.kind, it.value); }
  void Transfer(FormalArgument& it) { Members(it.flags, it.type, it.bounds, it.name); }
  void Transfer(LineEntry& it) { Members(it.line, it.offset); }
  void Transfer(Routine& it) { Members(it.name, it.variables, it.code); }
  void Transfer(ConstantPool::Entry& it) { Members(it.kind, it.bytes); }

  void Transfer(AccessorTemplate& it) {
    Members(it.function, it.arguments, it.argumentCount, it.role);
  }

  void Transfer(PcodeBuffer& it) {
    Members(it.code_capacity, it.line_capacity, it.max_depth, it.code, it.lines, it.code_step,
            it.line_step);
  }

  void Transfer(Descriptor& it) {
    Members(it.typeArgument, it.storage, it.objectLevel, it.category, it.array, it.access);
    Require(it.storage <= StorageKind::ArrayReference);
  }

  void Transfer(Variable& it) {
    Members(it.name, it.type, it.descriptor, it.bounds, it.blobLength, it.statement, it.global,
            it.readonly, it.indirect, it.templates, it.initialValue);
  }

  void Transfer(Function& it) {
    Members(it.name, it.returnType, it.formals, it.kind, it.access, it.prototype, it.obsolete,
            it.builtInIndex, it.library, it.alias, it.body);
  }

  void Transfer(TypeDefinition& it) {
    Members(it.name, it.type, it.kind, it.ancestor, it.within, it.global, it.system, it.fields,
            it.dynamicTemplates, it.events, it.enumerators, it.functions, it.eventScripts);
    if (!in_) return;
    for (size_t index = 0; index < it.eventScripts.size(); ++index) {
      Require(it.eventScripts[index] != nullptr);
      if (Sound()) it.eventScriptIndexes.emplace(it.eventScripts[index]->name, index);
    }
  }

  void Transfer(StaticValue& it) {
    auto alternative = static_cast<uint8_t>(it.content.index());
    Members(it.type, alternative);
    const bool isArray = alternative == kArrayAlternative;
    Require(alternative <= kArrayAlternative && !(isArray && inArray_));
    if (!sound_) return;
    const decltype(it.content) blanks[] = {int64_t{}, double{}, std::string(),
                                           StaticValue::Elements()};
    if (in_) it.content = blanks[alternative];
    const kernel::ScopedValue nesting(inArray_, isArray);
    std::visit([this](auto& content) { Transfer(content); }, it.content);
  }

  // Tables are filled through their own operations, which build their indexes.

  template <typename Member>
  void Transfer(NamedTable<Member>& table) {
    std::vector<Member> members(table.begin(), table.end());
    Transfer(members);
    if (!in_) return;
    for (Member& member : members) Require(bool(table.Declare(std::move(member), Limits())));
  }

  void Transfer(FunctionTable& table) {
    Transfer(table.functions_);
    if (!in_) return;
    for (Function& function : std::exchange(table.functions_, {})) {
      Require(table.Append(std::move(function), Limits()).has_value());
    }
  }

  void Transfer(ConstantPool& pool) {
    Members(pool.entries_, pool.fragments_);
    if (!in_) return;
    for (const ConstantPool::Entry& entry : std::exchange(pool.entries_, {})) {
      const bool gap = pool.entries_.size() == kNoReference;
      if (gap) pool.entries_.emplace_back();
      Require(gap || pool.Append(entry.kind, entry.bytes, entry.bytes.size()));
    }
  }

  // Plain values and containers

  template <kernel::Field Value>
  void Transfer(Value& value) {
    using Stored = std::conditional_t<std::is_same_v<Value, bool>, uint8_t, Value>;
    if (in_) {
      value = static_cast<Value>(in_->Get<Stored>());
    } else {
      out_.Put<Stored>(value);
    }
  }

  /// Every element takes at least a byte, which bounds what damaged input can ask for.
  size_t TransferCount(size_t size) {
    auto count = static_cast<uint32_t>(size);
    Transfer(count);
    if (in_) Require(count <= in_->Remaining());
    return sound_ ? count : 0;
  }

  template <typename Sequence>
  requires requires(Sequence sequence) { sequence.resize(0); }
  void Transfer(Sequence& sequence) {
    sequence.resize(TransferCount(sequence.size()));
    for (auto& element : sequence) Transfer(element);
  }

  template <typename Key, typename Value, typename... Rest>
  void Transfer(std::unordered_map<Key, Value, Rest...>& map) {
    // Sorted, so that equal records give equal files.
    std::vector<std::pair<Key, Value>> pairs(map.begin(), map.end());
    std::ranges::sort(pairs, {}, &std::pair<Key, Value>::first);
    pairs.resize(TransferCount(pairs.size()));
    for (auto& [key, value] : pairs) Members(key, value);
    if (in_) map.insert(pairs.begin(), pairs.end());
  }

  template <typename Optional>
  requires requires(Optional optional) {
    optional.has_value();
    optional.emplace();
  }
  void Transfer(Optional& value) {
    bool present = value.has_value();
    Transfer(present);
    if (present) Transfer(in_ ? value.emplace() : *value);
  }

  template <typename Value>
  void Transfer(std::unique_ptr<Value>& value) {
    bool present = value != nullptr;
    Transfer(present);
    if (present && in_) value = std::make_unique<Value>();
    if (present) Transfer(*value);
  }

  static constexpr size_t kArrayAlternative =
      std::variant_size_v<decltype(StaticValue::content)> - 1;

  kernel::ByteWriter out_;
  std::optional<kernel::ByteReader> in_;
  bool sound_ = true;
  bool inArray_ = false;
};

std::string EncodeRecord(ClassRecord& record) {
  RecordCodec codec;
  codec.Transfer(record);
  return codec.TakeBytes();
}

bool DecodeRecord(std::string_view bytes, ClassRecord& record) {
  RecordCodec codec(bytes);
  codec.Transfer(record);
  return codec.ReadEverything();
}

}  // namespace kxrun
