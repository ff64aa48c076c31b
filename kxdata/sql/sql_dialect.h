// How a connection's DBMS wants names and outer joins written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxdata/sql/description.h"

namespace kxdata {

/// The table and alias that stand for one side of an outer join, both as the description has them.
struct JoinedTable {
  std::string_view name;
  std::string_view alias;
};

class SqlDialect {
 public:
  /// Asks the driver its preferences.
  explicit SqlDialect(DbiContext& context);

  bool OuterJoinsInFrom() const { return outerJoinsInFrom_; }
  bool MarksOuterTables() const { return marksOuterTables_; }

  /// Each part of a dotted name delimited as needed.
  std::string DelimitName(std::string_view name) const;

  /// The same, with the default owner in front of a bare name if the DBMS wants that.
  std::string TableName(std::string_view name) const;

  /// A column's name and a blank; any text that is no name, as it stands.
  std::string ColumnName(std::string_view name) const;

  /// A column's name with all its parts; any text that is no name, as it stands.
  std::string QualifiedName(std::string_view name) const;

  /// `expression` without delimiters, if it begins with one and the DBMS knows none.
  std::optional<std::string> WithoutDelimiters(std::string_view expression) const;

  /// The driver's text for an outer join; nothing when it has none. The tables are given when
  /// outer joins stand in the FROM clause.
  std::optional<std::string> OuterJoin(const DescriptionItem& join, int16_t version,
                                       const JoinedTable& left = {},
                                       const JoinedTable& right = {}) const;

 private:
  bool IsName(std::string_view text) const;

  DbiContext& context_;
  bool qualifiesTables_;
  bool outerJoinsInFrom_;
  bool marksOuterTables_;
};

}  // namespace kxdata
