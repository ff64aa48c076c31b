/// KXDATA's data pipeline, which copies the rows of a retrieval on one connection into a table of
/// another.
///
/// Create a pipeline, fill in the caller's fields of its DPINFO, run and repair as often as needed,
/// and close it. Whatever a function returns lives in the pipeline's pool, at the longest until the
/// close; so must the texts and tables that the caller puts into these records.
#pragma once

#include <stdint.h>

#include "kernel/types.h"
#include "kxcore/types.h"
#include "kxdata/context.h"
#include "kxdata/records.h"

/// The results of a pipeline.
enum {
  kDpSuccess = 0,
  kDpInvalidDefinition = -1,
  kDpTooManyColumns = -2,
  kDpTableExists = -3,
  kDpTableMissing = -4,
  kDpConnectionMissing = -5,  ///< Also when one record is both source and destination.
  kDpInvalidArguments = -6,
  kDpColumnMismatch = -7,
  kDpErrorLimitReached = -10,
  kDpErrorGridClosed = -11,
  kDpNoTableSyntax = -12,
  kDpKeyMissing = -13,
  kDpCloseWhileRunning = -14,
  kDpAlreadyRunning = -15,
  kDpSourceError = -16,
  kDpDestinationError = -17,
  kDpDestinationForbidden = -18
};

/// Where the last error arose.
enum DBI_STORED_AS(DpState, char) {
  kDpStateNone = 0,
  kDpStatePipeline = 'P',
  kDpStateSource = 'S',
  kDpStateDestination = 'D',
};

enum DBI_STORED_AS(DpType, int16_t) {
  kDpCreate = 0,   ///< Makes the table, which must not exist.
  kDpReplace = 1,  ///< Drops the table if it exists, and makes it.
  kDpRefresh = 2,  ///< Deletes all rows first.
  kDpAppend = 3,
  kDpUpdate = 4,  ///< Updates by key, and inserts the rows that are not found.
};

enum DBI_STORED_AS(DpKeyKind, int16_t) {
  kDpNoKey = 0,
  kDpPrimaryKey = 1,
  kDpUniqueIndex = 2,
};

enum DBI_STORED_AS(DpEvent, int16_t) {
  kDpEventProgress = 0,
  kDpEventStart = 1,
  kDpEventEnd = 2,
  kDpEventFirstErrorRow = 3,  ///< The error grid has been made, with no size yet.
  kDpEventClose = 4,
  kDpEventDbmsError = 5,
};

enum DBI_STORED_AS(DpDetail, int16_t) {
  kDpDetailStart = 1,
  kDpDetailEnd = 2,
  kDpDetailFirstErrorRow = 3,
  kDpDetailBlockRead = 50,
  kDpDetailBlockWritten = 51,
  kDpDetailStopped = 52,
};

enum {
  kDpMaxColumns = 1029,
  kDpKeyNameSize = 32,
};

/// DpColumn::flags
enum {
  kDpKeyColumn = 1 << 0,
  kDpLengthGiven = 1 << 1,
  kDpScaleGiven = 1 << 2,
  kDpLongText = 1 << 4,      ///< The fetch block holds a buffer for each row.
  kDpGrowingBuffer = 1 << 5  ///< The bound parameter's buffer grows up to `size`.
};

typedef struct DpColumn {
  char* writtenName;  ///< As in the definition; during a transfer, as in the statements.
  char* name;
  char* tableName;
  char* dbmsTypeText;
  void* fetchBlock;  ///< The values of one block of rows.
  char* initialValue;
  void* defaultValue;        ///< The initial value as DP_SETDEFAULTBIND makes it.
  DbiDataType defaultClass;  ///< The type class it was made for; 0 for that of the source column.
  int32_t rowStride;
  int32_t slotSize;
  int32_t size;  ///< length + 1
  int32_t length;
  int16_t scale;
  int16_t dbmsType;
  DbiDataType dataType;
  DbiDataType typeClass;  ///< The form in which values travel: Char, Double, Decimal, Date, ...
  DbiNullRule nullRule;
  int16_t keySequence;  ///< Position in the key, from 1; 0 when not set.
  uint8_t flags;
} DpColumn;

/// DPTABLE::nameFlags
enum { kDpDelimitedName = 1 << 0 };

