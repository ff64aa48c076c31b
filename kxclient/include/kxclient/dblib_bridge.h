/* KXCLIENT: starts DB-Library for each task that has connections, and queues the messages and
 * errors that it reports until a driver fetches them. All tasks share one queue. */
#pragma once

#include "kernel/types.h"

struct DbiContext;

enum { kDbClientError = 1, kDbServerMessage = 2 };

/* The error handler's answers to DB-Library. */
enum { kDbCancel = 2, kDbTimeOut = 3 };

/* The library owns a record and its text. Both last until DBLIB_REMOVEERROR, even beyond the end of
 * their connection. */
typedef struct DbMessageRecord {
  struct DbMessageRecord* next;
  int32_t connection; /* sign-extended; 0 for what is reported before a connection exists */
  int16_t kind;       /* kDbClientError or kDbServerMessage */
  int32_t number;
  int32_t severity;
  char* text;        /* null only after a replacement for which memory was short */
  int16_t retrieved; /* set once a fetch has returned the record */
} DbMessageRecord;

KX_BEGIN_EXPORTS

/* To be called before the first connection. The first call of the process empties the table of
 * tasks; later ones do nothing. */
void DBLIB_TASKINIT(void);

/* Counts a connection of the current task; its first starts DB-Library and installs the handlers
 * below. Returns 1, or -1 when 255 other tasks have connections. */
int16_t DBLIB_DBINIT(void);

/* Counts a connection off; the task's last ends DB-Library and returns its answer. Otherwise the
 * result is the index of the task's slot, or of a free one if it has none, or -1 if none is free.
 */
int16_t DBLIB_DECRCONNECTS(void);

/* DB-Library's callbacks. Each queues a record, unless memory is short. A null text is empty. The
 * error handler returns kDbTimeOut for a time-out and else kDbCancel, the message handler 0. */
int16_t _DBWINERRORHANDLER(int16_t connection, int16_t severity, int16_t number,
                           int16_t systemError, const char* text);
int16_t _DBWINMESSAGEHANDLER(int16_t connection, int32_t number, int16_t state, int16_t severity,
                             const char* text);

/* The connection's oldest record, retrieved before or not; null when it has none. */
DbMessageRecord* DBLIB_GETERROR(int32_t connection);

/* Its next record behind `record`; null when there is none or `record` is not in the queue. */
DbMessageRecord* DBLIB_GETNEXTERROR(int32_t connection, const DbMessageRecord* record);

/* Frees a record. One that is not in the queue is left alone. */
void DBLIB_REMOVEERROR(DbMessageRecord* record);

/* Gives a queued record a copy of `text`, which may be part of its own. Returns 0. */
int16_t DBLIB_REPLACEERRORMSG(DbMessageRecord* record, const char* text);

/* Registers a connection record, which must be removed before it is freed. Null is ignored. */
void DBLIB_ADDPROCESS(struct DbiContext* connection);

/* Removes that record, or if it is not registered the newest with the same driver handle. */
void DBLIB_REMOVEPROCESS(struct DbiContext* connection);

KX_END_EXPORTS
