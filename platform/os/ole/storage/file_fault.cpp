/*
 * Remembers why the last file operation failed, as an errno value or a problem in words, beside
 * the HRESULT that is returned. One fault is kept for the process, and a new one replaces it, so
 * an operation has to forget the old fault before it starts.
 */
#include "platform/os/ole/storage/file_fault.h"

#include <cerrno>
#include <cstring>

#include "ole/storage.h"

namespace ole {
namespace {

std::optional<FileFault>& Last() {
  static std::optional<FileFault> last;
  return last;
}

struct StorageError {
  int error;
  HRESULT code;
};

constexpr StorageError kStorageErrors[] = {
    {ENOENT, STG_E_FILENOTFOUND},       {ENOTDIR, STG_E_PATHNOTFOUND},
    {ENAMETOOLONG, STG_E_INVALIDNAME},  {EINVAL, STG_E_INVALIDNAME},
    {EMFILE, STG_E_TOOMANYOPENFILES},   {ENFILE, STG_E_TOOMANYOPENFILES},
    {ENOMEM, STG_E_INSUFFICIENTMEMORY}, {ENOSPC, STG_E_MEDIUMFULL},
    {EDQUOT, STG_E_MEDIUMFULL},         {EFBIG, STG_E_MEDIUMFULL},
    {EACCES, STG_E_ACCESSDENIED},       {EPERM, STG_E_ACCESSDENIED},
    {EROFS, STG_E_ACCESSDENIED},        {ETXTBSY, STG_E_ACCESSDENIED},
    {EEXIST, STG_E_FILEALREADYEXISTS},
};

}  // namespace

void ForgetFileFault() { Last().reset(); }

void NoteFileError(int error) {
  // Zero is no error and leaves an earlier fault in place.
  if (error != 0) Last() = FileFault{.error = error};
}

void NoteFileProblem(std::string_view problem) { Last() = FileFault{.problem = problem}; }

void NoteFileInUse() { Last() = FileFault{.problem = kInUse, .inUse = true}; }

// ENOSPC gives STG_E_MEDIUMFULL; an error outside the table, such as EIO, is still noted but gives
// `otherwise`.
HRESULT NoteOpenFailure(int error, HRESULT otherwise) {
  NoteFileError(error);
  for (const auto& [cause, code] : kStorageErrors) {
    if (cause == error) return code;
  }
  return otherwise;
}

HRESULT NoteWriteFailure(int error) {
  const HRESULT code = NoteOpenFailure(error, STG_E_WRITEFAULT);
  // ENOENT on writing points to the folder, as the file itself need not exist yet.
  return code == STG_E_FILENOTFOUND ? STG_E_PATHNOTFOUND : code;
}

std::string FileFault::Text() const {
  return error != 0 ? std::strerror(error) : std::string(problem);
}

std::optional<FileFault> LastFileFault() { return Last(); }

}  // namespace ole
