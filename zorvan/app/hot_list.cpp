#include "zorvan/app/hot_list.h"

#include <algorithm>
#include <utility>

#include "kernel/ascii.h"
#include "zorvan/app/address.h"
#include "zorvan/app/local_files.h"
#include "zorvan/app/program_state.h"

namespace zorvan {
namespace {

constexpr std::string_view kEscapedBlank = "%20";

std::string Replaced(std::string_view text, std::string_view part, std::string_view replacement) {
  std::string result(text);
  for (size_t at = 0; (at = result.find(part, at)) != std::string::npos; at += replacement.size()) {
    result.replace(at, part.size(), replacement);
  }
  return result;
}

/// What an entry for the address begins with.
std::string LineStart(std::string_view address) {
  return Replaced(address, " ", kEscapedBlank) + ' ';
}

}  // namespace

UserFile HotListFileOf(const ProgramState& state) {
  const std::string& name = state.settings.HotListFile;
  return DirectoryOf(name).empty() ? state.UserFileNamed(name) : state.UserCopyOf(name);
}

HotList::HotList(UserFile file) : file_(std::move(file)) {
  if (auto lines = ReadLines(file_.Readable())) HotListLines = std::move(*lines);
}

std::string HotList::Title(size_t index) const {
  const std::string& line = HotListLines.at(index);
  return ReadableName(line.substr(line.find(' ') + 1));
}

std::string HotList::Address(size_t index) const {
  std::string_view line = HotListLines.at(index);
  const std::string literal = NormalizeUrl(kernel::TakeUntil(line, ' '));
  const auto path = LocalPathOf(literal);
  return path && !FindRegularFile(*path) ? Replaced(literal, kEscapedBlank, " ") : literal;
}

std::optional<size_t> HotList::Find(std::string_view address) const {
  const auto found = std::ranges::find_if(
      HotListLines,
      [start = LineStart(address)](const std::string& line) { return line.starts_with(start); });
  if (found == HotListLines.end()) return std::nullopt;
  return static_cast<size_t>(found - HotListLines.begin());
}

std::optional<std::vector<std::string>> HotList::LinesNow() const {
  const std::string readable = file_.Readable();
  return FindRegularFile(readable) ? ReadLines(readable) : std::vector<std::string>();
}

bool HotList::Add(std::string_view address, std::string_view title) {
  HotListLines.push_back(Replaced(Replaced(LineStart(address).append(title), "\r", ""), "\n", " "));
  auto lines = LinesNow();
  if (!lines) return false;
  lines->push_back(HotListLines.back());
  return WriteLines(file_.path, *lines);
}

bool HotList::Delete(size_t index) {
  if (index >= size()) return true;
  const std::string line = std::move(HotListLines[index]);
  HotListLines.erase(HotListLines.begin() + static_cast<std::ptrdiff_t>(index));
  auto lines = LinesNow();
  if (!lines) return false;
  const auto found = std::ranges::find(*lines, line);
  if (found == lines->end()) return true;  // gone already
  lines->erase(found);
  return WriteLines(file_.path, *lines);
}

}  // namespace zorvan
