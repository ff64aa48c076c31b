#pragma once

#include <string>
#include <vector>

#include "gdi/color.h"
#include "platform/korbex/kxgrid/column.h"
#include "platform/korbex/kxgrid/expression.h"

namespace kxgrid {

struct ComputedField {
  std::string name;
  Expression expression;
  std::string format;  ///< Kept for the field's reader, who gets its value unformatted.
};

struct Definition {
  std::vector<Column> columns;
  std::vector<ComputedField> fields;

  /// A grid without a look only computes, and its window has no widget.
  bool hasLook = false;
  COLORREF background = gdi::kWhite;
  int rowHeight = 0;
  bool mouseSelects = true;
  bool columnsMove = true;
  std::string messageTitle = "Expression";
};

/// Whether `definition` is one that has been handed out and not released.
bool IsLive(const Definition* definition);

Definition RetrievalArgumentsDefinition();

/// Applies the settings that Modify describes. After a failure the definition is half changed.
bool ApplySettings(Definition& definition, std::string_view settings);

}  // namespace kxgrid
