/// The records that KXDATA, its callers and the drivers hand to one another.
///
/// A record is one zero-filled block of the connection's storage manager, and every text it points
/// to is a further block that it owns, unless its field says otherwise.
#pragma once

#include <stdint.h>

#include "kxdata/context.h"

enum {
  kDbiNameSize = 129,
  kDbiMaxKeyColumns = 20,
  kDbiTrue = -1,          ///< The value of a set flag in a DbiColumnBlock.
  kDbiNullIndicator = -1  ///< Any negative indicator or length means null.
};

/// What a column holds, whatever the DBMS calls it.
enum DBI_STORED_AS(DbiDataType, int16_t) {
  kDbiTypeNone = 0,
  kDbiTypeChar = 1,
  kDbiTypeVarchar = 2,
  kDbiTypeDouble = 3,
  kDbiTypeDecimal = 4,
  kDbiTypeLong = 5,
  kDbiTypeInt = 6,
  kDbiTypeDate = 7,
  kDbiTypeTime = 8,
  kDbiTypeDateTime = 9,
  kDbiTypeTinyInt = 11,
  kDbiTypeString = 14,
  kDbiTypeBlob = 15,
  kDbiTypeBit = 16,
  kDbiTypeMoney = 17,
  kDbiTypeTimestamp = 18,
  kDbiTypeUInt = 19,
  kDbiTypeULong = 20,
  kDbiTypeReal = 21,
  kDbiTypeWideInt = 22,
};

enum DBI_STORED_AS(DbiNullRule, int16_t) {
  kDbiNullsAllowed = 20,
  kDbiNotNull = 21,
};

/* ---- Tables ---- */

typedef struct DbiTableBlock DbiTableBlock;

/// DbiColumnBlock::argumentFlags
enum { kDbiByReference = 1 << 2 };

/// A column of a result or of a table, or an argument of a procedure. The catalog texts and values
/// are extended attributes to which KXDATA gives no meaning.
typedef struct DbiColumnBlock {
  char* name;
  char* catalogText1;
  char* driverText1;
  int32_t length;  ///< In bytes: with the NUL in a describe, without it in a table's columns.
  int16_t dbmsType;
  DbiDataType dataType;  ///< A caller may change it before Bind to choose the form of the value.
  int16_t driverValue1;
  int16_t scale;
  int16_t number;  ///< From 1.
  DbiNullRule nullRule;
  char* catalogText2;
  int16_t catalogValue1;
  char* catalogText3;
  int16_t catalogValue2;
  int16_t catalogValue3;
  char* displayFormat;  ///< Its name, which DBI_DESCRIBEEXTRA replaces by its text.
  int16_t catalogValue4;
  int16_t catalogValue5;
  int16_t catalogValue6;
  char* validationRule;  ///< Its name.
  char* initialValue;
  int16_t computed;
  int16_t lengthGiven;
  int16_t catalogValue7;
  DbiTableBlock* table;  ///< Shared by the columns of one table.
  void* value;           ///< The caller's fetch buffer; it need not be aligned.
  int32_t* indicator;    ///< The caller's; a fetch makes it negative for null.
  int16_t driverValue2;
  int16_t driverValue3;
  int16_t precision;  ///< The length to write in the type's name, when not 0.
  char tableName[kDbiNameSize];
  char* driverText2;
  char* editStyle;  ///< Its name.
  uint8_t argumentFlags;
} DbiColumnBlock;

/// Extended attributes of a table, to which KXDATA gives no meaning.
typedef struct DbiAttributeGroup {
  int16_t values[4];
  uint8_t bytes[2];
  char name[32];
} DbiAttributeGroup;

enum { kDbiPrimaryMark = 'Y' };

typedef struct DbiIndexBlock {
  char name[kDbiNameSize];
  int16_t columnCount;
  int16_t columns[kDbiMaxKeyColumns];  ///< Column numbers.
  int16_t ascending;
  int16_t unique;
  DbiTableBlock* table;  ///< Not owned.
  char owner[kDbiNameSize];
  char primary;  ///< kDbiPrimaryMark when this is the primary key.
} DbiIndexBlock;

typedef struct DbiPrimaryKeyBlock {
  char name[kDbiNameSize];
  int16_t columnCount;
  int16_t columns[kDbiMaxKeyColumns];  ///< Positions in the column list of `table`, from 1.
  DbiTableBlock* table;                ///< Not owned.
  char owner[kDbiNameSize];
} DbiPrimaryKeyBlock;

enum DBI_STORED_AS(DbiDeleteRule, int16_t) {
  kDbiDeleteNoAction = 0,
  kDbiDeleteRestrict = 1,
  kDbiDeleteCascade = 2,
  kDbiDeleteSetNull = 3,
  kDbiDeleteSetDefault = 4,
};

