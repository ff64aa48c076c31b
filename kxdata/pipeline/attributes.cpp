/*
 * Carries extended attributes from the source of a pipeline to its destination. CopyAttributes
 * describes the select at the source and copies attributes to the table's columns by position.
 * AppendCatalogRows reads the format, rule and edit style names in those columns and appends
 * statements for the ones the destination's catalog lacks, so it finds work only once the names
 * are filled in.
 */
#include "kxdata/pipeline/attributes.h"

#include <algorithm>
#include <set>
#include <string>

#include "driver_kit/sql_text.h"
#include "kernel/format.h"
#include "kernel/scope.h"
#include "kxdata/catalog/catalog.h"
#include "kxdata/pipeline/retrieval.h"

namespace kxdata {
namespace {

// Texts are duplicated into `pool`, because the described columns are cleaned up when
// CopyAttributes returns; an empty text becomes null.
void CopyColumnAttributes(Pool pool, const DbiColumnBlock& from, DbiColumnBlock& to) {
  for (const auto text : kColumnAttributeTexts) {
    Reset(to.*text, NewTextUnlessEmpty(pool, View(from.*text)));
  }
  for (const auto value : kColumnAttributeValues) to.*value = from.*value;
}

std::string Literal(const char* text) { return kernel::Quoted(View(text), '\''); }

/// Appends the rows of what one table's columns name.
class CatalogRowWriter {
 public:
  CatalogRowWriter(DbiContext& source, DbiContext& destination)
      : source_(source), destination_(destination) {
    const std::string owner(View(AskOrZero(destination, DbiRequest::CatalogOwner).text));
    if (!owner.empty()) ownerPrefix_ = Delimited(destination, owner) + '.';
    // A destination that cannot name a catalog owner is no failure: the prefix stays empty. An
    // error left here would make WriteMissing give up.
    ClearError(destination);
  }

  bool Write(const DbiTableBlock& table) {
    return WriteMissing(table, kDisplayFormats, &DbiColumnBlock::displayFormat,
                        &CatalogRowWriter::WriteFormat) &&
           WriteMissing(table, kValidationRules, &DbiColumnBlock::validationRule,
                        &CatalogRowWriter::WriteRule) &&
           WriteMissing(table, kEditStyles, &DbiColumnBlock::editStyle,
                        &CatalogRowWriter::WriteEditStyle);
  }

 private:
  // `field` picks the column's name to look up and `write` the statement to make. Returns false
  // only for a failure at the destination.
  bool WriteMissing(const DbiTableBlock& table, const Catalog& catalog,
                    char* DbiColumnBlock::*field,
                    void (CatalogRowWriter::*write)(const DbiCatalogEntry&)) {
    std::set<std::string_view> handled;
    for (const DbiColumnBlock* column : Items<DbiColumnBlock>(table.columns)) {
      const std::string_view name = View(column->*field);
      if (name.empty()) continue;
      // Loaded inside the loop, so a table that names no entry of this kind needs no catalog at
      // all.
      if (!LoadCatalog(destination_, catalog)) return false;
      // Three columns that share one missing format yield a single insert.
      if (FindCatalogEntry(destination_, catalog, name) || !handled.insert(name).second) continue;
      // A source catalog that cannot be read is not an error either; its names are passed over.
      if (!LoadCatalog(source_, catalog)) ClearError(source_);
      if (const auto* entry = FindCatalogEntry(source_, catalog, name)) (this->*write)(*entry);
      if (Failed(destination_)) return false;
    }
    // The loaded copy would lack the rows now being added, so it is dropped and the next use loads
    // it afresh.
    if (!handled.empty()) ForgetCatalog(destination_, catalog);
    return true;
  }

  void WriteFormat(const DbiCatalogEntry& format) {
    AppendStatement(destination_, kernel::Format("insert into %skxcatfmt values(%s, %s, %u, 0)",
                                                 ownerPrefix_, Literal(format.name),
                                                 Literal(format.text), uint16_t(format.type)));
  }

  void WriteRule(const DbiCatalogEntry& rule) {
    AppendStatement(destination_,
                    kernel::Format("insert into %skxcatvld values(%s, %s, %u, 0, %s )",
                                   ownerPrefix_, Literal(rule.name), Literal(rule.text),
                                   uint16_t(rule.type), Literal(rule.secondText)));
  }

  void WriteEditStyle(const DbiCatalogEntry& first) {
    const Pool pool = PoolOf(destination_);
    KxList* rows = KxList::Create(pool);
    const kernel::ScopeExit freeRows([&] { FreeList(rows, FreeCatalogEntry); });
    // A style may span several rows under one name, and all are needed in order. They are copied
    // because `action` is changed, which must not touch the source's own entries.
    for (const void* entry : source_.editStyleHash->FindAll(View(first.name))) {
      DbiCatalogEntry* row = CopyCatalogEntry(pool, *static_cast<const DbiCatalogEntry*>(entry));
      row->action = kDbiRowAdded;
      rows->Append(row);
    }
    // Only lent for the request; freeRows frees the list on return.
    destination_.parameter3.list = rows;
    Send(destination_, DbiRequest::EditStyleSyntax);
  }

  DbiContext& source_;
  DbiContext& destination_;
  std::string ownerPrefix_;
};

}  // namespace

bool CopyAttributes(Pool pool, DbiContext& source, std::string_view select,
                    const DpArgList* arguments, DbiTableBlock& table) {
  // Runs on every way out, so neither an error nor the described columns stay behind in the source
  // context.
  const kernel::ScopeExit tidy([&] {
    ClearError(source);
    DBI_CLEANUPCOLUMNLIST(&source);
  });
  const std::optional<std::string> sql = RetrievalSql(source, kernel::TrimLeft(select, kSqlSpace));
  if (!sql || !kernel::StartsWithIgnoringCase(kernel::TrimLeft(*sql), "SELECT") ||
      DescribeRetrieval(source, *sql, arguments) != Described::Yes) {
    return false;
  }
  const auto described = Items<DbiColumnBlock>(source.columnList);
  const auto columns = Items<DbiColumnBlock>(table.columns);
  // Columns are paired by position alone, so unequal counts copy nothing. The test also ensures
  // that front() below has an element.
  if (columns.empty() || described.size() != columns.size()) return false;

  // In a join, the table's attributes come from the table of the first selected column; if that
  // column has none, they are left as they were.
  if (const DbiTableBlock* from = described.front()->table) {
    Reset(table.catalogText, NewTextUnlessEmpty(pool, View(from->catalogText)));
    std::ranges::copy(from->attributes, table.attributes);
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    CopyColumnAttributes(pool, *described[i], *columns[i]);
    // Numbers follow the position in the new table, from 1.
    columns[i]->number = static_cast<int16_t>(i + 1);
  }
  return true;
}

bool AppendCatalogRows(DbiContext& source, DbiContext& destination, const DbiTableBlock& table) {
  return CatalogRowWriter(source, destination).Write(table);
}

}  // namespace kxdata
