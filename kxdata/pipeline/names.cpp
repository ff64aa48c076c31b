#include "kxdata/pipeline/names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kernel/scope.h"

namespace kxdata {
namespace {

constexpr size_t kMaxTableNameParts = 3;
constexpr size_t kFullNameSize = 525;

/// The parts of a table's name as they are written. A period within delimiters divides nothing.
std::vector<std::string_view> SplitTableName(std::string_view name, char delimiter) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < kMaxTableNameParts) {
    const size_t period = name.find('.', name.starts_with(delimiter) ? ReadQuoted(name, 0).end : 0);
    if (period == std::string_view::npos) break;
    parts.push_back(name.substr(0, period));
    name.remove_prefix(period + 1);
  }
  parts.push_back(name);
  return parts;
}

/// Only a well-formed delimited name goes into a statement as it stands.
std::string AsWritten(DbiContext& context, std::string_view name) {
  return Undelimited(name, DelimiterOf(context)) ? std::string(name) : Delimited(context, name);
}

bool NeedsOwner(DbiContext* context, const DPTABLE& table) {
  if (View(table.owner).empty()) return false;
  if (!context) return true;
  if (table.owner == DefaultOwner(*context)) return table.qualifier != nullptr;
  const bool omitted = Confirms(*context, DbiRequest::OmitsOwner);
  context->result = {};
  return !omitted;
}

std::vector<std::string_view> FullNameParts(DbiContext* context, const DPTABLE& table) {
  std::vector<std::string_view> parts;
  if (table.qualifier) parts.emplace_back(table.qualifier);
  if (NeedsOwner(context, table)) parts.emplace_back(table.owner);
  parts.push_back(View(table.tableName));
  return parts;
}

template <typename Write>
std::string Dotted(const std::vector<std::string_view>& parts, Write write) {
  std::string name;
  for (const std::string_view part : parts) name.append(write(part)).append(1, '.');
  name.pop_back();
  return name;
}

std::string NameInStatements(DbiContext& context, const DPTABLE& table) {
  if (table.nameFlags & kDpDelimitedName && table.givenName) {
    return Dotted(SplitTableName(table.givenName, DelimiterOf(context)),
                  [&](std::string_view part) { return AsWritten(context, part); });
  }
  return Dotted(FullNameParts(&context, table),
                [&](std::string_view part) { return Delimited(context, part); });
}

void StoreTableName(Pool pool, DPTABLE& table, const std::string& name, char delimiter,
                    std::string_view defaultOwner) {
  std::vector<std::string> parts;
  for (const std::string_view part : SplitTableName(name, delimiter)) {
    const std::optional<std::string> bare = Undelimited(part, delimiter);
    if (bare) SetFlag(table.nameFlags, kDpDelimitedName);
    parts.insert(parts.begin(), bare.value_or(std::string(part)));
  }
  parts.resize(kMaxTableNameParts);
  if (table.nameFlags & kDpDelimitedName) table.givenName = NewText(pool, name);
  Reset(table.tableName, NewText(pool, parts[0]));
  Reset(table.owner, NewTextUnlessEmpty(pool, parts[1].empty() ? defaultOwner : parts[1]));
  Reset(table.qualifier, NewTextUnlessEmpty(pool, parts[2]));
}

}  // namespace

void DpPrepareNames(DPINFO& pipe, DbiContext& destination, DPTABLE& table) {
  Reset(table.givenName, NewText(PoolOf(pipe), NameInStatements(destination, table)));
  for (DpColumn& column : ColumnsOf(table)) {
    Reset(column.writtenName, NewText(PoolOf(pipe), AsWritten(destination, View(column.name))));
  }
}

KxList* LoadTable(DbiContext& context, const DPTABLE& table) {
  const kernel::ScopedValue name(context.parameter1, {.text = table.tableName});
  const kernel::ScopedValue owner(context.ownerParameter, table.owner);
  return DBI_TABLELOAD(&context);
}

}  // namespace kxdata

using namespace kxdata;

int16_t DP_PARSETNAME(DPINFO* pipe, DPTABLE* table, DbiContext* context, const char* name,
                      int16_t delimiter) {
  if (!table) return 0;
  return Export(pipe, [&] {
    const std::string text(View(name));
    // A caller that passes the given name itself goes on owning it.
    if (table->givenName != name) kxcore::Free(table->givenName);
    table->givenName = nullptr;
    SetFlag(table->nameFlags, kDpDelimitedName, false);
    if (text.empty()) return false;
    StoreTableName(PoolOf(*pipe), *table, text, static_cast<char>(delimiter),
                   context ? DefaultOwner(*context) : "");
    return true;
  });
}

int16_t DP_PARSECNAME(DPINFO* pipe, DpColumn* column, const char* name, int16_t delimiter) {
  if (!column || !name) return 0;
  return Export(pipe, [&] {
    std::string_view text = name;
    if (!text.starts_with(static_cast<char>(delimiter)) &&
        text.find('.') != std::string_view::npos) {
      Reset(column->tableName, NewText(PoolOf(*pipe), kernel::TakeUntil(text, '.')));
    }
    if (text.empty()) return false;
    Reset(column->name, NewText(PoolOf(*pipe), text));
    return true;
  });
}

void PDP_ADJUSTNAMES(DPINFO* pipe, DbiContext* context, DPTABLE* table) {
  if (!pipe || !table) return;
  const char delimiter = context ? DelimiterOf(*context) : '"';
  const kxcore::PoolPtr<char> given(table->givenName);
  DP_PARSETNAME(pipe, table, context, given.get(), delimiter);
  for (DpColumn& column : ColumnsOf(*table)) {
    DP_PARSECNAME(pipe, &column, column.writtenName, delimiter);
    Reset(column.writtenName);
  }
}

char* DP_BUILDTABLENAME(DPINFO* pipe, DbiContext* context, const DPTABLE* table) {
  if (!table) return nullptr;
  return Export(pipe, [&] {
    std::string name = Dotted(FullNameParts(context, *table), std::identity());
    name.resize(std::max(name.size(), kFullNameSize - 1));
    return NewText(PoolOf(*pipe), name);
  });
}

int16_t DP_TABLESTATUS(DPINFO* /*pipe*/, DbiContext* context, const DPTABLE* table) {
  return context && table && DBI_DELETEDIR(context->storage, LoadTable(*context, *table));
}
