// What the calls that reach a compound file by its path keep of why they failed.
#pragma once

#include <string_view>

#include "ole/result.h"

namespace ole {

inline constexpr std::string_view kNotCompoundFile = "not a compound file";
inline constexpr std::string_view kDamagedCompoundFile = "a damaged compound file";
inline constexpr std::string_view kNotRegularFile = "not a regular file";
inline constexpr std::string_view kInUse = "in use by another program";

/// Each such call begins so, as the fault of an earlier one is not its own.
void ForgetFileFault();

/// `error` is the system's code; 0 notes nothing.
void NoteFileError(int error);
void NoteFileProblem(std::string_view problem);

/// Notes that another opener's sharing mode keeps the call out.
void NoteFileInUse();

/// Notes `error` and gives its storage error: a full disk STG_E_MEDIUMFULL, a denied or read-only
/// write STG_E_ACCESSDENIED, and so on; `otherwise` for a cause that no storage error names.
HRESULT NoteOpenFailure(int error, HRESULT otherwise = STG_E_ACCESSDENIED);

/// The same for a file that could not be written beside its target or take its place, where a
/// missing name is a missing folder.
HRESULT NoteWriteFailure(int error);

}  // namespace ole
