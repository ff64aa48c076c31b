// Looking for keywords in a SELECT.

#include <optional>

#include "kxdata/sql/select_scanner.h"

namespace kxdata {
namespace {

constexpr std::string_view kMergingWords[] = {"union", "distinct"};
constexpr std::string_view kAggregates[] = {"avg", "count", "max", "min", "sum"};

bool MergesRows(std::string_view text) {
  constexpr std::string_view kGroup = "group";
  // Aggregates count only in front of this place. Without a FROM that is the whole text.
  const size_t from = BehindWord(text, "from").value_or(text.size());
  const auto merges = [&](size_t at) {
    if (WordAt(text, at, kGroup)) {
      return WordAt(text, SkipSpaceAndComments(text, at + kGroup.size()), "by");
    }
    return AnyWordAt(text, at, kMergingWords) || (at < from && AnyWordAt(text, at, kAggregates));
  };
  return FindInCode(text, 0, merges) < text.size();
}

std::optional<size_t> FindKeyword(DbiContext& context, const char* keyword) {
  // The search leaves the position in parameter 3, and the next search overwrites it, so it is
  // read out at once.
  if (!DBI_LOOKFORKEYWORD(&context, keyword)) return std::nullopt;
  return context.parameter3.number;
}

// WHERE wins if it is there. GROUP BY and HAVING may come in either order, so the earlier of the
// two counts, and ORDER BY is looked for only when all three are missing.
std::optional<size_t> FindClauseBehindFrom(DbiContext& context) {
  if (const auto where = FindKeyword(context, "where")) return where;
  const auto group = FindKeyword(context, "group");
  const auto having = FindKeyword(context, "having");
  if (group && having) return std::min(*group, *having);
  if (group || having) return group ? group : having;
  return FindKeyword(context, "order");
}

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int16_t DBI_PARSEKEYWORDS(DbiContext* context) {
  return context && MergesRows(kernel::View(context->parameter1.text));
}

int16_t DBI_LOOKFORKEYWORD(DbiContext* context, const char* keyword) {
  return Export(context, [&] {
    SelectScanner scanner(*context);
    // A search without a match leaves position and length at zero, not at the values of an earlier
    // one.
    scanner.Report(0, 0);
    const std::string_view text = scanner.Text();
    const size_t length = kernel::View(keyword).size();
    if (length == 0) return false;

    const size_t found = FindInCode(text, 0, [&](size_t at) {
      const auto compare = at == 0 && length > 1 ? DBI_DOCOMPAREFIRST : DBI_DOCOMPARE;
      return compare(text.data() + at, keyword);
    });
    if (found == text.size()) return false;
    scanner.Report(found, length);
    return true;
  });
}

const char* DBI_PARSEBASICSELECT(DbiContext* context) {
  return Export(context, [&] {
    const std::optional<size_t> clause = FindClauseBehindFrom(*context);
    // Points into the caller's statement, not to a copy, so it lasts only as long as that text.
    return context->result.text = clause ? context->parameter1.text + *clause : nullptr;
  });
}
