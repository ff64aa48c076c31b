/* Uses each library from C. The argument is the path for a new database. */
#include <stdio.h>

#include "kxchart/bgr.h"
#include "kxclient/dblib_bridge.h"
#include "kxcore/host.h"
#include "kxdata/dbi.h"
#include "kxnumber/decimal.h"
#include "kxscript/compiler.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  StorageManager storage = KxBeginStorageManager();

  DecimalValue price;
  /* The buffer serves twice, for the input and then for the sum, so it gets the full text size
     rather than that of "19.99". */
  char text[DECIMAL_TEXT_SIZE] = "19.99";
  CONVASCIITODECIMAL(&price, text);
  /* price is both operands and the result: 19.99 + 19.99 gives 39.98. The result of the addition
     goes straight to the conversion, which overwrites text. */
  printf("sum %s\n", CONVDECIMALTOASCII(text, ADDDECIMAL(&price, &price, &price)));

  DbiContext* database = DBI_LOGIN(storage, "SQLite", NULL, NULL, NULL, "Create=1");
  DBI_CONNECT(database, argv[1], NULL, NULL, NULL);
  DBI_STEP(database, "create table t (a integer)");
  printf("database error %d\n", (int)database->errorCode);
  DBI_DISCONNECT(database);

  printf("reserved %d\n", CM_IS_WORD_RESERVED(NULL, "choose"));

  HGRAPH graph = BGR_CREATEGRAPH(NULL, storage, NULL, 400, 300);
  BGR_CREATETESTDATA(graph);
  printf("series %d\n", (int)BGR_GETSERIESCOUNT(graph));
  BGR_DESTROYGRAPH(graph);

  printf("connected %d\n", DBLIB_DBINIT());

  /* The database and the graph were made with this manager, so it ends after both. */
  KxEndStorageManager(storage);
  return 0;
}
