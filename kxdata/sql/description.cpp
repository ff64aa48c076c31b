/*
 * Parses the nested keyword text of a painted query into a tree of items, and the ARG items behind
 * it into argument records. One recursive reader serves both entry points and is driven by tables
 * that state which keys an item must and may have. Any Read function that returns false ends the
 * whole parse, and the entry point then drops what was gathered and returns nothing. The reader
 * moves forward only, so a failed read cannot be tried again as something else.
 */
#include "kxdata/sql/description.h"

#include <initializer_list>

#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kxcore/keywords.h"
#include "kxcore/tokenizer.h"

namespace kxdata {
namespace {

using kxcore::FindKeyword;
using kxcore::Keyword;
using kxcore::TokenKind;
using enum Key;

// Bounds the recursion. The outermost select has depth 0, and each union or nested select adds
// one, so depth 64 is still read and 65 is refused.
constexpr int kMaxNesting = 64;

// One bit for each key, so the values of Key must stay below the number of bits in an unsigned.
// Holds is true for an empty set, which lets an item without required keys pass.
class KeySet {
 public:
  constexpr KeySet(std::initializer_list<Key> keys = {}) {
    for (const Key key : keys) Add(key);
  }
  constexpr void Add(Key key) { bits_ |= 1U << static_cast<unsigned>(key); }
  constexpr bool Holds(KeySet other) const { return (bits_ & other.bits_) == other.bits_; }

 private:
  unsigned bits_ = 0;
};

struct ItemSyntax {
  ItemKind kind;
  KeySet required;
  KeySet optional;
};

constexpr Keyword<ItemSyntax> kBodyItems[] = {
    {"COLUMN", {ItemKind::Column, {Name}}},
    {"COMPUTE", {ItemKind::Compute, {Name}}},
    {"DISTINCT", {ItemKind::Distinct}},
    {"GROUP", {ItemKind::Group, {}, {All, Name}}},
    {"HAVING", {ItemKind::Having, {Exp1, Op, Exp2}, {Logic}}},
    {"JOIN", {ItemKind::Join, {Left, Op, Right}, {Outer1, Outer2}}},
    {"TABLE", {ItemKind::Table, {Name}, {Alias, HoldLock}}},
    {"VERSION", {ItemKind::Version}},
    {"WHERE", {ItemKind::Where, {Exp1, Op}, {Exp2, Nest, Logic}}},
};

constexpr Keyword<ItemSyntax> kTopLevelItems[] = {
    {"ARG", {ItemKind::Argument, {Name, Type}}},
    {"ORDER", {ItemKind::Order, {Name}, {Asc}}},
    {"UNION", {ItemKind::Union}},
};

constexpr Keyword<Key> kKeys[] = {
    {"ALIAS", Alias},   {"ALL", All},           {"ASC", Asc},   {"EXP1", Exp1},
    {"EXP2", Exp2},     {"HOLDLOCK", HoldLock}, {"LEFT", Left}, {"LOGIC", Logic},
    {"NAME", Name},     {"NEST", Nest},         {"OP", Op},     {"OUTER1", Outer1},
    {"OUTER2", Outer2}, {"RIGHT", Right},       {"TYPE", Type},
};

// These keys take only the words of kBooleans; the values of the others are free text.
constexpr KeySet kBooleanKeys = {All, Asc, HoldLock};
constexpr Keyword<bool> kBooleans[] = {
    {"FALSE", false}, {"NO", false}, {"TRUE", true}, {"YES", true}};

constexpr Keyword<DpArgType> kArgumentTypes[] = {
    {"date", kDpArgDate},         {"datelist", kDpArgDateArray},
    {"datetime", kDpArgDateTime}, {"datetimelist", kDpArgDateTimeArray},
    {"number", kDpArgNumber},     {"numberlist", kDpArgNumberArray},
    {"string", kDpArgString},     {"stringlist", kDpArgStringArray},
    {"time", kDpArgTime},         {"timelist", kDpArgTimeArray},
};

static_assert(IsSorted(kBodyItems) && IsSorted(kTopLevelItems) && IsSorted(kKeys) &&
              IsSorted(kBooleans) && IsSorted(kArgumentTypes));

/// The rules that a set of required keys cannot state.
bool IsComplete(const DescriptionItem& item) {
  // Exactly one of the two has to be there: a condition compares with an expression or with a
  // nested select, so both together are refused just like neither.
  if (item.kind == ItemKind::Where) return item.Has(Exp2) != item.Has(Nest);
  // `GROUP(ALL=no)` is refused, because it names no column and does not ask for all.
  if (item.kind == ItemKind::Group) return item.Has(Name) || item.IsTrue(All);
  return true;
}

/// Each Read function is false when the text is not well formed.
class DescriptionReader {
 public:
  explicit DescriptionReader(std::string_view text) : tokens_(text) {}