/// The source or the destination of a pipeline.
typedef struct DPTABLE {
  char* tableName;  ///< Of a source: the tables of its FROM clause, joined by "/".
  char* givenName;  ///< As in the definition; during a transfer, as in the statements.
  char* owner;
  char* qualifier;
  char* retrieveStatement;
  DpArgList* arguments;
  char* statementText;  ///< During a transfer: the current literal statement,
  char* insertText;     ///< the bound INSERT
  char* updateText;     ///< and the bound UPDATE.
  char* callerText;
  uint32_t statementCapacity;
  uint32_t insertCapacity;
  uint32_t updateCapacity;
  int32_t rowsPerBlock;
  uint8_t nameFlags;
  int16_t columnCount;
  int16_t keyColumnCount;
  char keyName[kDpKeyNameSize];
  __extension__ DpColumn columns[];
} DPTABLE;

enum DBI_STORED_AS(DpValueKind, uint8_t) {
  kDpValueText = 1,
  kDpValueNumber = 2,    ///< A double.
  kDpValueDateTime = 3,  ///< A DateTimeValue, as are the next two.
  kDpValueDate = 4,
  kDpValueTime = 5,
};

enum { kDpSingleValue = -1 };

typedef struct DpArgValue {
  DpValueKind kind;
  int16_t count;  ///< kDpSingleValue, or the number of elements.
  void* value;    ///< The value, or an array of pointers to the elements; null for NULL.
} DpArgValue;

/// The values of the retrieval arguments, in the order of their DpArgList.
typedef struct DpArgValues {
  int16_t count;
  __extension__ DpArgValue values[];
} DpArgValues;

/// The caller on whose behalf a pipeline runs.
typedef struct DpOwner {
  void* callerValue;
  StorageManager storage;
} DpOwner;

/// The window that keeps rejected rows: the DBMS's message, then one column for each value.
typedef struct ErrorGridRecord {
  void* callerValue;
  DpOwner* owner;
  StorageManager storage;
  void* creationValue;
  PoolId pool;
  HINSTANCE instance;
  HWND parent;
  HWND window;
  uint32_t style;
  uint16_t controlId;
  int16_t width;
  int16_t height;
  int16_t x;
  int16_t y;
} ErrorGridRecord;

typedef struct DpStatus DpStatus;

/// Told of every event. It may call DP_RTCANCELPIPE.
typedef void (*DpCallback)(DpStatus* status, void* userValue);

/// DpStatus::runFlags, both cleared when a transfer starts.
enum {
  kDpRunCallerMark = 1 << 0,
  kDpRunIsRepair = 1 << 1,
};

struct DpStatus {
  void* callerValue;
  ErrorGridRecord* errorGrid;
  DpCallback callback;
  uint32_t rowsRead;
  uint32_t rowsWritten;  ///< Includes the error rows.
  uint32_t errorRows;
  HWND errorWindow;
  int32_t result;
  int32_t dbmsCode;     ///< Set during kDpEventDbmsError,
  const char* message;  ///< as is this.
  HINSTANCE instance;
  HWND parent;
  DpEvent event;
  DpDetail detail;
  uint8_t runFlags;
};

/// DPINFO::flags
enum {
  kDpErrorRowsWaiting = 1 << 2,  ///< The caller's to set; cleared when the grid is emptied.
  kDpRepairing = 1 << 3,
  kDpRunning = 1 << 4,
  kDpCopyAttributes = 1 << 5,
  kDpAttributesGiven = 1 << 6
};

/// DPINFO::options
enum { kDpAskAboutTransactions = 1 << 0 };

typedef struct DPINFO {
  StorageManager storage;
  PoolId pool;
  char* name;  ///< The caller's, for messages.
  char* callerText1;
  char* callerText2;
  char* sourceConnect;
  char* destinationConnect;
  DpOwner* owner;
  DbiContext* source;       ///< Lent by the caller,
  DbiContext* destination;  ///< as is this.
  DPTABLE* sourceTable;
  DPTABLE* destinationTable;
  DPTABLE* errorRowTable;
  DPTABLE* callerTable1;
  DPTABLE* callerTable2;
  struct DpWriteContext* writeContext;  ///< Private; set during a transfer or repair.
  DpStatus* status;
  void* userValue;              ///< The caller's, passed to the callback.
  char* message;                ///< Of the last error, until the next run or repair; may be null.
  DpArgValues* argumentValues;  ///< Lent by the caller; null makes a run ask the user.
  uint32_t gridStyle;           ///< The caller's window style for the error grid.
  int32_t result;               ///< With the state 'S' or 'D', the DBMS's own error code.
  int32_t commitInterval;       ///< 0 commits only at the end.
  int32_t commitIntervalGiven;
  int32_t errorLimit;  ///< 0 for none.
  int32_t errorLimitGiven;
  HINSTANCE instance;  ///< The caller's, for the error grid.
  HWND parent;         ///< The caller's, for the error grid and the dialog.
  DpType type;
  int16_t activeCalls;  ///< Non-zero while a run or repair is on the stack, even if cancelled.
  DpKeyKind keyKind;
  DpState state;
  uint8_t flags;
  uint8_t options;
} DPINFO;

