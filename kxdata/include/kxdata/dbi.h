/// KXDATA's database interface.
///
/// Unless a function says otherwise, its outcome is the errorCode and message of the context (test
/// it with DBI_ERRORSQL), an `intptr_t` result is whatever the driver's entry point returned, and a
/// returned text or list is allocated in the context's storage manager and freed by the caller.
/// A function whose comment names parameter1 to parameter6 expects the caller to have set them.
#pragma once

#include <stdint.h>

#include "kernel/types.h"
#include "kxcore/types.h"
#include "kxdata/context.h"
#include "kxdata/records.h"

struct DecimalValue;

typedef LRESULT (*DbiDialogProc)(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

/// The result of the procedure functions when the caller's buffer is too small.
enum { kDbiBufferTooSmall = -9999 };

KX_BEGIN_EXPORTS

/* ---- Connections ---- */

/// Writes the file name of a DBMS's driver into `buffer`, which holds kDbiLibraryNameSize bytes.
void DBI_LIBRARYNAME(uint32_t flags, char* buffer, const char* dbmsName);
/// Loads the driver and logs in. After a failure the record is ended with DBI_TERMINATESQL.
DbiContext* DBI_LOGIN(StorageManager storage, const char* dbmsName, const char* loginString2,
                      const char* loginString1, const char* loginString3, const char* dbParm);
/// Connects a logged-in record. A null string keeps the previous one. Returns 0.
int16_t DBI_CONNECT(DbiContext* context, const char* connectString1, const char* connectString2,
                    const char* connectString3, const char* connectString4);
/// Loads the driver and connects in one step, with a table-list cache. After a failure the record
/// is ended with DBI_TERMINATESQL.
DbiContext* DBI_DIALOGCONNECT(const DbiConnectInfo* info, uint32_t creationFlags);
/// A record for the requests that need no connection, or null when there is no such driver.
DbiContext* DBI_DUMMYCONNECT(StorageManager storage, uint32_t creationFlags, const char* dbmsName);
/// A second connection for a cursor, or null. The caller tests its error code and disconnects it.
DbiContext* DBI_CURSORCONNECT(DbiContext* parent);
/// Likewise for a grid-frame object; null also when its login failed.
DbiContext* DBI_GFCURSORCONNECT(DbiContext* parent);
/// Ends the connection and its caches, then does DBI_TERMINATESQL.
int16_t DBI_DISCONNECT(DbiContext* context);
/// Unloads the driver and frees the record. Returns 1, or 0 for a null record.
int16_t DBI_TERMINATESQL(DbiContext* context);
/// The DBMS's own handle for `kind`; kDbiContextHandle gives the record without asking the driver.
void* DBI_DBHANDLE(DbiContext* context, int16_t kind);

/* ---- Raw requests ---- */

/// Calls the driver with the request that the caller has written into the record.
intptr_t DBI_DATABASEINFO(DbiContext* context);
/// The same as DBI_DATABASEINFO.
intptr_t DBI_ATTRINFO(DbiContext* context);
/// 1 when the error code is neither success, end of data nor a warning; else 0.
int16_t DBI_ERRORSQL(const DbiContext* context);
/// Frees the block at parameter3.
void DBI_FREEMEM(DbiContext* context);

/* ---- Transactions and statements ---- */

/// Begin, commit and roll back a transaction.
intptr_t DBI_STARTTRAN(DbiContext* context);
intptr_t DBI_COMMIT(DbiContext* context);
intptr_t DBI_ROLLBACK(DbiContext* context);

/// Has the DBMS check a statement without running it.
intptr_t DBI_PARSE(DbiContext* context, const char* sql);
/// Make `sql` the current statement.
intptr_t DBI_PREPARE(DbiContext* context, const char* sql, int16_t mode);
intptr_t DBI_PREPAREWITHPARMS(DbiContext* context, const char* sql, KxList* inputParameters);
/// Describes the current statement. Returns columnList; DBI_CLEANUPCOLUMNLIST frees it.
KxList* DBI_DESCRIBE(DbiContext* context, int16_t mode);
/// Adds tables and catalog attributes to the described columns of `sql`. Returns columnList, or
/// null on an error.
KxList* DBI_DESCRIBEEXTRA(DbiContext* context, const char* sql);
/// Describe the parameters or the result of the statement at parameter1, which may hold "?".
void DBI_DESCRIBEINPUT(DbiContext* context);
void DBI_DESCRIBEOUTPUT(DbiContext* context);
/// Hands the types and buffers of columnList to the driver.
intptr_t DBI_DYNAMICBIND(DbiContext* context);
/// Runs the current statement, after DBI_DYNAMICBIND if `bind` is set. 1 when that bind failed.
intptr_t DBI_EXECUTE(DbiContext* context, int16_t bind);
/// Prepares and runs one statement. 1 when it could not be prepared.
intptr_t DBI_STEP(DbiContext* context, const char* sql);
/// Begins, runs and commits; returns DBI_ERRORSQL. A failure is not rolled back.
int16_t DBI_COMMAND_TRAN(DbiContext* context, const char* sql);
/// Leaves the row count of the last statement in the result.
intptr_t DBI_ROWS(DbiContext* context);
/// Abandons the running statement.
intptr_t DBI_CANCEL(DbiContext* context);
/// Moves to the next result set of the running statement.
intptr_t DBI_GETNEXTRESULTSET(DbiContext* context);

/// Fetch a row into the bound buffers; the error code is kDbiEndOfData when there is none. The
/// random and relative fetches find their row number and distance in parameter3.
intptr_t DBI_FETCHNEXT(DbiContext* context);
intptr_t DBI_FETCHFIRST(DbiContext* context);
intptr_t DBI_FETCHPREV(DbiContext* context);
intptr_t DBI_FETCHRANDOM(DbiContext* context);
intptr_t DBI_FETCHRELATIVE(DbiContext* context);
intptr_t DBI_FETCHLAST(DbiContext* context);

/// Relay the run-time engine's requests, whose records are a matter between it and the driver.
intptr_t DBI_GETSELECTITEMS(DbiContext* context);
intptr_t DBI_GETSELECTINFO(DbiContext* context, void* record, int16_t number);
intptr_t DBI_BINDSELECTBUFFER(DbiContext* context, void* record, int16_t number);
intptr_t DBI_RUNTIMEFETCHNEXT(DbiContext* context);
intptr_t DBI_TRAVIKFETCHNEXT(DbiContext* context);
intptr_t DBI_READBLOB(DbiContext* context);
intptr_t DBI_WRITEBLOB(DbiContext* context);
/// Likewise; returns DBI_ERRORSQL.
int16_t DBI_RUNTIMEEXECUTE(DbiContext* context, void* record);

/// Leave a text in the result: the definition of the view named by parameter1, the plan of the
/// statement at parameter1, the server's time.
intptr_t DBI_VIEWTEXT(DbiContext* context);
intptr_t DBI_EXECPLAN(DbiContext* context);
intptr_t DBI_GETTIMESTAMP(DbiContext* context);

/// Leave the DBMS's literal for a value in the result, or null. The text stays the driver's and is
/// valid until the next request.
intptr_t DBI_DATESTRING(DbiContext* context, const DateTimeValue* value);
intptr_t DBI_DECIMALSTRING(DbiContext* context, const struct DecimalValue* value);
intptr_t DBI_DOUBLESTRING(DbiContext* context, const double* value);

/* ---- Freeing answers ---- */

/// Frees columnList with the tables that its columns refer to.
void DBI_CLEANUPCOLUMNLIST(DbiContext* context);
/// Frees syntaxList.
void DBI_DELETESYNTAXLIST(DbiContext* context);
/// Frees the list at parameter3 with its items. Returns 1, or 0 without a list.
int16_t DBI_FREEPREPLIST(DbiContext* context);
/// Likewise for items that begin with a name, which is freed too.
void DBI_FREECOLBLKLIST(DbiContext* context);
/// Frees the buffers of a list of input parameters and the list, but not its records.
void DBI_RELEASEINPUTPARMS(DbiContext* context, KxList** parameters);

/* ---- Tables ---- */

/// The user tables as a list of DbiTableBlock, or null on an error.
KxList* DBI_DATABASELOAD(DbiContext* context);
/// Likewise the system tables. `previous`, which may be null, is given up by the caller.
KxList* DBI_SYSTEMDATABASELOAD(DbiContext* context, KxList* previous);
/// A list of the one table named by parameter1 and ownerParameter, or null.
KxList* DBI_TABLELOAD(DbiContext* context);
/// Fills in a table's columns and indexes, and its keys if `withKeys` is set. 0 on an error and
/// for a table that could have indexes but has no list of them.
int16_t DBI_TABLEEXPLODE(DbiContext* context, DbiTableBlock* table, int16_t withKeys);
/// The driver's list of the tables that refer to a primary key, or null on an error.
KxList* DBI_PRIMARYKEYREFERENCES(DbiContext* context, const char* name, const char* owner,
                                 void* record);
/// Leaves the key columns of the table named by parameter1 and ownerParameter in the result: one
/// block of names ended by an empty one, or null.
intptr_t DBI_UNIQUEKEY(DbiContext* context);
/// Frees a list of DbiTableBlock with all that hangs from it. Returns 1, or 0 for a null list.
int16_t DBI_DELETEDIR(StorageManager storage, KxList* tables);

/// Append the statements that create or alter a key to syntaxList.
intptr_t DBI_CREATEPRIMARYKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* key);
intptr_t DBI_CREATENOLOGPKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* key);
intptr_t DBI_ALTERPRIMARYKEYSYNTAX(DbiContext* context, DbiPrimaryKeyBlock* first,
                                   DbiPrimaryKeyBlock* second);
