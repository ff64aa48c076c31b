#pragma once

#include <cstddef>

#include "driver_kit/blocks.h"
#include "plugins/sqlite_driver/database.h"

namespace sqlite_driver {

/// A list of DbiColumnBlock for a statement's result. Each has its name a second time, as
/// driverText1, where it outlasts DBI_DESCRIBEEXTRA's renaming.
KxList* DescribeResult(const Database& database, const Statement& statement, kxdata::Pool pool);

/// Likewise for parameters, which SQLite takes in any form.
KxList* DescribeParameters(size_t count, kxdata::Pool pool);

}  // namespace sqlite_driver
