/*
 * Turns typed texts into values and writes such values into a statement as SQL literals.
 * ConvertTypedValue makes each element a pool block of its own: a single value points straight to
 * its element, an array to a block of element pointers, and ElementsOf lets the other code treat
 * both alike. SubstituteArguments matches a name to its declaration and takes the value at the
 * same index, so both lists must keep one order.
 */
#include "kxdata/pipeline/arguments.h"

#include <algorithm>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kernel/number_text.h"
#include "kxcore/date_time.h"
#include "kxdata/pipeline/defaults.h"
#include "kxdata/pipeline/value_text.h"
#include "kxdata/sql/argument_list.h"

namespace kxdata {
namespace {

/// A single value is an array of one.
std::span<void* const> ElementsOf(const DpArgValue& value) {
  // An array without a block also counts as one null element, so an argument left empty is written
  // as NULL whether it is an array or not.
  if (value.count == kDpSingleValue || !value.value) return {&value.value, 1};
  return {static_cast<void* const*>(value.value),
          static_cast<size_t>(std::max<int>(value.count, 0))};
}

// Splits at blanks and commas, except inside single quotes: 'New York', 5 6 gives New York, 5 and
// 6. Runs of separators make no empty elements, so 1,,2 gives two; an empty text has to be typed
// as ''. The results are views into `text`.
std::vector<std::string_view> SplitElements(std::string_view text) {
  constexpr std::string_view kSeparators = " ,\t\r\n";
  std::vector<std::string_view> elements;
  while (!(text = kernel::TrimLeft(text, kSeparators)).empty()) {
    if (text.front() == '\'') {
      text.remove_prefix(1);
      elements.push_back(kernel::TakeUntil(text, '\''));
    } else {
      elements.push_back(text.substr(0, text.find_first_of(kSeparators)));
      text.remove_prefix(elements.back().size());
    }
  }
  return elements;
}

/// Null for a text that is no date.
void* NewElement(Pool pool, DpValueKind kind, std::string_view text) {
  if (kind == kDpValueText) return NewText(pool, text);
  if (kind == kDpValueNumber) return pool.New<double>(kernel::ReadLeadingDouble(text).value);
  const auto date = ParseDateOfType(text, kind == kDpValueDate   ? kDbiTypeDate
                                          : kind == kDpValueTime ? kDbiTypeTime
                                                                 : kDbiTypeDateTime);
  return date ? pool.New<DateTimeValue>(*date) : nullptr;
}

class ArgumentWriter {
 public:
  explicit ArgumentWriter(DbiContext& source) : source_(source) {}

  bool Append(std::string& sql, const DpArgValue& value) {
    // Elements are joined by commas alone, as in 1,2,3; any parentheses must stand in the
    // statement.
    const auto elements = ElementsOf(value);
    for (void* const& element : elements) {
      const std::optional<std::string> literal = element ? Literal(value.kind, element) : "NULL";
      if (!literal) return false;
      // Compares addresses, not values, since several elements may be null and so equal.
      if (&element != &elements.front()) sql += ',';
      // Behind a minus sign, a negative number would start a comment.
      if (literal->starts_with('-')) sql += ' ';
      sql += *literal;
    }
    return true;
  }

 private:
  std::optional<std::string> Literal(DpValueKind kind, const void* element) {
    // Used only in the date cases; for the other kinds the pointer is never read as a date.
    const auto* date = static_cast<const DateTimeValue*>(element);
    switch (kind) {
      case kDpValueText: return kernel::Quoted(static_cast<const char*>(element), '\'');
      case kDpValueNumber: return formats_.GeneralText(*static_cast<const double*>(element));
      case kDpValueDateTime: return DateLiteralOf(source_, *date);
      case kDpValueDate: return DateLiteralOf(source_, kxcore::DateOnly(*date));
      case kDpValueTime: return DateLiteralOf(source_, kxcore::TimeOnly(*date));
    }
    return std::nullopt;
  }

  DbiContext& source_;
  ValueFormats formats_;
};

const DpArgValue* FindValue(std::string_view name, const DpArgList* arguments,
                            const DpArgValues* values) {
  const auto declared = ArgumentsOf(arguments);
  const auto found = std::ranges::find_if(declared, [&](const DpArgument& argument) {
    return kernel::EqualsIgnoringCase(kernel::FieldText(argument.name), name);
  });
  const ptrdiff_t index = found - declared.begin();
  // The index is checked against the values too, as their list may be missing or shorter than the
  // declarations.
  return found != declared.end() && values && index < values->count ? &values->values[index]
                                                                    : nullptr;
}

}  // namespace

DpValueKind ValueKindOf(DpArgType type) {
  // Each array type is one above its single type: kDpArgStringArray, 4, becomes kDpArgString, 3.
  switch (IsArray(type) ? type - 1 : type) {
    case kDpArgNumber: return kDpValueNumber;
    case kDpArgDateTime: return kDpValueDateTime;
    case kDpArgDate: return kDpValueDate;
    case kDpArgTime: return kDpValueTime;
    default: return kDpValueText;
  }
}

bool ConvertTypedValue(Pool pool, DpArgType type, std::string_view text, DpArgValue& value) {
  // Set before anything can fail, so that the caller can free the value after a refusal.
  value = {.kind = ValueKindOf(type),
           .count = static_cast<int16_t>(IsArray(type) ? 0 : kDpSingleValue)};
  if (text.empty()) return true;
  if (!IsArray(type)) return (value.value = NewElement(pool, value.kind, text)) != nullptr;

  const std::vector<std::string_view> texts = SplitElements(text);
  if (texts.empty()) return true;
  // The count is an int16_t, so more than 32767 elements are refused before a block is made.
  if (!std::in_range<int16_t>(texts.size())) return false;
  value.value = NewBlock(pool, texts.size() * sizeof(void*));
  return std::ranges::all_of(texts, [&](std::string_view element) {
    // Counts the element even when it is null. The check stops there, and freeing then covers
    // exactly the slots that were filled.
    return static_cast<void**>(value.value)[value.count++] = NewElement(pool, value.kind, element);
  });
}

void FreeArgumentValues(DpArgValues* values) {
  if (!values) return;
  for (const DpArgValue& value : std::span(&values->values[0], values->count)) {
    for (const void* element : ElementsOf(value)) kxcore::Free(element);
    // For a single value this pointer is the element, which the loop has just freed.
    if (value.count != kDpSingleValue) kxcore::Free(value.value);
  }
  kxcore::Free(values);
}

std::optional<std::string> SubstituteArguments(DbiContext& source, std::string_view sql,
                                               const DpArgList* arguments,
                                               const DpArgValues* values) {
  ArgumentWriter writer(source);
  std::string text;
  for (;;) {
    // A letter must follow the colon, so :1 stays as it is. Each search can begin at 0 because
    // what remains starts right after a name, outside quotes and comments.
    const size_t colon = FindInCode(
        sql, 0, [&](size_t at) { return sql[at] == ':' && kernel::IsAlpha(CharAt(sql, at + 1)); });
    text += sql.substr(0, colon);
    if (colon == sql.size()) return text;

    size_t end = colon + 1;
    while (IsNameCharacter(CharAt(sql, end))) ++end;
    const DpArgValue* value = FindValue(sql.substr(colon + 1, end - colon - 1), arguments, values);
    if (!value || !writer.Append(text, *value)) return std::nullopt;
    // Literals go to `text` and are not searched again, so a colon inside a value is never taken
    // for an argument.
    sql.remove_prefix(end);
  }
}

}  // namespace kxdata
