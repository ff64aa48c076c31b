#include "kxdata/string_table.h"

#include "kernel/module.h"
#include "kernel/resource.h"

namespace kxdata {
namespace {

constexpr kernel::StringResource kTexts[] = {
    {Text::Yes, "Yes"},
    {Text::No, "No"},
    {Text::Left, "left"},
    {Text::Right, "right"},
    {Text::Center, "center"},
    {Text::AnyCase, "Any"},
    {Text::UpperCase, "UPPER"},
    {Text::LowerCase, "lower"},
    {Text::System, "System"},
    {Text::Black, "Black"},
    {Text::White, "White"},
    {Text::Red, "Red"},
    {Text::Green, "Green"},
    {Text::Blue, "Blue"},
    {Text::Yellow, "Yellow"},
    {Text::Magenta, "Magenta"},
    {Text::Cyan, "Cyan"},
    {Text::StringType, "string"},
    {Text::NumberType, "number"},
    {Text::DateType, "date"},
    {Text::TimeType, "time"},
    {Text::DateTimeType, "datetime"},

    {Text::DbmsNotSupported, "DBMS %s is not supported in your current installation."},
    {Text::ConversionFailed, "Internal error occurred during conversion."},

    {Text::Period, "."},
    {Text::Comma, ", "},
    {Text::Indent, "         "},
    {Text::GroupBy, "GROUP BY "},
    {Text::All, "ALL "},
    {Text::Ascending, "ASC"},
    {Text::Where, "   WHERE "},
    {Text::OrderBy, "ORDER BY "},
    {Text::Descending, "DESC"},
    {Text::Distinct, "DISTINCT "},
    {Text::Union, "   UNION "},
    {Text::Select, "  SELECT "},
    {Text::From, "    FROM "},
    {Text::Open, "("},
    {Text::Close, ")"},
    {Text::And, "and"},
    {Text::Null, "null"},
    {Text::Having, "  HAVING "},
    {Text::HoldLock, " HOLDLOCK"},

    {Text::InvalidArguments, "Invalid retrieval arguments.\r\n\r\n'%s'"},
    {Text::InvalidDefinition, "Could not open pipeline '%s'."},
    {Text::ErrorHeading, "Error Message"},
    {Text::TooManyColumns, "%d columns exceeds the maximum limit of %d columns."},
    {Text::BindMismatch, "Internal Error, Bind parameter mismatch."},
    {Text::ColumnMismatch, "Select error: Column lists do not match."},
    {Text::ErrorLimitReached, "Maximum error limit has been reached."},
};

const kernel::StringTable kTable(kTexts);

}  // namespace

std::string_view TextOf(Text id) {
  const std::string_view text = kernel::LoadString(kernel::ThisModule(), id);
  return text.empty() ? "" : text;
}

}  // namespace kxdata
