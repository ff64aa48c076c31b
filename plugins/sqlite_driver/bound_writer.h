#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/sqlite_driver/database.h"
#include "plugins/sqlite_driver/values.h"

namespace sqlite_driver {

/// Runs statements with placeholders, row after row.
class BoundWriter {
 public:
  /// Texts are remembered, since an update changes between two statements at any row.
  void Prepare(Database& database, std::string_view sql);

  /// Takes a list of DpBoundParam in the order of the placeholders.
  void Bind(const KxList* parameters);

  /// Returns the number of rows changed.
  int64_t Execute(Database& database);

 private:
  std::map<std::string, Statement, std::less<>> statements_;
  Statement* current_ = nullptr;
  std::vector<DateText> dateTexts_;  ///< One for each placeholder of the current statement.
  bool bound_ = false;
};

}  // namespace sqlite_driver
