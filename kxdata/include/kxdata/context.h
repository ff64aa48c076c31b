/// The connection record through which KXDATA and a DBMS driver talk.
///
/// A driver is a module named "KX" + the first three characters of the DBMS name + "040.dll" whose
/// ordinal 1 is a DbiDriverEntry. A caller writes a request and its parameters into the record and
/// calls that entry; the driver answers in the same record.
#pragma once

#include <stdint.h>

#include "kernel/types.h"
#include "kxcore/types.h"

// clang-format off
/// `enum DBI_STORED_AS(Name, Base) {...}` declares an enumeration with the width of `Base`. C
/// cannot say that, so there the name stands for `Base` itself and the constants stand alone.
#ifdef __cplusplus
#define DBI_STORED_AS(Name, Base) Name : Base
#else
#define DBI_STORED_AS(Name, Base) {k##Name##Width = sizeof(Base)}; typedef Base Name; enum
#endif
// clang-format on

/// The requests: `DbiRequest::Commit` in C++, `DbiRequest_Commit` in C.
#ifdef __cplusplus
enum class DbiRequest : uint16_t {
#define DBI_REQUEST(name, code) name = (code),
#else
typedef uint16_t DbiRequest;
enum {
#define DBI_REQUEST(name, code) DbiRequest_##name = (code),
#endif
#include "kxdata/request_list.inc"
#undef DBI_REQUEST
};

/// Values of DbiContext::errorCode with a fixed meaning. Any other is an error of the DBMS.
enum {
  kDbiSuccess = 0,
  kDbiEndOfData = 1,           ///< Not an error.
  kDbiWarning = 2,             ///< Not an error.
  kDbiNoRowFound = 100,        ///< A statement found no row to change.
  kDbiConversionFailed = 121,  ///< A select description is not well formed.
  kDbiInterfaceError = 999     ///< Detected by KXDATA itself.
};

enum {
  kDbiDriverOrdinal = 1,
  kDbiMessageSize = 255,
  kDbiDbmsNameSize = 128,
  kDbiLibraryNameSize = 13,
  kDbiLoadFailed = -1,     ///< DbiContext::loadState without a driver.
  kDbiTransferring = 3,    ///< DbiContext::transferState of a pipeline's source.
  kDbiContextHandle = 100  ///< The kind for which DBI_DBHANDLE answers the record itself.
};

/// DbiContext::capabilities
enum { kDbiNeverDelimits = 1 << 3 };

/// DbiContext::connectBits and DbiConnectInfo::connectBits
enum {
  kDbiNoPipelineDestination = 1 << 0,
  kDbiNoCatalog = 1 << 1,
};

/// DbiContext::creationFlags
enum { kDbiForceNoPipelineDestination = 1 << 2 };

/// DbiContext::stateBits
enum {
  kDbiOwnDescribe = 1 << 0,  ///< KXDATA is describing a statement for its own use.
  kDbiUnloggedDdl = 1 << 2,
  kDbiUserTablesCached = 1 << 3,
  kDbiSystemTablesCached = 1 << 4
};

/// A parameter or an answer; the request says which member holds.
typedef union DbiValue {
  intptr_t number;
  void* pointer;
  const void* input;  ///< A record that the driver only reads.
  const char* text;
  char* buffer;              ///< A text that its receiver may write or free.
  const char* const* words;  ///< Ended by an empty word.
  KxList* list;
  KxHash* hash;
  HWND window;
} DbiValue;

typedef struct DbiContext DbiContext;

/// Performs `context->request`. It sets errorCode, message on an error, and result.
typedef intptr_t (*DbiDriverEntry)(DbiContext* context);

/// One connection. It and all it points to are blocks of `storage`. A request must be complete
/// (written, called, its answer read) before the next one is written into the same record.
struct DbiContext {
  char message[kDbiMessageSize];
  DbiRequest request;
  int32_t errorCode;
  void* driverHandle;  ///< The driver's own; copied into cursor clones.
  DbiValue result;
  DbiDriverEntry entry;
  HINSTANCE module;  ///< Null without a driver.
  char dbmsName[kDbiDbmsNameSize];
  char* loginString1;
  char* loginString2;
  char* loginString3;
  DbiValue parameter1;
  char* connectString1;
  char* connectString3;
  char* connectString2;  ///< Also the default owner of tables.
  char* connectString4;
  char* dbParm;
  DbiValue parameter2;
  DbiValue parameter3;
  DbiValue parameter4;
  DbiValue parameter5;
  DbiValue parameter6;
  KxList* columnList;  ///< The DbiColumnBlock records of the last describe.
  int16_t selectParameter;
  DbiValue selectParameter2;
  DbiValue runtimeParameter;
  const char* ownerParameter;
  KxHash* formatHash;
  KxHash* validationHash;
  KxHash* editStyleHash;
  int32_t loadState;
  StorageManager storage;
  void* driverBlock;   ///< A block that the driver may set; freed with the record.
  KxList* syntaxList;  ///< The DbiSyntaxEntry records that DDL requests append.
  int16_t transferState;
  uint8_t capabilities;
  const char* statisticsText;
  char* connectionText;
  uint8_t connectBits;
  uint32_t creationFlags;
  PoolId pool;  ///< For the statement cache and remote calls; the caller may set it.
  struct SqlCache* sqlCache;
  DbiContext* parent;  ///< Set in a cursor clone.
  KxList* typeList;    ///< The DbmsTypeEntry records, once the pipeline has asked for them.
  uint8_t stateBits;
  char delimiter;         ///< Of identifiers; 0 means the double quote.
  int32_t cacheLifetime;  ///< Seconds that a table list stays in the cache file; 0 for no cache.
  uint32_t cacheStamp;
  char* cacheFileName;
  DbiValue inheritedValue;  ///< Copied into cursor clones.
  uint32_t cacheFileSize;   ///< As it was written, to tell a file that has been cut short.
};

/// What DBI_DIALOGCONNECT connects with. The roles of the strings are the driver's; any but the
/// DBMS name may be null.
typedef struct DbiConnectInfo {
  void* callerValue;
  const char* dbmsName;
  const char* loginString2;
  const char* loginString1;
  const char* loginString3;
  const char* connectString1;
  const char* connectString2;
  const char* connectString3;
  DbiValue driverValues[2];
  const char* connectString4;
  const char* dbParm;
  StorageManager storage;
  uint16_t connectBits;
} DbiConnectInfo;
