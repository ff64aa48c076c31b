// zorvan [PAGE]
#include <filesystem>
#include <string>

#include "kernel/dos_path.h"
#include "zorvan/app/application.h"
#include "zorvan/app/local_files.h"

namespace {

/// The browser leaves the current directory before it looks at its argument.
std::string StartPageOf(const std::filesystem::path& argument) {
  if (const auto file = zorvan::FindRegularFile(argument.native())) return kernel::ToDosPath(*file);
  return argument.is_absolute() ? kernel::ToDosPath(argument) : argument.string();
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  zorvan::CDorvelApp application(program.parent_path(), argc > 1 ? StartPageOf(argv[1]) : "");
  return application.Run();
}
