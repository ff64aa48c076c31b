// Makes the destination table for the pipeline types create and replace.

#include "kxdata/catalog/catalog.h"
#include "kxdata/pipeline/activity.h"
#include "kxdata/pipeline/attributes.h"
#include "kxdata/pipeline/ddl.h"

namespace kxdata {
namespace {

/// Each function that returns a bool is false when it has made a failure the pipeline's result.
class TableMaker {
 public:
  TableMaker(DPINFO& pipe, DbiContext& destination, int16_t ddlValue, bool useTransactions)
      : pipe_(pipe),
        destination_(destination),
        ddlValue_(ddlValue),
        useTransactions_(useTransactions) {
    // Prepared statements may hold on to the table that is about to be dropped.
    DbiContext& owner = destination.parent ? *destination.parent : destination;
    DBI_SQLCACHEFLUSHENTRIES(&owner, owner.sqlCache);
    DBI_DELETESYNTAXLIST(&destination);
    ClearError(destination);
  }
  TableMaker(const TableMaker&) = delete;
  TableMaker& operator=(const TableMaker&) = delete;

  ~TableMaker() {
    DP_DESTROYCREATEBLKS(&pipe_, tableBlocks_);
    DP_DESTROYCREATEBLKS(&pipe_, keyBlocks_);
    DBI_DELETESYNTAXLIST(&destination_);
    if (!leftTransaction_) return;
    DBI_STARTTRAN(&destination_);
    if (pipe_.result == kDpSuccess) Check();
  }

  /// Nothing runs, and so nothing is dropped, before all statements are at hand.
  bool MakeTable(bool exists) {
    tableBlocks_ = DP_BUILDCREATEBLKS(&pipe_);
    if (!tableBlocks_) return Refuse();
    if (exists && !AskForDrop()) return false;
    const size_t dropStatements = StatementCount();
    if (!AskFor(DbiRequest::CreateTableSyntax, tableBlocks_)) return false;
    if (StatementCount() == dropStatements) return Refuse();
    return AskForKey() && RunStatements();
  }

  void MakeCatalogRows(DbiContext& source, std::string_view select, const DpArgList* arguments) {
    DBI_DELETESYNTAXLIST(&destination_);
    DbiTableBlock& table = *FirstOf<DbiTableBlock>(tableBlocks_);
    if (!CopyAttributes(PoolOf(pipe_), source, select, arguments, table)) return;
    if (!AskFor(DbiRequest::CatalogInsertSyntax, tableBlocks_) || StatementCount() == 0) return;
    if (AppendCatalogRows(source, destination_, table)) {
      RunStatements();
    } else {
      FailWith(pipe_, kDpStateDestination, destination_);
    }
  }

 private:
  size_t StatementCount() const {
    return destination_.syntaxList ? destination_.syntaxList->Count() : 0;
  }

  bool Refuse() {
    Fail(pipe_, kDpNoTableSyntax, kDpStatePipeline);
    return false;
  }

  bool Check() {
    if (!Failed(destination_)) return true;
    FailWith(pipe_, kDpStateDestination, destination_);
    return false;
  }

  bool AskFor(DbiRequest request, KxList* blocks) {
    RequestDdl(pipe_, destination_, request, blocks, pipe_.parent, ddlValue_);
    return Check();
  }

  bool AskForDrop() {
    return (!UsesCatalog(destination_) || AskFor(DbiRequest::CatalogDeleteSyntax, tableBlocks_)) &&
           AskFor(DbiRequest::DropTableSyntax, tableBlocks_);
  }

  bool AskForKey() {
    pipe_.keyKind = DP_CHECKKEYTYPE(&destination_);
    const DPTABLE& table = *pipe_.destinationTable;
    if (table.keyName[0] == '\0' || table.keyColumnCount == 0) return true;

    const bool primary = pipe_.keyKind == kDpPrimaryKey;
    keyBlocks_ = primary ? DP_BUILDPRIMARYKEYBLKS(&pipe_) : DP_BUILDNDXBLKS(&pipe_);
    if (!keyBlocks_) return Refuse();
    return AskFor(primary ? DbiRequest::CreatePrimaryKeySyntax : DbiRequest::CreateIndexSyntax,
                  keyBlocks_);
  }

  bool RunStatements() {
    const bool inTransaction =
        useTransactions_ &&
        static_cast<int16_t>(Ask(destination_, DbiRequest::DdlInTransaction).number) != 0;
    if (useTransactions_ && !inTransaction) {
      DBI_COMMIT(&destination_);
      ClearError(destination_);
      leftTransaction_ = true;
    }
    DP_APPLYDDLSYNTAX(&destination_, ddlValue_);
    if (!Check()) {
      if (inTransaction) RollBackAndBegin(destination_);
    } else if (inTransaction) {
      CommitAndBegin(pipe_, destination_);
    }
    return pipe_.result == kDpSuccess;
  }

  DPINFO& pipe_;
  DbiContext& destination_;
  int16_t ddlValue_;
  bool useTransactions_;
  bool leftTransaction_ = false;
  KxList* tableBlocks_ = nullptr;
  KxList* keyBlocks_ = nullptr;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

int32_t DP_CREATETABLE(DPINFO* pipe, DbiContext* destination, DbiContext* source,
                       const char* select, const DpArgList* arguments, int16_t ddlValue,
                       int16_t useTransactions, int16_t exists) {
  return ExportResult(pipe, [&] {
    ClearResult(*pipe);
    if (!destination) {
      Fail(*pipe, kDpConnectionMissing);
      return;
    }
    TableMaker maker(*pipe, *destination, ddlValue, useTransactions);
    if (maker.MakeTable(exists) && source && pipe->flags & kDpCopyAttributes &&
        UsesCatalog(*destination)) {
      maker.MakeCatalogRows(*source, View(select), arguments);
    }
  });
}
