// Select descriptions, the KXSELECT texts in which the tools keep a painted query.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kxdata/records.h"

namespace kxdata {

inline constexpr std::string_view kDescriptionWord = "KXSELECT";

enum class ItemKind : uint8_t {
  // Inside a select
  Column,
  Compute,
  Distinct,
  Group,
  Having,
  Join,
  Table,
  Where,
  Version,
  // Behind the outermost one
  Argument,
  Order,
  Union,
};

enum class Key : uint8_t {
  Alias,
  All,
  Asc,
  Exp1,
  Exp2,
  HoldLock,
  Left,
  Logic,
  Name,
  Nest,
  Op,
  Outer1,
  Outer2,
  Right,
  Type,
};

struct DescriptionItem;

struct SelectBody {
  std::vector<DescriptionItem> items;
  int16_t version = 0;
};

struct KeyValue {
  Key key;
  std::string text;
  bool isTrue = false;  ///< Of a boolean key.
};

/// An item that has all the keys it needs, and only those that it may have.
struct DescriptionItem {
  ItemKind kind;
  std::vector<KeyValue> values;  ///< In the order in which they stand.
  SelectBody select;             ///< Of a union, or of the key Nest.

  bool Has(Key key) const;
  std::string_view TextOf(Key key) const;  ///< Empty for a key that is not given.
  bool IsTrue(Key key) const;
};

struct SelectDescription {
  SelectBody body;
  std::vector<DescriptionItem> trailing;  ///< The order keys and unions.
};

/// Reads up to the first argument. Nothing when the text is not well formed.
std::optional<SelectDescription> ParseDescription(std::string_view text);

/// Reads a text that holds only arguments. Nothing when it is not well formed.
std::optional<std::vector<DpArgument>> ParseDescribedArguments(std::string_view text);

}  // namespace kxdata