intptr_t DBI_CREATEFOREIGNKEYSYNTAX(DbiContext* context, void* key);
intptr_t DBI_ALTERFOREIGNKEYSYNTAX(DbiContext* context, void* first, void* second);
/// Fills `options` with what the DBMS can do.
intptr_t DBI_GETFOREIGNKYOPTIONS(DbiContext* context, DbiForeignKeyOptions* options);

/* ---- DBParm: settings written key=number or key='text', separated by commas ---- */

/// Parses dbParm into a list of DbiParmEntry (also in the result); null for an empty text.
KxList* DBI_PARSEPARMS(DbiContext* context);
/// The entry of the list at parameter3 whose key is parameter4 (also in the result), or null.
DbiParmEntry* DBI_GETPARM(DbiContext* context);
/// Frees the list of DbiParmEntry at parameter3.
void DBI_FREEPARMLIST(DbiContext* context);
/// Gives one setting of dbParm a value, as it is to be written. Returns the new dbParm.
const char* DBI_REPLACEDBPARM(DbiContext* context, const char* key, const char* value);
/// Replaces dbParm and tells the driver. Returns DBI_SQLCACHESETSELECTCACHESIZE.
uint32_t DBI_NEWDBPARM(DbiContext* context, const char* dbParm);

/* ---- Taking apart the SELECT at parameter1 ----
 * Lists are also left in the result. What cannot be taken apart is reported by its offset in
 * parameter3 and its length in parameter2. */