  bool AtEnd() const { return tokens_.Peek().kind == TokenKind::End; }

  // Nothing comes back both for a token that is no word and for a word that is not in the table.
  // The word is used up either way, so a caller cannot look it up in a second table.
  template <typename Token, size_t N>
  std::optional<Token> TakeKeyword(const Keyword<Token> (&table)[N]) {
    const std::optional<std::string> word = tokens_.TakeWord();
    return word ? FindKeyword(table, *word) : std::nullopt;
  }

  /// KXSELECT(items)
  bool ReadSelect(SelectBody& body, int depth) {
    if (depth > kMaxNesting) return false;
    if (!kernel::EqualsIgnoringCase(tokens_.TakeWord().value_or(""), kDescriptionWord)) {
      return false;
    }
    if (!tokens_.Take(TokenKind::Open)) return false;
    // A missing closing parenthesis does not loop for ever: at the end of the text there is no
    // keyword to take, and the read fails. `KXSELECT()` is well formed and has no items.
    while (!tokens_.Take(TokenKind::Close)) {
      const std::optional<ItemSyntax> syntax = TakeKeyword(kBodyItems);
      if (!syntax) return false;
      // Only the chosen branch runs, so a version adds no item to the body. The reference to the
      // new item stays valid during the recursion, because nested items go into the vector of that
      // item's own select.
      const bool read = syntax->kind == ItemKind::Version
                            ? ReadVersion(body)
                            : ReadItem(*syntax, body.items.emplace_back(), depth);
      if (!read) return false;
    }
    return true;
  }

  /// The parentheses behind an item's keyword, with what they hold.
  bool ReadItem(const ItemSyntax& syntax, DescriptionItem& item, int depth) {
    item.kind = syntax.kind;
    if (!tokens_.Take(TokenKind::Open)) return false;
    if (syntax.kind == ItemKind::Union) {
      return ReadSelect(item.select, depth + 1) && tokens_.Take(TokenKind::Close);
    }
    KeySet given;
    while (!tokens_.Take(TokenKind::Close)) {
      const std::optional<Key> key = TakeKeyword(kKeys);
      // A key may be given once. Lookups by key rely on this, as they stop at the first match.
      if (!key || given.Holds({*key}) || !tokens_.Take(TokenKind::Equals)) return false;
      if (!syntax.required.Holds({*key}) && !syntax.optional.Holds({*key})) return false;
      if (!ReadValue(*key, item, depth)) return false;
      given.Add(*key);
    }
    return given.Holds(syntax.required) && IsComplete(item);
  }

 private:
  bool ReadVersion(SelectBody& body) {
    if (!tokens_.Take(TokenKind::Open)) return false;
    const auto number = kernel::ParseInteger(tokens_.TakeValue().value_or(""));
    // A number beyond the range is clamped, so 40000 becomes 32767; a value that is no number
    // fails in the return below.
    body.version = kernel::Saturate<int16_t>(number.value_or(0));
    return number && tokens_.Take(TokenKind::Close);
  }

