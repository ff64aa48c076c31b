/*
 * Checks that each :argument in a select is replaced by a constant of its type, so that the
 * statement has no arguments left.
 */
#include "kxgrid/describable_select.h"

#include <gtest/gtest.h>

#include "kxcore/date_time.h"

namespace kxgrid {
namespace {

TEST(DescribableSelect, ReplacesDeclaredArgumentsOutsideQuotesAndComments) {
  const RetrievalArgument arguments[] = {
      {"id", ValueType::Number}, {"name$", ValueType::Text}, {"day", ValueType::Date}};
  const auto describable = [&](std::string_view select) {
    return MakeDescribableSelect(select, arguments, [](const DateTimeValue& value) {
      // The callback receives a date without a time here, hence DATE in the result.
      return kxcore::HasTime(value) ? "TIME" : "DATE";
    });
  };
  EXPECT_EQ(describable("a in (:ID) and b=:name$ and c<:day"), "a in (0) and b=' ' and c<DATE");
  // Just the :id after the line break is replaced. The last quote is never closed, so it covers
  // the text to the end.
  EXPECT_EQ(describable("':x''' \":x\" /* ':x */ -- ':x\n:id ':x"),
            "':x''' \":x\" /* ':x */ -- ':x\n0 ':x");
  // The longest name counts: this is the undeclared idx, not id followed by x.
  EXPECT_EQ(describable("a = :idx"), std::nullopt);
}

}  // namespace
}  // namespace kxgrid
