/*
 * Makes a randomly named folder under the system's temporary directory, reads and writes whole
 * files in it, and deletes the tree at the end.
 */
#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace support {

TempFolder::TempFolder() {
  std::random_device random;
  // create_directory gives false when the name is taken, so a clash draws another number.
  do {
    root_ = std::filesystem::temp_directory_path() / ("kxtest-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(root_));
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all);
}

TempFolder::~TempFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path path = root_ / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // Flushing brings a late write error to light here.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

std::string TempFolder::Read(std::string_view name) const {
  const std::ifstream file(root_ / name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + Path(name));
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

}  // namespace support
