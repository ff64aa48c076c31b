// The statement from which a pipeline reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kxdata/pipeline/records.h"

namespace kxdata {

/// A select description as SQL; any other text as it is. Nothing, and an error in the source, for a
/// description that cannot be converted.
std::optional<std::string> RetrievalSql(DbiContext& source, std::string_view select);

enum class Described : uint8_t { Yes, InvalidArguments, SourceError };

/// Leaves the columns of `sql`, with as many of their extended attributes as can be had, in the
/// source's column list. The statement is not run.
Described DescribeRetrieval(DbiContext& source, const std::string& sql, const DpArgList* arguments);

}  // namespace kxdata
