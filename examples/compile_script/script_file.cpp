#include "script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "kernel/scope.h"

namespace compile_script {
namespace {

constexpr size_t kPieceSize = size_t{64} << 10;

}  // namespace

ScriptFile ReadScriptFile(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a pipe that has taken the file's place would wait for its writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return {};
  const kernel::ScopeExit closer([&] { close(descriptor); });
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return {};

  std::string text;
  std::array<char, kPieceSize> piece;
  try {
    for (;;) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, piece.data(), piece.size()));
      if (count < 0) return {};
      if (count == 0) break;
      const std::string_view bytes(piece.data(), static_cast<size_t>(count));
      if (bytes.find('\0') != std::string_view::npos) {
        return {.status = ScriptFile::Status::ZeroByte};
      }
      // Room for the whole file at once, once its start looks like text: growing by doubling
      // would need up to twice as much.
      if (text.empty()) text.reserve(static_cast<size_t>(status.st_size));
      text.append(bytes);
    }
  } catch (const std::bad_alloc&) {
    return {.status = ScriptFile::Status::TooLarge};
  } catch (const std::length_error&) {
    return {.status = ScriptFile::Status::TooLarge};
  }
  return {.status = ScriptFile::Status::Read, .text = std::move(text)};
}

}  // namespace compile_script
