// What a grid is made from: its columns, its computed fields and its look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kxgrid {

enum class ValueType : int16_t { Text = 1, Number, DateTime, Date, Time };

struct Definition;

struct DefinitionDeleter {
  void operator()(Definition* definition) const;
};

/// A definition owns all its data, in no pool. Its address is the creation value of CreateGrid.
using DefinitionPtr = std::unique_ptr<Definition, DefinitionDeleter>;

/// Compiles grid syntax: the `column`s of its `table` block and its `compute` fields. Other blocks
/// are skipped. Null when the syntax is malformed; a field whose expression is bad yields the
/// expression's own text.
///
/// In a quoted attribute `~"` is a quote and every other tilde stays, so an attribute's text cannot
/// end in a tilde.
DefinitionPtr CompileSyntax(std::string_view syntax);

struct ColumnDescription {
  std::string name;
  ValueType type = ValueType::Text;
  size_t maxLength = 0;  ///< Of a text that the user enters; 0 is no limit.
  std::string heading;
};

/// A grid of these columns, with the look that `syntax` gives. Null when the syntax is malformed.
DefinitionPtr DefineGrid(std::span<const ColumnDescription> columns, std::string_view syntax);

}  // namespace kxgrid
