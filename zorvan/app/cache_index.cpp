#include "zorvan/app/cache_index.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "zorvan/app/local_files.h"

namespace zorvan {
namespace {

constexpr std::string_view kIndexName = "index";
constexpr std::string_view kConvertedExtension = ".bmp";
constexpr std::string_view kFetchedExtension = ".gif";

/// Empty for a line without a blank.
std::string_view LocalNameOf(std::string_view line) {
  kernel::TakeUntil(line, ' ');
  return line;
}

void DeleteFrom(const std::string& folder, std::string_view name) {
  if (name.find_first_of("/\\:") != std::string_view::npos) return;
  std::error_code ignored;
  if (const auto file = FindRegularFile(folder + std::string(name))) {
    std::filesystem::remove(*file, ignored);
  }
}

}  // namespace

CacheIndex::CacheIndex(std::string_view cacheDirectory)
    : folder_(std::string(cacheDirectory) + "/cache/"), path_(folder_ + std::string(kIndexName)) {}

std::vector<std::string> CacheIndex::Addresses() const {
  auto lines = ReadLines(path_).value_or(std::vector<std::string>());
  for (std::string& line : lines) line = line.substr(0, line.find(' '));
  return lines;
}

void CacheIndex::Clean(std::span<const int> numbers) const {
  const auto lines = ReadLines(path_);
  if (!lines) return;
  std::vector<std::string> kept;
  std::vector<std::string> dropped;
  int number = 0;
  for (const std::string& line : *lines) {
    (std::ranges::binary_search(numbers, number++) ? dropped : kept).push_back(line);
  }
  if (!WriteLines(path_, kept)) return;
  for (const std::string& line : dropped) DeleteFrom(folder_, LocalNameOf(line));
}

void CacheIndex::CleanAll() const {
  const auto lines = ReadLines(path_);
  if (!lines) return;
  for (const std::string& line : *lines) {
    std::string_view name = LocalNameOf(line);
    DeleteFrom(folder_, name);
    if (!name.ends_with(kConvertedExtension)) continue;
    name.remove_suffix(kConvertedExtension.size());
    DeleteFrom(folder_, std::string(name).append(kFetchedExtension));
  }
  DeleteFrom(folder_, kIndexName);
}

}  // namespace zorvan