/// Lists the DbiFromTable records (for DBI_FREEPREPLIST). 1 when one has a correlation name.
int16_t DBI_PARSEFROM(DbiContext* context);
/// Lists the select items as DbiSelectColumn (for DBI_FREECOLBLKLIST). parameter3 is the FROM
/// list and parameter2 what DBI_PARSEFROM returned.
KxList* DBI_PARSECOLLIST(DbiContext* context);
/// Likewise the items of the GROUP BY or ORDER BY clause that parameter6 names.
KxList* DBI_PARSECOLSUBSET(DbiContext* context);
/// Lists the DbiWherePredicate records of the WHERE or HAVING clause that parameter6 names.
void DBI_PARSEWHERE(DbiContext* context);
/// Frees the list of DbiWherePredicate at parameter3.
void DBI_FREEWHERELIST(DbiContext* context);
/// The text of select item number parameter2, from 1; null when it lies at or behind a star.
char* DBI_GETCOLUMNEXPRESSION(DbiContext* context);
/// 1 when the statement groups, unites or aggregates rows.
int16_t DBI_PARSEKEYWORDS(DbiContext* context);
/// 1 when `keyword` stands outside literals and comments; its place is then reported.
int16_t DBI_LOOKFORKEYWORD(DbiContext* context, const char* keyword);
/// Points to the first clause behind FROM, or is null.
const char* DBI_PARSEBASICSELECT(DbiContext* context);
/// Reads the dotted name at `identifier->position` and returns where it stopped.
const char* DBI_PARSEIDENTIFIER(DbiContext* context, DbiIdentifier* identifier);
/// A copy with single blanks outside quotes. A null or empty text is returned itself.
char* DBI_SQUISHSYNTAX(StorageManager storage, PoolId pool, char* text);