/// A foreign key as the SQLite driver reports it. KXDATA only frees these records, so another
/// driver may use its own.
typedef struct DbiForeignKeyBlock {
  char referencedTable[kDbiNameSize];
  int16_t columnCount;
  int16_t columns[kDbiMaxKeyColumns];  ///< Column numbers in the referring table.
  DbiDeleteRule deleteRule;
} DbiForeignKeyBlock;

/// What a DBMS can do with foreign keys; each field is zero or non-zero.
typedef struct DbiForeignKeyOptions {
  int16_t supported;
  int16_t deleteRestrict;
  int16_t deleteCascade;
  int16_t deleteSetNull;
  int16_t deleteSetDefault;
  int16_t alterable;
} DbiForeignKeyOptions;

/// DbiTableBlock::flags
enum {
  kDbiTableWithoutKeys = 1 << 0,
  kDbiTableOwnPrimaryKey = 1 << 2,
  kDbiTableCachedFlags = 0x17  ///< Those that the table-list cache keeps.
};

enum { kDbiAttributeGroups = 3 };

struct DbiTableBlock {
  char name[kDbiNameSize];  ///< First, so that the record can be read as its name.
  int32_t driverValue1;
  char* owner;
  int16_t driverValue2;
  char* catalogText;
  int16_t columnCount;
  int16_t indexCount;
  DbiAttributeGroup attributes[kDbiAttributeGroups];
  KxList* columns;  ///< Of DbiColumnBlock.
  KxList* indexes;  ///< Of DbiIndexBlock.
  void* driverBlock;
  DbiPrimaryKeyBlock* primaryKey;
  KxList* foreignKeys;
  uint16_t flags;
  char* tableText;
};

/// One type of a DBMS.
typedef struct DbmsTypeEntry {
  char name[kDbiNameSize];
  int16_t dbmsType;
  DbiDataType dataType;
  int16_t takesLength;  ///< Bit 0.
  int16_t takesScale;   ///< Bit 0.
} DbmsTypeEntry;

/// One statement of a syntax list.
typedef struct DbiSyntaxEntry {
  char* text;
} DbiSyntaxEntry;

/* ---- Settings and the statement cache ---- */

/// One setting of a DBParm text.
typedef struct DbiParmEntry {
  char* key;
  char* text;      ///< A quoted value, else null.
  int32_t number;  ///< An unquoted value.
} DbiParmEntry;

typedef struct SqlCacheEntry {
  char* text;
  KxList* description;  ///< KXDATA's own records, or null.
  void* statement;      ///< The driver's handle.
  uint32_t uses;
} SqlCacheEntry;

typedef struct SqlCache {
  KxList* entries;  ///< Of SqlCacheEntry, the one given back last first.
  uint32_t maximum;
  uint32_t hits;
  uint32_t misses;
} SqlCache;

/* ---- The parts of a SELECT ---- */

enum DBI_STORED_AS(DbiIdentifierMode, int16_t) {
  kDbiColumnName = 0,  ///< The name goes to partA, its qualifier to partB, the owner to partC.
  kDbiTableName = 1,   ///< The name goes to partB, the owner to partC.
};

typedef struct DbiIdentifier {
  char partA[kDbiNameSize];
  char partB[kDbiNameSize];
  char partC[kDbiNameSize];
  const char* position;  ///< Where the name starts; afterwards, where reading stopped.
  DbiIdentifierMode mode;
  int16_t notIdentifier;
} DbiIdentifier;

typedef struct DbiFromTable {
  char name[kDbiNameSize];  ///< First, so that the record can be read as its name.
  char correlation[kDbiNameSize];
  char owner[kDbiNameSize];
  DbiTableBlock* table;  ///< Not owned.
  int16_t holdLock;
} DbiFromTable;

/// An item of a select list, a GROUP BY or an ORDER BY.
typedef struct DbiSelectColumn {
  char* name;  ///< Or the text of an expression or of a column position.
  char qualifier[kDbiNameSize];
  char owner[kDbiNameSize];
  int16_t ascending;
  char correlation[kDbiNameSize];  ///< Set when the qualifier was written as one.
  int16_t expression;
} DbiSelectColumn;

typedef struct DbiWherePredicate {
  char* left;
  char* right;
  char* connector;   ///< "and", "or" or empty.
  char* comparison;  ///< The operator as written.
} DbiWherePredicate;

/// The clause that DBI_PARSECOLSUBSET or DBI_PARSEWHERE finds in parameter6.
enum {
  kDbiGroupByClause = 1,
  kDbiOrderByClause = 2,
  kDbiWhereClause = 3,
  kDbiHavingClause = 4,
};

/// A column whose extended attributes are wanted; all zero for an expression.
typedef struct DbiColumnRequest {
  char name[kDbiNameSize];
  char qualifier[kDbiNameSize];
  char owner[kDbiNameSize];
  DbiColumnBlock* column;  ///< Not owned.
} DbiColumnRequest;

