// What the calls that reach a compound file by its path keep of why they failed.
#pragma once

#include <string_view>

namespace ole {

inline constexpr std::string_view kNotCompoundFile = "not a compound file";
inline constexpr std::string_view kDamagedCompoundFile = "a damaged compound file";
inline constexpr std::string_view kNotRegularFile = "not a regular file";

/// Each such call begins so, as the fault of an earlier one is not its own.
void ForgetFileFault();

/// `error` is the system's code; 0 notes nothing.
void NoteFileError(int error);
void NoteFileProblem(std::string_view problem);

}  // namespace ole
