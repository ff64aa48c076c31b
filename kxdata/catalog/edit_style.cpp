// Decodes the catalog rows of an edit style. Each decoder checks that it has the rows it needs
// before it allocates anything.

#include <span>
#include <string>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kernel/number_text.h"
#include "kernel/saturate.h"
#include "kxdata/connection/request.h"

namespace kxdata {
namespace {

struct Row {
  std::string_view text;
  std::string_view second;
};

using Rows = std::span<const Row>;

int16_t NumberOf(std::string_view text) {
  if (!kernel::IsDigit(CharAt(text, 0))) return 0;
  return kernel::Saturate<int16_t>(kernel::ReadLeadingInteger(text).value);
}

/// Null without rows.
char* NewCodeTable(Pool pool, Rows rows) {
  if (rows.empty()) return nullptr;
  std::string table;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) table += i % 2 == 1 ? '\t' : '/';
    for (const char c : rows[i].text) table.append(c == '/' ? 2 : 1, c);
  }
  return NewText(pool, table);
}

bool DecodeCheckBox(Pool pool, Rows rows, DbiEditStyle& style) {
  const size_t states = style.styleFlags & kDbiStyleThreeStates ? 3 : 2;
  if (rows.size() <= states) return false;
  std::vector<Row> pairs;
  for (const Row& state : rows.subspan(1, states)) pairs.insert(pairs.end(), {rows[0], state});
  style.codeTable = NewCodeTable(pool, pairs);
  return true;
}

bool DecodeRadioButtons(Pool pool, Rows rows, DbiEditStyle& style) {
  style.number1 = NumberOf(rows[0].text);
  style.codeTable = NewCodeTable(pool, rows.subspan(1));
  return style.codeTable != nullptr;
}

bool DecodeDropDownList(Pool pool, Rows rows, DbiEditStyle& style) {
  style.number1 = NumberOf(rows[0].text);
  style.character1 = CharAt(rows[0].second, 0);
  style.codeTable = NewCodeTable(pool, rows.subspan(1));
  return true;
}

bool DecodeDropDownGrid(Pool pool, Rows rows, DbiEditStyle& style) {
  constexpr size_t kRows = 3;
  if (rows.size() < kRows) return false;
  if (std::ranges::any_of(rows.first(kRows), &std::string_view::empty, &Row::text)) return false;
  style.text1 = NewText(pool, rows[0].text);
  style.number1 = NumberOf(rows[0].second);
  style.text3 = NewText(pool, rows[1].text);
  style.character1 = CharAt(rows[1].second, 0);
  style.text2 = NewText(pool, rows[2].text);
  style.number2 = NumberOf(rows[2].second);
  return true;
}

bool DecodeText(Pool pool, Rows rows, DbiEditStyle& style) {
  if (rows.size() < 2) return false;
  style.number1 = NumberOf(rows[0].text);
  style.character1 = CharAt(rows[0].second, 0);
  style.text4 = NewText(pool, rows[1].text);
  style.flag = !rows[1].second.empty();
  style.codeTable = NewCodeTable(pool, rows.subspan(2));
  return true;
}

bool DecodeMask(Pool pool, Rows rows, DbiEditStyle& style) {
  constexpr char kMaskTypes[] = {1, 2, 4, 5, 3};
  const bool hasRange = style.styleFlags & kDbiStyleRange;
  if (hasRange && rows.size() < 2) return false;

  const std::string_view options = rows[0].second;
  const auto type = static_cast<size_t>(CharAt(options, 0) - '0');
  if (type < std::size(kMaskTypes)) style.character2 = kMaskTypes[type];
  style.flag = CharAt(options, 1) != '0';
  style.character1 = CharAt(options, 2);
  style.text4 = NewText(pool, rows[0].text);
  if (hasRange) {
    style.text2 = NewText(pool, rows[1].text);
    style.number1 = NumberOf(rows[1].second);
  }
  if (style.styleFlags & kDbiStyleCodeTable) {
    style.codeTable = NewCodeTable(pool, rows.subspan(hasRange ? 2 : 1));
  }
  return true;
}

bool Decode(int16_t kind, Pool pool, Rows rows, DbiEditStyle& style) {
  switch (kind) {
    case kDbiEditCheckBox: return DecodeCheckBox(pool, rows, style);
    case kDbiEditRadioButtons: return DecodeRadioButtons(pool, rows, style);
    case kDbiEditDropDownList: return DecodeDropDownList(pool, rows, style);
    case kDbiEditDropDownGrid: return DecodeDropDownGrid(pool, rows, style);
    case kDbiEditText: return DecodeText(pool, rows, style);
    case kDbiEditMask: return DecodeMask(pool, rows, style);
    default: return false;
  }
}

DbiEditStyle* NewEditStyle(Pool pool, const KxHash& styles, std::string_view name) {
  const auto* first = static_cast<const DbiCatalogEntry*>(styles.Find(name));
  if (!first) return nullptr;
  std::vector<Row> rows;
  for (const void* item : styles.FindAll(name)) {
    const auto* entry = static_cast<const DbiCatalogEntry*>(item);
    rows.push_back({kernel::View(entry->text), kernel::View(entry->secondText)});
  }
  DbiEditStyle style{.styleFlags = first->styleFlags};
  kernel::CopyToField(style.name, name);
  return Decode(first->type, pool, rows, style) ? pool.New<DbiEditStyle>(style) : nullptr;
}

}  // namespace
}  // namespace kxdata

int16_t DBI_EDITSTYLEINFO(DbiContext* context, DbiEditStyleRequest* request, const char* name) {
  if (!request) return 0;
  request->style = nullptr;
  kxdata::Export(context, [&] {
    if (!context->editStyleHash) return;
    request->style = kxdata::NewEditStyle({request->storage, request->pool},
                                          *context->editStyleHash, kernel::View(name));
  });
  return 0;
}