KX_BEGIN_EXPORTS

/* ---- Running ---- */

/// Makes a pipeline in the owner's storage manager, or returns null. `callback` may be null.
DPINFO* DP_RTCREATEPIPE(DpOwner* owner, DpCallback callback);
/// Runs a definition. Returns a pipeline result; rejected rows and a cancel are not failures.
int32_t DP_RTRUNPIPE(DPINFO* pipe, const char* definition);
/// Writes the rows of the error grid again; those that fail stay there. Returns a pipeline result.
int32_t DP_RTREPAIRPIPE(DPINFO* pipe, DbiContext* destination, int16_t askAboutTransactions);
/// Stops a running transfer or repair after its current block. Returns 0.
int32_t DP_RTCANCELPIPE(DPINFO* pipe);
/// Frees all but the DPINFO block, the connections and the error grid's window. Returns 0 or
/// kDpCloseWhileRunning.
int32_t DP_RTCLOSEPIPE(DPINFO* pipe);

/* ---- Definitions ---- */

/// Reads a definition into the pipeline, which keeps its previous tables on a failure. Returns the
/// pipeline's result. Texts of any length are read whatever `longText` says.
int32_t DP_TEXTTOBLOCKS(DPINFO* pipe, const char* definition, int16_t longText);
/// Writes the pipeline as a definition, or returns null when a name or type is missing. Tables that
/// were only read first need PDP_ADJUSTNAMES, and the destination PDP_ADJUSTTYPES.
char* DP_BLOCKSTOTEXT(DPINFO* pipe);
/// Describes a retrieval on the source connection as a table with its key; null on a failure.
DPTABLE* DP_GENSQLDATA(DPINFO* pipe, const char* select, const DpArgList* arguments);
/// Describes a table of the destination connection; without columns when it does not exist.
DPTABLE* DP_GETTBLDEF(DPINFO* pipe, const char* name);
/// Marks the columns of the table's unique key, if `source` (which may be null) has columns in all
/// their positions. Returns 0.
int16_t DP_GETKEYDEF(DPINFO* pipe, DbiContext* context, DPTABLE* table, const DPTABLE* source);

/* ---- Names ---- */

/// Splits [[qualifier.]owner.]table into the table's fields. 0 for a null or empty name.
int16_t DP_PARSETNAME(DPINFO* pipe, DPTABLE* table, DbiContext* context, const char* name,
                      int16_t delimiter);
/// Splits [table.]column into the column's fields. 0 when there is no column name.
int16_t DP_PARSECNAME(DPINFO* pipe, DpColumn* column, const char* name, int16_t delimiter);
/// Splits the given name of a table and the written names of its columns.
void PDP_ADJUSTNAMES(DPINFO* pipe, DbiContext* context, DPTABLE* table);
/// The table's name, with its owner and qualifier where the connection needs them.
char* DP_BUILDTABLENAME(DPINFO* pipe, DbiContext* context, const DPTABLE* table);
/// 1 when the table exists, else 0.
int16_t DP_TABLESTATUS(DPINFO* pipe, DbiContext* context, const DPTABLE* table);

/* ---- Types and defaults; `types` is a list of DbmsTypeEntry ---- */

/// Gives a column the DBMS's type that is closest to `dataType`; with `withLength` its type text
/// includes length and scale. 1 when a type was found.
int32_t DP_MATCHKXTYPE(StorageManager storage, PoolId pool, KxList* types, DpColumn* column,
                       DbiDataType dataType, int16_t withLength);
