/* Importing and saving a graph's data as rows of series, category and value. */
#pragma once

#include "kxchart/records.h"

enum BgrImportSource { BGR_IMPORT_CLIPBOARD = 1, BGR_IMPORT_STRING, BGR_IMPORT_FILE };

/** Rows and columns count from 1. Text has a tab between items and CR LF between rows. */
typedef struct ImportRequest {
  const char* source; /**< The text or the file name; unused for the clipboard. */
  int16_t sourceKind; /**< A BgrImportSource. */
  int32_t firstRow;
  int32_t lastRow;           /**< 0 or less: up to the end. */
  int16_t firstColumn;       /**< The column of the series names. */
  int16_t lastColumn;        /**< The import sets it to 0. */
  int16_t firstTargetColumn; /**< The import sets it to 1. */
} ImportRequest;

enum BgrImportError {
  BGR_IMPORT_NO_ITEM = -2, /**< No text on the clipboard, or a short row; earlier rows stay. */
  BGR_IMPORT_BAD_RANGE = -3,
  BGR_IMPORT_BAD_SOURCE = -4,
  BGR_IMPORT_UNREADABLE = -5,
  BGR_IMPORT_NO_FILTER = -8
};

enum BgrFileType {
  BGR_FILE_EXCEL = 1,
  BGR_FILE_TEXT,
  BGR_FILE_CSV,
  BGR_FILE_SYLK,
  BGR_FILE_WKS,
  BGR_FILE_WK1,
  BGR_FILE_DIF,
  BGR_FILE_DBASE2,
  BGR_FILE_DBASE3,
  BGR_FILE_SQL,
  BGR_FILE_CLIPBOARD
};

KX_BEGIN_EXPORTS

/** Answers with the number of rows imported; -1 when there is no first row; or a BgrImportError.
 * The first row may change the data types of the axes, which removes their data; a later row of
 * another type ends the import. A file is read by the filter for its extension: see
 * "kxchart/import_filter.h". */
int32_t BGR_IMPORT(HGRAPH graph, ImportRequest* request);

/** Writes every item that is not null as the BgrFileType says; any other type is Excel. The axis
 * labels are written as headers when `headers` is NEGATIVE. Without a file name the user is asked
 * for name, type and headers. Answers 0, 1 when the user cancelled, or a negative code. */
int32_t BGR_SAVEAS(HGRAPH graph, const char* fileName, int16_t fileType, int16_t headers);

KX_END_EXPORTS