/* ---- Select descriptions ---- */

/// The SQL for a KXSELECT description, or a copy of a text that is SQL already. A malformed
/// description gives kDbiConversionFailed and a copy of itself.
char* DBI_KXTOSQL(const char* description, StorageManager storage, PoolId pool,
                  DbiContext* context);
/// The arguments that a description declares, or null. In any other text they follow a character
/// with code 1, at which the text is cut.
DpArgList* DBI_KXTOARGS(char* description, StorageManager storage, PoolId pool);
/// Has the driver phrase an outer join.
intptr_t DBI_OUTERJOINSYNTAX(DbiContext* context, DbiOuterJoin* join);

/* ---- The statement cache: an entry is either in the cache or in use, never both ---- */

/// Makes an empty cache, which DBI_SQLCACHEEND frees with its entries.
SqlCache* DBI_SQLCACHEBEGIN(DbiContext* context, uint16_t maximum);
void DBI_SQLCACHEEND(DbiContext* context, SqlCache* cache);
/// Discards all entries. Returns 0.
int16_t DBI_SQLCACHEFLUSHENTRIES(DbiContext* context, SqlCache* cache);
/// Has the driver free the statement, empties the entry, and frees it if `freeEntry` is set.
void DBI_SQLCACHEDISCARDENTRY(DbiContext* context, SqlCacheEntry* entry, int16_t freeEntry);
/// Makes an entry, in use, for a prepared statement.
SqlCacheEntry* DBI_SQLCACHEREGISTERSQLSTATEMENT(DbiContext* context, const char* sql,
                                                void* statement);
/// Keeps a copy of a list of DbiColumnBlock in the entry. 0 when the list is null or empty.
int16_t DBI_SQLCACHEREGISTERDESCRIBE(DbiContext* context, SqlCacheEntry* entry, KxList* columns);
/// Takes the entry with exactly this text out of the cache; null when there is none.
SqlCacheEntry* DBI_SQLCACHEREQUESTSQLSTATEMENT(DbiContext* context, SqlCache* cache,
                                               const char* sql);
/// A new list of DbiColumnBlock from the entry's copy, or null.
KxList* DBI_SQLCACHEREQUESTDESCRIBE(DbiContext* context, SqlCacheEntry* entry);
/// Gives an entry back, discarding the oldest ones to make room.
void DBI_SQLCACHEMAKESQLSTATEMENTAVAILABLE(DbiContext* context, SqlCache* cache,
                                           SqlCacheEntry* entry);
/// Takes the maximum from the DBParm setting "SQLCache", if given. Returns the maximum in force.
uint32_t DBI_SQLCACHESETSELECTCACHESIZE(DbiContext* context);
/// Hits, misses and entries as a text that is valid until the next call on any connection. With
/// `keep` it is also left in statisticsText.
const char* DBI_SQLCACHESTATISTICS(DbiContext* context, int16_t keep);

/* ---- The catalog ---- */

/// Leave a hash of DbiCatalogEntry in the result; null when the connection uses no catalog.
intptr_t DBI_VALIDHASH(DbiContext* context);
intptr_t DBI_FORMATHASH(DbiContext* context);
intptr_t DBI_EDITSTYLEHASH(DbiContext* context);
/// Frees any of these hashes, given at parameter3. Returns 1, or 0 without a hash.
int16_t DBI_FREEVALIDHASH(DbiContext* context);
/// Writes the list of DbiCatalogEntry at parameter3 to the catalog in one transaction and brings
/// editStyleHash up to date.
void DBI_EDITUPDATE(DbiContext* context);
/// Decodes a style of editStyleHash into `request->style`, which is null when the style is unknown
/// or incomplete. Returns 0.
int16_t DBI_EDITSTYLEINFO(DbiContext* context, DbiEditStyleRequest* request, const char* name);

/* ---- Stored procedures ---- */

