// What all of the pipeline needs of its records.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "kernel/ascii.h"
#include "kxdata/connection/request.h"
#include "kxdata/pipeline.h"
#include "kxdata/string_table.h"

namespace kxdata {

using kernel::View;

// The modes of a prepare and a describe.
inline constexpr int16_t kForDescribing = 0;
inline constexpr int16_t kForRunning = 1;

inline Pool PoolOf(const DPINFO& pipe) { return {pipe.storage, pipe.pool}; }

inline std::span<DpColumn> ColumnsOf(DPTABLE& table) {
  return {&table.columns[0], static_cast<size_t>(table.columnCount)};
}
inline std::span<const DpColumn> ColumnsOf(const DPTABLE& table) {
  return {&table.columns[0], static_cast<size_t>(table.columnCount)};
}

inline bool IsKey(const DpColumn& column) { return column.flags & kDpKeyColumn; }

inline bool MakesTable(DpType type) { return type == kDpCreate || type == kDpReplace; }

/// Sets or clears bits of a record's flags.
inline void SetFlag(uint8_t& flags, unsigned bits, bool on = true) {
  flags = static_cast<uint8_t>(on ? flags | bits : flags & ~bits);
}

/// A table of at most kDpMaxColumns zeroed columns.
DPTABLE* NewTable(Pool pool, size_t columnCount);

/// The form in which values of a data type travel.
DbiDataType TypeClassOf(DbiDataType type);

inline bool IsTextType(DbiDataType type) { return TypeClassOf(type) == kDbiTypeChar; }

inline bool IsDateType(DbiDataType type) {
  return type == kDbiTypeDate || type == kDbiTypeTime || type == kDbiTypeDateTime;
}

/// The connection's list of DbmsTypeEntry, which is asked for once.
KxList* TypeListOf(DbiContext& context);

/// Records the pipeline's result, and returns it.
int32_t Fail(DPINFO& pipe, int32_t result, DpState state = kDpStateNone,
             std::string_view message = {});

/// Likewise for the error of the source or of the destination.
inline int32_t FailWith(DPINFO& pipe, DpState side, const DbiContext& context) {
  return Fail(pipe, context.errorCode, side, kernel::FieldText(context.message));
}

int32_t FailTooManyColumns(DPINFO& pipe, size_t count, DpState state);

inline void ClearResult(DPINFO& pipe) { Fail(pipe, kDpSuccess); }

/// Runs the body of an export. A null pipeline gives zero; so does a failed allocation, which
/// becomes the pipeline's result.
template <typename Body>
std::invoke_result_t<Body> Export(DPINFO* pipe, Body&& body) noexcept {
  if (pipe) {
    try {
      return body();
    } catch (...) {
      Fail(*pipe, kDbiInterfaceError, kDpStatePipeline, kOutOfMemory);
    }
  }
  return std::invoke_result_t<Body>();
}

/// Likewise for an export that returns the pipeline's result.
template <typename Body>
int32_t ExportResult(DPINFO* pipe, Body&& body) noexcept {
  Export(pipe, body);
  return pipe ? pipe->result : int32_t{kDpConnectionMissing};
}

}  // namespace kxdata
