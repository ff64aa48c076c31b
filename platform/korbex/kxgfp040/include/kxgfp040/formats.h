// kxgfp040, loaded by name: the usual display formats, and the dialog in which one is chosen.
#pragma once

#include <cstdint>

#include "kernel/types.h"
#include "kxcore/types.h"

namespace kxgfp040 {

enum class FormatKind : int16_t { String = 80, Number, Date, Time, DateTime };

}  // namespace kxgfp040

KX_BEGIN_EXPORTS

/// Adds the usual formats of a kind to a combo box or a list box.
void shFormatLoad(HWND dialog, void* host, StorageManager storage, PoolId pool, const char* product,
                  HWND list, kxgfp040::FormatKind kind);

/// Lets the user choose or write a valid format, starting from `format`. The result is a block of
/// the pool, which the caller frees; null when the user cancels.
char* shFormatDlg(HWND owner, void* host, StorageManager storage, PoolId pool, const char* product,
                  const char* format, kxgfp040::FormatKind kind);

KX_END_EXPORTS