/// Leaves a list of DbiProcedureEntry in the result, which DBI_DELETEPROCDIR frees.
intptr_t DBI_PROCINFO(DbiContext* context);
int16_t DBI_DELETEPROCDIR(StorageManager storage, KxList* procedures);
/// Ask for a procedure's text, prepare a call, and describe the arguments in columnList.
intptr_t DBI_PROCTEXT(DbiContext* context);
intptr_t DBI_PROCPREPARE(DbiContext* context, const char* text, int16_t mode);
intptr_t DBI_PROCDESCRIBE(DbiContext* context);
/// Calls a remote procedure; the driver gets a DbiRpcCall only if both values are set. Returns 1.
int16_t DBI_RPC_DOCALL(DbiContext* context, void* first, void* second, int16_t number, void* valueA,
                       void* valueB);
/// "first.second", delimited and escaped for a script; null when both names are empty.
char* DBI_BUILDRPCALIAS(DbiContext* context, const char* first, const char* second);
/// Writes the procedures' names, one a line. Returns 0, kDbiBufferTooSmall or the error code.
int32_t DBI_PUBPROCLIST(DbiContext* context, char* buffer, uint32_t size);
/// Writes the script declaration of one of them, or nothing. Returns as DBI_PUBPROCLIST does.
int32_t DBI_PUBPROCRPCSYNTAX(DbiContext* context, const char* name, char* buffer, uint32_t size);

/* ---- Texts ---- */

/// A text of KXDATA's string table, valid until the next call.
const char* DBI_LOADSTRING(uint16_t id);
/// Leaves the text whose id is parameter2 in the result, valid until the next call.
void DBI_GETKXTYPESTRING(DbiContext* context);
/// The text at parameter3 with its single quotes doubled, cut to 549 characters but never within a
/// pair. Also in the result; valid until the next call.
const char* DBI_DOUBLETHEQUOTES(DbiContext* context);
/// 1 when the whole word `keyword` stands at `position`, which must not be the start of its text.
int16_t DBI_DOCOMPARE(const char* position, const char* keyword);
/// Likewise at the start of a text.
int16_t DBI_DOCOMPAREFIRST(const char* position, const char* keyword);
/// Writes `count` blanks and no NUL.
void DBI_FILLBLANKS(char* buffer, int16_t count);
/// Writes the delimited form of `word`, or an empty text when it needs none. For a word of n
/// characters `buffer` holds 2n + 3 bytes.
intptr_t DBI_DELIMITRESERVEDWORD(DbiContext* context, const char* word, char* buffer);
/// A copy with "~~", "~n" and "~r" for tildes, line feeds and carriage returns; and the reverse.
char* DBI_CTRLCHARS2TEXT(DbiContext* context, const char* text);
char* DBI_TEXT2CTRLCHARS(DbiContext* context, const char* text);
/// A copy with every `search` replaced. `skip`, which may be null, is passed over where it begins
/// like `search`.
char* DBI_SEARCHREPLACE(DbiContext* context, const char* text, const char* search,
                        const char* replacement, const char* skip);

/* ---- Dialogs ---- */

/// Fills one of the combo boxes that KXDATA knows by control id with its texts.
void DBI_COMBOLIST(HWND dialog, uint16_t controlId);
/// Selects the text with `stringId` there, or nothing. Returns the index, or -1.
int32_t DBI_FINDCOMBOSTRING(HWND dialog, uint16_t controlId, uint16_t stringId);
/// The string id of the selected text: 0 without a selection, one past the last id for another
/// text.
uint16_t DBI_MATCHCOMBO(HWND dialog, uint16_t controlId);
/// Have the driver show its own dialog and its security dialog.
void DBI_DIALOGBOX(DbiContext* context, intptr_t value1, intptr_t value2);
intptr_t DBI_SECURITYPOPUP(DbiContext* context);
/// Centres a window on the screen. Non-zero when it was moved.
int16_t DBI_DIALOGBOXCENTER(HWND window);
/// Run a modal dialog and return its end value, through KXCONTROL when that is loaded.
int16_t DBI_KXC_DIALOGBOX(HINSTANCE instance, int16_t templateId, HWND parent,
                          DbiDialogProc procedure);
int16_t DBI_KXC_DIALOGBOXPARAM(HINSTANCE instance, int16_t templateId, HWND parent,
                               DbiDialogProc procedure, LPARAM parameter);
/// Shows or hides a window, likewise. Non-zero when it was visible before.
int16_t DBI_KXC_SHOWWINDOW(HWND window, int16_t command);

KX_END_EXPORTS
