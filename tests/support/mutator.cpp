#include "tests/support/mutator.h"

namespace support {

std::string Mutator::Mutate(std::string bytes) {
  for (size_t changes = 1 + Below(4); changes > 0 && !bytes.empty(); --changes) ChangeOnce(bytes);
  return bytes;
}

void Mutator::ChangeOnce(std::string& bytes) {
  const size_t at = Below(bytes.size());
  const size_t run = 1 + Below(16);
  const size_t percent = Below(100);
  if (percent < 25) {
    bytes[at] = static_cast<char>(Below(256));
  } else if (percent < 45) {
    bytes[at] = bytes[Below(bytes.size())];
  } else if (percent < 70) {
    bytes.erase(at, run);
  } else if (percent < 95) {
    bytes.insert(at, bytes.substr(Below(bytes.size()), run));
  } else {
    bytes.resize(at);
  }
}

}  // namespace support
