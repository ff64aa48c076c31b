#include "platform/os/ole/storage/file_fault.h"

#include <cstring>

#include "ole/storage.h"

namespace ole {
namespace {

std::optional<FileFault>& Last() {
  static std::optional<FileFault> last;
  return last;
}

}  // namespace

void ForgetFileFault() { Last().reset(); }

void NoteFileError(int error) {
  if (error != 0) Last() = FileFault{.error = error};
}

void NoteFileProblem(std::string_view problem) { Last() = FileFault{.problem = problem}; }

std::string FileFault::Text() const {
  return error != 0 ? std::strerror(error) : std::string(problem);
}

std::optional<FileFault> LastFileFault() { return Last(); }

}  // namespace ole