  bool ReadValue(Key key, DescriptionItem& item, int depth) {
    // The entry is added before its value is read, so that Has(Nest) holds for a nested select
    // too. Its text stays empty, and the content goes into `item.select`.
    KeyValue& value = item.values.emplace_back(KeyValue{key});
    if (key == Nest) return ReadNestedSelect(item.select, depth + 1);
    std::optional<std::string> text = tokens_.TakeValue();
    if (!text) return false;
    value.text = std::move(*text);
    if (!kBooleanKeys.Holds({key})) return true;
    const std::optional<bool> truth = FindKeyword(kBooleans, value.text);
    value.isTrue = truth.value_or(false);
    // `ASC=maybe` makes the whole text ill-formed instead of counting as false.
    return truth.has_value();
  }

  /// Like any value, it may stand in quotes.
  bool ReadNestedSelect(SelectBody& body, int depth) {
    // A quoted select is a text of its own and gets its own reader, which must use it up to the
    // end. The depth is handed on, so quoting does not get round the nesting limit.
    if (tokens_.Peek().kind != TokenKind::Quoted) return ReadSelect(body, depth);
    const std::string text = tokens_.Next().text;
    DescriptionReader nested(text);
    return nested.ReadSelect(body, depth) && nested.AtEnd();
  }

  kxcore::Tokenizer tokens_;
};

const KeyValue* FindValue(const DescriptionItem& item, Key key) {
  const auto found = std::ranges::find(item.values, key, &KeyValue::key);
  return found == item.values.end() ? nullptr : &*found;
}

}  // namespace

bool DescriptionItem::Has(Key key) const { return FindValue(*this, key) != nullptr; }

// The view points into the item's own text and lasts no longer than that.
std::string_view DescriptionItem::TextOf(Key key) const {
  const KeyValue* value = FindValue(*this, key);
  return value ? value->text : std::string_view();
}

// A missing key and one that is given as `no` look the same here; Has tells them apart.
bool DescriptionItem::IsTrue(Key key) const {
  const KeyValue* value = FindValue(*this, key);
  return value && value->isTrue;
}

std::optional<SelectDescription> ParseDescription(std::string_view text) {
  DescriptionReader reader(text);
  SelectDescription description;
  if (!reader.ReadSelect(description.body, 0)) return std::nullopt;
  while (!reader.AtEnd()) {
    const std::optional<ItemSyntax> syntax = reader.TakeKeyword(kTopLevelItems);
    if (!syntax) return std::nullopt;
    // What follows the first argument is neither read nor checked here, so an error in it does not
    // spoil the description.
    if (syntax->kind == ItemKind::Argument) break;
    if (!reader.ReadItem(*syntax, description.trailing.emplace_back(), 0)) return std::nullopt;
  }
  return description;
}

// An empty text gives an empty list, which differs from the nothing of an ill-formed one. An order
// key or a union among the arguments makes it ill-formed.
std::optional<std::vector<DpArgument>> ParseDescribedArguments(std::string_view text) {
  DescriptionReader reader(text);
  std::vector<DpArgument> arguments;
  while (!reader.AtEnd()) {
    const std::optional<ItemSyntax> syntax = reader.TakeKeyword(kTopLevelItems);
    DescriptionItem item;
    if (!syntax || syntax->kind != ItemKind::Argument || !reader.ReadItem(*syntax, item, 0)) {
      return std::nullopt;
    }
    const std::optional<DpArgType> type = FindKeyword(kArgumentTypes, item.TextOf(Type));
    // A name that would not fit the field with its terminator is refused, not cut.
    if (!type || item.TextOf(Name).size() >= kDpArgNameSize) return std::nullopt;
    kernel::CopyToField(arguments.emplace_back(DpArgument{.type = *type}).name, item.TextOf(Name));
  }
  return arguments;
}

}  // namespace kxdata