/// An outer join that a driver is asked to phrase. All names are delimited, all texts lent.
typedef struct DbiOuterJoin {
  const char* left;
  const char* right;
  const char* comparison;
  const char* outer;      ///< The column of the table whose rows are all kept.
  char* answer;           ///< For the driver's text.
  const char* leftTable;  ///< The tables are given when outer joins stand in the FROM clause.
  const char* rightTable;
  const char* leftAlias;  ///< Null when the table has none.
  const char* rightAlias;
  int16_t version;
  uint32_t answerSize;
} DbiOuterJoin;

/// The even types are arrays.
enum DBI_STORED_AS(DpArgType, uint8_t) {
  kDpArgNumber = 1,
  kDpArgNumberArray = 2,
  kDpArgString = 3,
  kDpArgStringArray = 4,
  kDpArgDateTime = 5,
  kDpArgDateTimeArray = 6,
  kDpArgDate = 7,
  kDpArgDateArray = 8,
  kDpArgTime = 9,
  kDpArgTimeArray = 10,
};

enum { kDpArgNameSize = 41 };

typedef struct DpArgument {
  char name[kDpArgNameSize];
  DpArgType type;
} DpArgument;

/// The retrieval arguments that a statement declares.
typedef struct DpArgList {
  uint16_t capacity;
  uint16_t count;
  __extension__ DpArgument arguments[];
} DpArgList;

/* ---- The catalog ---- */

enum DBI_STORED_AS(DbiEditKind, int16_t) {
  kDbiEditCheckBox = 85,
  kDbiEditRadioButtons = 86,
  kDbiEditDropDownList = 87,
  kDbiEditDropDownGrid = 88,
  kDbiEditText = 89,
  kDbiEditMask = 90,
};

/// Style flags that decide which rows an edit style has.
enum {
  kDbiStyleCodeTable = 1 << 27,
  kDbiStyleRange = 1 << 29,
  kDbiStyleThreeStates = 1 << 30,
};

enum { kDbiRowAdded = 1 };

/// A display format, a validation rule or one row of an edit style. The hashes are keyed by name,
/// and the rows of one style follow each other in order.
typedef struct DbiCatalogEntry {
  char* name;
  char* text;
  int16_t type;    ///< The DbiEditKind in a style's first row; a format's or rule's own type.
  int32_t action;  ///< kDbiRowAdded for a new style.
  uint32_t styleFlags;
  char* secondText;  ///< A rule's message.
} DbiCatalogEntry;

enum { kDbiStyleNameSize = 31 };

/// A decoded edit style; its kind decides which fields are filled.
typedef struct DbiEditStyle {
  uint32_t styleFlags;
  char* codeTable;  ///< display TAB data "/" display TAB data ..., with "/" in a text doubled.
  char* text1;
  char* text2;
  char* text3;
  char* text4;
  char name[kDbiStyleNameSize];
  int16_t flag;
  int16_t number2;
  int16_t number1;
  char character1;
  char character2;
} DbiEditStyle;

typedef struct DbiEditStyleRequest {
  void* callerValue;
  StorageManager storage;  ///< Where the answer is allocated.
  PoolId pool;
  DbiEditStyle* style;  ///< The answer.
} DbiEditStyleRequest;

/* ---- Procedures and dialogs ---- */

/// DbiProcedureEntry::flags
enum { kDbiHasResult = 1 << 0 };

typedef struct DbiProcedureEntry {
  char name[kDbiNameSize];
  char* owner;
  DbiDataType resultType;
  uint16_t flags;
  char* driverText;
} DbiProcedureEntry;

typedef struct DbiRpcCall {
  void* valueA;
  void* valueB;
  int16_t number;
} DbiRpcCall;

typedef struct DbiDialogRequest {
  intptr_t value1;
  intptr_t value2;
} DbiDialogRequest;

/* ---- Bound statements ---- */

enum DBI_STORED_AS(DpBoundStyle, int32_t) {
  kDpLiteralStatements = 0,
  kDpNumberedPlaceholders = 1,  ///< ":1", ":2", ...
  kDpPlainPlaceholders = 2,     ///< "?"
};

/// The value for one placeholder.
typedef struct DpBoundParam {
  void* buffer;       ///< A text, a double, a DecimalValue or a DateTimeValue.
  int32_t indicator;  ///< The value's length, or kDbiNullIndicator.
  int32_t length;
  DbiDataType kind;  ///< Varchar, Double, Decimal, Date, Time or DateTime.
  int16_t dbmsType;  ///< Of the destination column, for a driver that answers TypedBoundStyle.
  char placeholder[44];
  int32_t precision;  ///< Of a decimal destination.
  int16_t scale;
  int32_t capacity;       ///< Of `buffer`.
  int32_t maximumLength;  ///< Of a text destination.
} DpBoundParam;

#ifdef __cplusplus
static_assert(sizeof(DpArgument) == 42 && sizeof(DpArgList) == 4);
static_assert(sizeof(DbiAttributeGroup) == 42 && sizeof(DbiForeignKeyOptions) == 12);
#endif