/// Gives a column the type that its type text names, up to any "(" unless `wholeText` is set.
/// 1 when there is one.
int16_t DP_MATCHTYPENAME(KxList* types, DpColumn* column, int16_t wholeText, int16_t withLength);
/// DP_MATCHKXTYPE for every column of a table.
void PDP_ADJUSTTYPES(DPINFO* pipe, KxList* types, DPTABLE* table, int16_t withLength);
/// The usual initial value of a type: "spaces", "0" or "today".
char* DP_SETDEFAULTTEXT(DPINFO* pipe, DbiDataType dataType);
/// An initial value in the form of a type class; null without a text and for a bad date.
void* DP_SETDEFAULTBIND(DPINFO* pipe, DbiDataType typeClass, const char* initialValue);

/* ---- Creating the destination table ---- */

/// Makes the table with its key, after dropping it if it `exists`, and copies the extended
/// attributes of `select` if the pipeline asks for them. Returns the pipeline's result.
int32_t DP_CREATETABLE(DPINFO* pipe, DbiContext* destination, DbiContext* source,
                       const char* select, const DpArgList* arguments, int16_t ddlValue,
                       int16_t useTransactions, int16_t exists);
/// Lists of one DbiTableBlock, for DP_DESTROYCREATEBLKS: the destination table, its key as an
/// index, its key as a primary key. Null when there is no such key.
KxList* DP_BUILDCREATEBLKS(DPINFO* pipe);
KxList* DP_BUILDNDXBLKS(DPINFO* pipe);
KxList* DP_BUILDPRIMARYKEYBLKS(DPINFO* pipe);
void DP_DESTROYCREATEBLKS(DPINFO* pipe, KxList* blocks);
/// Have the destination's driver append statements for such a list to its syntaxList, and return
/// its answer.
intptr_t DP_BUILDCREATESYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue);
intptr_t DP_BUILDDROPSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue);
intptr_t DP_BUILDNDXSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue);
intptr_t DP_BUILDPRIMARYKEYSYNTAX(DPINFO* pipe, KxList* blocks, HWND window, int16_t ddlValue);
/// Runs the statements of syntaxList up to the first that fails. 1 when none did.
int16_t DP_APPLYDDLSYNTAX(DbiContext* context, int16_t unused);
/// Frees syntaxList.
void DP_DESTROYSYNTAX(DbiContext* context);
/// How the DBMS wants a new table's key to be made.
DpKeyKind DP_CHECKKEYTYPE(DbiContext* context);

/* ---- Moving rows ---- */

/// Starts the retrieval, asking the user for argument values when they are needed and null.
/// Returns the pipeline's result.
int32_t DP_EXECUTESELECT(DPINFO* pipe, HINSTANCE instance, const char* select,
                         const DpArgList* arguments, const DpArgValues* values, DPTABLE* table,
                         DbiContext* source);
/// Writes the rows of the started retrieval and cancels it; the outcome is the pipeline's result.
/// Returns what the cancel returned.
intptr_t DP_TRANSFERDATA(DPINFO* pipe, DpCallback callback, int16_t useTransactions);
/// Writes the rows of the error grid. Returns how many are left in it.
int32_t DP_EXECUTEERROR(DPINFO* pipe, DpCallback callback, int16_t useTransactions);
/// The procedure of the retrieval-arguments dialog.
LRESULT DP_ARGDPROC(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

/* ---- The error grid ---- */

/// Makes and shows the window that `record` describes, and keeps it there. Returns 0.
int32_t DP_GFCREATE(ErrorGridRecord* record);
/// Destroys such a window. Non-zero when it was one.
int16_t DP_GFDESTROY(HWND window);
/// Destroys the pipeline's error grid with the rows in it.
void DP_GFCLOSEERROR(DPINFO* pipe);

/* ---- Freeing ---- */

/// Frees the pipeline's tables and texts, and disconnects its destination if that is still set.
void DP_DESTROYDPINFO(DPINFO* pipe);
/// Frees a table with its texts.
void DP_DESTROYDPTABLE(DPINFO* pipe, DPTABLE* table);
/// Frees the connection's columnList with the fetch buffers that DP_EXECUTESELECT gave it.
void DP_DESTROYCOLUMNLIST(DPINFO* pipe, DbiContext* context);
/// Frees the fetch blocks of a table.
void DP_DESTROYBINDBUFFER(DPINFO* pipe, DPTABLE* table);

KX_END_EXPORTS
